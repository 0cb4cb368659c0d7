// OSIS 2.1 XML documents: a whole Bible in one file, as mod2osis and the
// common converters write it (docs/builder.md, "OSIS files").
//
// The document is read in two steps. The structure scan walks the tags of
// the whole file once: the root must be <osis> with an <osisText>; books
// (<div type="book">), chapters and verses may each be containers or sID/eID
// milestones, mixed within one file. Each verse's markup is then turned into
// verse text by the same rules as a SWORD module's entries
// (CleanOsisMarkup), so the same Bible gives the same text from either.
//
// A verse's book, chapter and verse come from its osisID (the first of
// several: a verse that stands for several keeps its text in the first, as
// a SWORD module does); verse and chapter 0 are introductions, not verses.
// Markup between the verses of a book is not verse text: its canonical
// titles, speaker labels, front and back matter and any other text are
// counted as dropped text in the next verse (the last, after a book's last
// verse). The header and anything outside books give the name only.
//
// Faults of real files are read around and counted in `out->repairs`: a
// verse that is not closed before the next verse, chapter or book, an end
// that matches no start, a verse given in parts, and the faults of the
// markup itself (stray USFM codes, a loose & or <, bytes that are not UTF-8).
// A file that is not OSIS, a verse without a usable osisID, a book the
// builder does not know and verses out of order are refused, each as
// "FILE:LINE: message".
#pragma once

#include <string>
#include <string_view>

#include "builder/build_control.h"
#include "builder/source.h"

namespace qv::build {

// `out` gets the name from the header (the title of the work that the
// osisText names) and the abbreviation from osisIDWork when that is 1 to 9
// letters and digits. Progress: books done of all, in the reading stage.
[[nodiscard]] Status ReadOsisFile(const std::string& path, SourceBible* out,
                                  BuildControl* control = nullptr);

// As ReadOsisFile, from a document in memory; `file_label` stands for FILE.
[[nodiscard]] Status ReadOsisFromString(std::string_view text, std::string_view file_label,
                                        SourceBible* out, BuildControl* control = nullptr);

}  // namespace qv::build
