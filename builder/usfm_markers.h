// The USFM markers the USFM reader knows, by what they do to verse text.
// Internal to the reader (usfm_file.cpp); the table is usfm_markers.cpp.
#pragma once

#include <string_view>

namespace qv::build::usfm {

enum class MarkerKind {
  kUnknown,
  kId,         // \id CODE ...: starts a book
  kChapter,    // \c N
  kVerse,      // \v N, \v N-M, \v Na
  kParagraph,  // \p, \m, \q#, \li#, \b, \nb, table rows and cells: a word break, text kept
  // Paragraph-level markers whose text is not verse text, up to the next
  // paragraph-level marker:
  kHeading,           // editorial headings and titles (\s#, \ms#, \mt#, \r, \cl): apparatus
  kSourceTitle,       // \d, \sp, \qa, \qd: the source's own text, counted as dropped
  kFrontMatter,       // introductions (\ip, \is#, ...) and \periph: counted as dropped
  kMetadata,          // \usfm, \ide, \h, \toc#, \rem, \sts, \cp: not text at all
  kCharacter,         // \w, \add, \nd, \wj, ...: the marker dropped, its text kept
  kCharacterDropped,  // \fig, \rq, \ca, \va, \vp, \pro, \cat: dropped with their text
  kNote,              // \f, \fe, \x, \ef, \ex: dropped with their text to the closing marker
  kNoteContent,       // \fr, \ft, \xo, \xt, ...: parts of a note
  kMilestone,         // \qt-s ... \*, \ts\*: no text
  kUnknownMilestone,  // \NAME-s ... \*, \NAME-e\* of a name not known: no text
  kSidebar,           // \esb ... \esbe: dropped with its text
  kSidebarEnd,
};

// The kind of marker `name` (without the backslash, a leading '+' or a
// closing '*'); a trailing level number ("q2", "s1", "toc3") is allowed
// where the marker takes one. Names ending in "-s" or "-e" are milestones
// (known: \qt-s, \ts-s, \k-s and their ends).
MarkerKind KindOf(std::string_view name);

// USFM book code ("GEN", "1SA", "SIR") to the OSIS id of the book table
// ("Gen", "1Sam", "Sir"); empty when the code is not a book of the table.
std::string_view OsisIdOfBookCode(std::string_view code);

// The other way: the USFM code of a book of the table ("1Sam" → "1SA");
// empty when USFM has none.
std::string_view BookCodeOfOsisId(std::string_view osis);

// Codes of front and back matter and other books that hold no verses
// (FRT, INT, BAK, OTH, CNC, GLO, TDX, NDX, XXA to XXG).
bool IsPeripheralBookCode(std::string_view code);

}  // namespace qv::build::usfm
