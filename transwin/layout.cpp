// The translation window's layout on plain data: text values to display
// entries, and display entries to boxes on rows.
#include "transwin/layout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace qv::transwin {
namespace {

// A flags word with the marker bit starts a verse.
constexpr USHORT kMarkerBits = TV_FLAGS | WF_MARKER;

bool IsMarker(USHORT value) {
  return value > TV_SPECIAL_ESCAPE && (value & kMarkerBits) == kMarkerBits;
}

// Where a layout reads: one chapter's values and the verse counter in it.
struct Cursor {
  ChapterText text;
  USHORT index = 0;  // the chapter's entry in the chapter table
  size_t pos = 0;
  USHORT verse = 0;  // verse counter within the chapter

  // Zero past the chapter's values, as the cache's zero-filled spare reads.
  USHORT At(size_t i) const { return i < text.values.size() ? text.values[i] : TV_END; }
  USHORT Absolute() const { return static_cast<USHORT>(verse + text.first_verse - 1); }
  void Enter(const ChapterText& next, USHORT next_index) {
    text = next;
    index = next_index;
    pos = 0;
    verse = 0;
  }
};

// Puts the cursor on the verse-th verse marker, the counter one below.
bool FindStart(USHORT verse, Cursor* at) {
  USHORT markers = 0;
  for (; at->pos < at->text.values.size(); ++at->pos) {
    if (IsMarker(at->text.values[at->pos]) && ++markers == verse) {
      at->verse = static_cast<USHORT>(verse - 1);
      return true;
    }
  }
  return false;
}

void EmitLabel(const TRANSLATION& tr, USHORT value, const Cursor& at, DISPLAYED_WORD* entry) {
  const UCHAR book = at.text.book;
  // A checked file set names books 1 .. sNumBooks only.
  const char* name = book >= 1 && book <= kMaxBooks ? tr.Bk[book - 1].szShortName : "";
  std::snprintf(entry->szText, sizeof entry->szText, "%.*s %2d:%d ",
                static_cast<int>(sizeof tr.Bk[0].szShortName), name, at.text.chapter, at.verse);
  entry->usWordNumber = value;
  entry->usVerseNumber = at.Absolute();
  entry->fStartsVerse = 1;
}

bool EmitWord(LayoutSource& source, USHORT value, WORDFLAGS* flags, const Cursor& at,
              DISPLAYED_WORD* entry) {
  CHAR word[kWordTextChars] = "";
  if (!source.WordText(value, flags, word)) return false;
  const std::string text = WrapInSpecialMarks(word);
  std::snprintf(entry->szText, sizeof entry->szText, "%s", text.c_str());
  entry->usWordNumber = value;
  entry->usVerseNumber = at.Absolute();
  entry->fStartsVerse = 0;
  entry->bHighlight = source.IsHit(value, entry->usVerseNumber) ? 1 : 0;
  return true;
}

}  // namespace

bool IsLabel(const DISPLAYED_WORD& entry) {
  return (entry.usWordNumber & kMarkerBits) == kMarkerBits;
}

bool HasBox(const DISPLAYED_WORD& entry) {
  const RECTL& r = entry.rclPos;
  return r.xRight > r.xLeft && r.yTop > r.yBottom;
}

bool TextOfCachedChapter(const CHAPTER& ch, ChapterText* text) {
  if (ch.pusContents == nullptr) return false;
  text->values = std::span<const USHORT>(ch.pusContents, ch.ulBytesInChp / 2);
  text->book = ch.bBook;
  text->chapter = ch.bChap;
  text->first_verse = ch.usFirstVerse;
  return true;
}

std::span<const USHORT> VerseValues(const ChapterText& text, USHORT verse) {
  if (verse < text.first_verse) return {};
  const size_t wanted = size_t{verse} - text.first_verse + 1;
  size_t markers = 0;
  size_t begin = 0;
  for (size_t i = 0; i < text.values.size(); ++i) {
    if (!IsMarker(text.values[i])) continue;
    if (markers == wanted) return text.values.subspan(begin, i - begin);
    if (++markers == wanted) begin = i;
  }
  return markers == wanted ? text.values.subspan(begin) : std::span<const USHORT>();
}

