// The translation window's layout without a window: the verse it shows
// first as one value, the text laid out from that verse into display
// entries, and the entries placed on rows of a given width. The window
// (display.cpp) binds these to its slot, its cache and its surface; tests
// call them on plain data.
#pragma once

#include <functional>
#include <span>

#include "platform/core/pm_types.h"
#include "textstore/records.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv::transwin {

// Layout constants of the full paint, in window units.
inline constexpr LONG kLabelX = 5;          // left edge of a verse's first row
inline constexpr LONG kContinuationX = 20;  // left edge of its continuation rows
inline constexpr LONG kRightMargin = 8;
inline constexpr LONG kBottomMargin = 16;
inline constexpr LONG kTopMargin = 16;

// The verse a window shows first, as it travels from a movement to the
// paint: found once in the chapter table and carried. In the window's
// record it is usCurrVerse, usCurrVerseChapter and CurrVerseInfo.
struct VersePlace {
  USHORT verse = 0;          // absolute verse number
  USHORT chapter_index = 0;  // the chapter-table entry that holds it
  CHAPTER_TABLE chapter{};   // that entry: book, chapter, first absolute verse, verse count
};

// The verse within its chapter, 1-based (0 or past the chapter's markers
// when the place is not a verse of its chapter; the layout then finds none).
inline USHORT VerseInChapter(const VersePlace& at) {
  return static_cast<USHORT>(at.verse - at.chapter.usFirstVerse + 1);
}

// One cached chapter's text as the layout reads it.
struct ChapterText {
  std::span<const USHORT> values;  // the 16-bit text values; none past them are read
  UCHAR book = 0;
  UCHAR chapter = 0;
  USHORT first_verse = 0;  // absolute number of the chapter's first verse
};

// The chapter text of a cache slot; false when the slot holds no text.
bool TextOfCachedChapter(const CHAPTER& ch, ChapterText* text);

// The values of absolute verse `verse` in the chapter: from its marker up
// to the next verse's marker or the chapter's end; none when the chapter
// does not hold the verse.
std::span<const USHORT> VerseValues(const ChapterText& text, USHORT verse);

// What a layout reads besides the chapter it starts in.
class LayoutSource {
 public:
  // The text of chapter-table entry `index`, a chapter after the one the
  // layout started in; false when it cannot be had.
  virtual bool NextChapter(USHORT index, ChapterText* text) = 0;
  // The display text of word `value` under `flags`, as fnConvertWordNum
  // gives it (kWordTextChars characters); false when it cannot be converted.
  virtual bool WordText(USHORT value, WORDFLAGS* flags, CHAR* text) = 0;
  // Whether word `value` in absolute verse `verse` is a search hit.
  virtual bool IsHit(USHORT value, USHORT verse) = 0;

 protected:
  ~LayoutSource() = default;
};

enum class LayoutEnd {
  kDone,           // the entries are laid out
  kFailed,         // a chapter could not be had or a word not converted
  kVerseNotFound,  // the chapter has fewer verse markers than the verse asks for
};

struct LayoutOutcome {
  LayoutEnd end = LayoutEnd::kDone;
  USHORT entries = 0;  // entries laid out (kDone)
};

// Lays the text out from verse `at` of chapter `text` (the chapter-table
// entry at.chapter_index) into `out`: a label for each verse ("%s %2d:%d "
// of the book's short name in `tr`, the chapter and the verse within it)
// and an entry for each word, running on into the chapters after it until
// `limit` entries (at most out.size()) or the translation's last chapter.
// Every entry of `out` is cleared first. The shared pending special marks
// (szSpecialPre, szSpecialTrail) are the layout's scratch: none carry into
// it from another conversion.
LayoutOutcome LayOutText(const TRANSLATION& tr, const ChapterText& text, const VersePlace& at,
                         LayoutSource& source, size_t limit, std::span<DISPLAYED_WORD> out);

// The rows of a window: its rectangle and its font's metrics.
struct RowGeometry {
  RECTL window{};       // the client rectangle
  LONG em_inc = 0;      // the first row's baseline sits this far below the top margin
  LONG row_height = 0;  // the font's maximum baseline extent: one row
};

// Writes over *rcl the box of the text drawn from its left edge, bottom
// aligned (what WinDrawText answers with DT_QUERYEXTENT).
using MeasureText = std::function<void(const char* text, RECTL* rcl)>;

struct Placement {
  USHORT reached = 0;             // entries [0, reached) have their boxes
  USHORT verses_on_new_rows = 0;  // labels that opened a row: the page step
};

// An entry is a verse label when its word number has the marker bits.
bool IsLabel(const DISPLAYED_WORD& entry);
// The entry was drawn by the last full paint: its box is not empty. Entries
// the paint did not reach have no box, so that no click finds them and no
// partial paint draws them where an earlier layout or font had them.
bool HasBox(const DISPLAYED_WORD& entry);

// Places the entries in reading order on rows of the window: a label opens
// a row at the left edge (except the very first), a word that does not fit
// goes on a continuation row (and may run past the right margin there),
// single-character entries take no room. The entries below the last row get
// empty boxes.
Placement PlaceEntries(std::span<DISPLAYED_WORD> entries, const RowGeometry& rows,
                       const MeasureText& measure);

}  // namespace qv::transwin
