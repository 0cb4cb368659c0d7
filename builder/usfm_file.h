// USFM Bibles: a folder of USFM files (one book each, as they are
// published) or a single file (docs/builder.md, "USFM files").
//
// Each book starts at \id CODE; the code names the book of the book table
// ("GEN" Genesis, "1SA" 1 Samuel, "SIR" Sirach), so a book keeps the
// builder's names whatever the file's \h and \toc say, and the reader finds
// it by the usual references. Front and back matter (\id FRT, GLO, ...) and
// codes the table has no book for are left out and named in the report.
// \c starts a chapter, \v a verse; a verse range (\v 1-2) keeps its text in
// the first verse, as a SWORD module keeps a linked verse's, and parts of a
// verse (\v 5a, \v 5b) are joined.
//
// Verse text is what stands between one \v and the next, without markers:
// character markers (\w, \add, \nd, \wj, ... also nested, \+w) keep their
// text and lose their attributes (\w word|strong="H1234"\w*); notes (\f,
// \fe, \x, \ef, \ex) are dropped to their closing marker; headings and
// titles (\s#, \ms#, \mt#, \r, \d, \sp, ...) are not verse text, nor are
// introductions and metadata (\h, \toc#, \rem); paragraph and poetry
// markers (\p, \m, \q#, \b, \nb, \li#, table cells) break words. The
// source's own text that is dropped (\d and \sp titles, introductions,
// text outside verses) is counted as dropped text in the next verse.
//
// What the reader does not know is never read as words: a marker it does
// not know is dropped (its text kept) and reported by name and count; a
// note left open, a verse before any \c and bytes that are not UTF-8 are
// read around and counted. A file that does not start with \id, a \c or \v
// without a number and verses out of order are refused, each as
// "FILE:LINE: message".
#pragma once

#include <string>
#include <string_view>

#include "builder/build_control.h"
#include "builder/source.h"

namespace qv::build {

// `path` is a folder (every *.usfm and *.sfm file in it, books in the book
// table's order) or one file. Progress: files done of all, in the reading
// stage. USFM carries no name or abbreviation of the translation.
[[nodiscard]] Status ReadUsfm(const std::string& path, SourceBible* out,
                              BuildControl* control = nullptr);

// One USFM text in memory, which may hold several books; `file_label`
// stands for FILE.
[[nodiscard]] Status ReadUsfmFromString(std::string_view text, std::string_view file_label,
                                        SourceBible* out);

}  // namespace qv::build