LayoutOutcome LayOutText(const TRANSLATION& tr, const ChapterText& text, const VersePlace& at,
                         LayoutSource& source, size_t limit, std::span<DISPLAYED_WORD> out) {
  std::memset(out.data(), 0, out.size_bytes());
  limit = std::min(limit, out.size());
  qv::Slots().szSpecialPre[0] = qv::Slots().szSpecialTrail[0] = '\0';
  Cursor cursor;
  cursor.Enter(text, at.chapter_index);
  if (!FindStart(VerseInChapter(at), &cursor)) return {LayoutEnd::kVerseNotFound, 0};
  WORDFLAGS flags{};
  size_t n = 0;
  while (n < limit) {
    USHORT value = cursor.At(cursor.pos);
    if (value == TV_SPECIAL_ESCAPE) {
      fnCreateSpecialStrings(cursor.At(++cursor.pos));
      value = cursor.At(++cursor.pos);
    }
    if (value >= TV_FLAGS) SetFlags(value, &flags);
    if (flags.fMarker) {
      ++cursor.verse;
      EmitLabel(tr, value, cursor, &out[n]);
      if (++n == limit) break;
      flags.fMarker = FALSE;
    } else if (value >= 1 && value <= TV_MAX_WORD) {
      if (!EmitWord(source, value, &flags, cursor, &out[n])) return {LayoutEnd::kFailed, 0};
      if (++n == limit) break;
      flags = WORDFLAGS{};
    }
    if (++cursor.pos >= cursor.text.values.size()) {
      const int next = cursor.index + 1;
      if (next >= tr.sNumChapters) break;
      ChapterText following;
      if (!source.NextChapter(static_cast<USHORT>(next), &following)) {
        return {LayoutEnd::kFailed, 0};
      }
      cursor.Enter(following, static_cast<USHORT>(next));
    }
  }
  return {LayoutEnd::kDone, static_cast<USHORT>(n)};
}

Placement PlaceEntries(std::span<DISPLAYED_WORD> entries, const RowGeometry& rows,
                       const MeasureText& measure) {
  Placement placed;
  const RECTL& w = rows.window;
  const LONG right = w.xRight - kRightMargin;
  LONG x = kLabelX;
  // The first row sits one em increment, not one row, below the top margin.
  LONG y = w.yTop - rows.em_inc - kTopMargin;
  size_t unreached = entries.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    DISPLAYED_WORD& e = entries[i];
    unreached = i;
    if (e.fStartsVerse == 1 && x != kLabelX) {
      y -= rows.row_height;
      if (y < kBottomMargin) break;
      x = kLabelX;
      ++placed.verses_on_new_rows;
    }
    unreached = i + 1;
    e.rclPos = RECTL{x, y, right, w.yTop};
    if (strnlen(e.szText, sizeof e.szText) < 2) continue;
    measure(e.szText, &e.rclPos);
    if (!HasBox(e) || e.rclPos.xRight > right) {
      // A wrapped text is not tested again: it may run past the margin.
      e.rclPos.xRight = right;
      e.rclPos.xLeft = kContinuationX;
      e.rclPos.yBottom -= rows.row_height;
      if (e.rclPos.yBottom < kBottomMargin) {
        unreached = i;
        break;
      }
      e.rclPos.yTop -= rows.row_height;
      measure(e.szText, &e.rclPos);
    }
    x = e.rclPos.xRight;
    y = e.rclPos.yBottom;
  }
  // Entries below the last row keep no box of an earlier paint.
  for (size_t i = unreached; i < entries.size(); ++i) entries[i].rclPos = RECTL{};
  placed.reached = static_cast<USHORT>(unreached);
  return placed;
}

}  // namespace qv::transwin
