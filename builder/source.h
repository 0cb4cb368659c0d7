// The translation builder's sources: a Bible read from a SWORD module or
// from a tab-separated text file, turned into one list of plain verses.
//
// Everything past this point (tokenizing, encoding, writing the data files)
// sees only SourceBible, so both readers promise the same text form:
//
//   - UTF-8, no markup: notes, cross-references, headings and titles that
//     are not verse text, Strong's and morphology attributes are gone;
//   - words, punctuation and quotation marks kept as the source has them
//     (curly quotes stay curly, a pilcrow may stay);
//   - word boundaries intact: two words are never glued together;
//   - every run of ASCII whitespace is one space, no space at either end.
//
// Verses come in the source's own order. A verse the source does not have,
// or has only empty text for, is left out: nothing is invented.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/build_control.h"
#include "builder/source_repairs.h"
#include "textstore/status.h"

namespace qv::build {

struct SourceVerse {
  std::string book;  // OSIS book id ("Gen", "1Kgs", "Matt", "Tob"); always in the book table
  int chapter = 0;   // 1..255
  int verse = 0;     // 1..65535
  std::string text;  // normalised as described above; never empty
  // Elements of the source's text dropped from this entry (titles, speaker
  // labels, back matter; see CleanOsisMarkup); 0 for a TSV source.
  int dropped_text = 0;
};

struct SourceBible {
  // Defaults from the source where it has them (a SWORD module's Description
  // and Abbreviation, else its module name); empty for a TSV file. The
  // caller may override both.
  std::string name;
  std::string abbrev;
  // Book, chapter, verse order of the source. Within a book the verses are
  // strictly ascending by (chapter, verse) and a book's verses are
  // contiguous; both readers guarantee it.
  std::vector<SourceVerse> verses;
  // Faults of the source read around rather than refused (none for a TSV
  // file, which is refused at its first fault).
  SourceRepairs repairs;
};

// Reads every verse of the installed SWORD module `module_name` (for example
// "engKJV2006eb") in the order of its versification, book and chapter
// introductions excluded; a verse linked to the one before it (libsword
// hands out the same entry for both) is left out, its text going to the
// first. `library_path` is a directory holding mods.d/ and
// modules/; empty means libsword's usual search (SWORD_PATH, ~/.sword,
// /usr/share/sword). Fails with the module's name and the fault; in a build
// without SWORD support it always fails and says so. Progress: books of the
// module's versification done of all, in the reading stage.
[[nodiscard]] Status ReadSwordModule(std::string_view module_name, SourceBible* out,
                                     const std::string& library_path = {},
                                     BuildControl* control = nullptr);

// The longest verse text a source hands on, in bytes of UTF-8. No real
// Bible comes near it (the KJV's longest verse has 530 bytes, the World
// English Bible's, in Greek Esther, 4186); a longer one is a damaged or mistaken source, and is refused by name rather
// than built into a translation the reader cannot show or export.
inline constexpr size_t kMaxVerseTextBytes = 64 * 1024;
// Empty when a verse text of `bytes` bytes is taken, else the refusal's words.
std::string VerseTextSizeFault(size_t bytes);

// The whole of a source file, read through the platform's file services:
// a regular file only (a pipe or a device is refused, never waited on).
// Fails with "PATH: cannot open: REASON" or "PATH: cannot read: REASON".
[[nodiscard]] Status ReadSourceFile(const std::string& path, std::string* contents);

// Reads a tab-separated Bible (format: docs/tsv-format.md). Every refusal
// reads "FILE:LINE: message"; `out` is filled only on success.
[[nodiscard]] Status ReadTsv(const std::string& path, SourceBible* out);

// As ReadTsv, from text already in memory; `file_label` stands for FILE in
// messages.
[[nodiscard]] Status ReadTsvFromString(std::string_view text, std::string_view file_label,
                                       SourceBible* out);

// Each run of ASCII whitespace (space, tab, CR, LF, FF, VT) becomes one
// space; leading and trailing whitespace is removed.
std::string NormalizeSpace(std::string_view text);

// Turns one raw OSIS entry of a SWORD module into verse text of the form
// above. Independent of libsword so that the markup rules can be tested
// without modules installed. Handles:
//   - tags: scanned with quoted attribute values; attributes dropped;
//     <note>, <reference>, <title>, <speaker>, <figure>, <head> dropped with their
//     content (also in sID/eID milestone form); apparatus divisions
//     (introduction, glossary, preface, ...) dropped to their end; nothing
//     after the end of a book division is kept;
//   - word boundaries: a dropped element, a line, line group, line break,
//     division, paragraph or list item separates words, and so do two word
//     elements with nothing but markup between them:
//     "<w>God</w><note>..</note><w>created</w>" reads "God created". No
//     space is put before closing punctuation, after an opening quote or
//     next to a hyphen or dash, and text running on from a word element
//     ("<w>give</w>n", "<w>day</w>’<w>s</w>") stays one word;
//   - <divineName> content in capitals, as its small capitals print
//     ("Lord" → "LORD"), a possessive after an apostrophe excepted;
//   - <q marker="..."> emits its marker; an absent or empty marker emits
//     nothing (the quotation marks are then in the text);
//   - entities &amp; &lt; &gt; &quot; &apos; &#N; &#xH; decoded; an unknown
//     entity stays as written; a malformed UTF-8 byte becomes U+FFFD;
//   - stray USFM character codes (\nd, \nd*, \+nd, \+nd*, any \name)
//     removed, keeping the text they mark; \nd opens a divine name (it
//     stands where a <divineName> start tag was lost). A backslash not
//     followed by a letter stays.
// `dropped_text` (optional) receives how many elements of the source's own
// text were dropped: canonical titles (<title canonical="true">), speaker
// labels, front and back matter divisions, and text after the end of a book,
// each counted once when it held any text. Notes, cross-references,
// editorial headings, figures and attributes are apparatus, not counted.
// `repairs` (optional) receives the faults read around in the text that is
// kept: USFM codes, an & or < that starts nothing, bytes that are not UTF-8.
std::string CleanOsisMarkup(std::string_view raw, int* dropped_text = nullptr,
                            MarkupRepairs* repairs = nullptr);

}  // namespace qv::build
