// Absolute verse numbers and the chapter table: verse to chapter, book and
// chapter to chapter index, and the counts the dialogs take their limits from.
//
// The chapter table comes from a .CNF file and may be damaged: every scan here
// stays inside the used entries (sNumChapters clamped to the table) and never
// looks past the last used entry for a following one.
#include <algorithm>

#include "platform/core/pm.h"
#include "textstore/textstore.h"

namespace {

constexpr char kModule[] = "VERSES";

// Entries of Ch that may be read; a count outside 0..2000 is cut to it.
int UsedChapters(const TRANSLATION& tr) {
  return std::clamp<int>(tr.sNumChapters, 0, kMaxChapters);
}

// The "not found" chapter index of the interfaces.
USHORT ChapterNotFound(const TRANSLATION& tr) {
  return static_cast<USHORT>(tr.sNumChapters + 10);
}

// Entry c holds verse v when v lies from its first verse up to the next
// entry's; the last used entry holds everything from its first verse on.
bool EntryHolds(const TRANSLATION& tr, int used, int c, USHORT v) {
  if (tr.Ch[c].usFirstVerse > v) return false;
  return c + 1 >= used || v < tr.Ch[c + 1].usFirstVerse;
}

bool EntryIs(const CHAPTER_TABLE& ch, USHORT book, USHORT chapter) {
  return ch.bBook == book && ch.bChapter == chapter;
}

// Binary search of the chapter table by verse; -1 when no entry holds it.
// The test of the highest entry comes after that of the lowest and wins, so
// every verse from the last entry's first verse on lands in the last entry.
int LocateChapter(const TRANSLATION& tr, USHORT v) {
  const int used = UsedChapters(tr);
  if (used == 0) return -1;
  int low = 0;
  int high = used - 1;
  int current = (high - low) / 2;
  int answer = -1;
  if (EntryHolds(tr, used, low, v)) answer = low;
  if (tr.Ch[high].usFirstVerse <= v) answer = high;
  while (answer < 0) {
    if (EntryHolds(tr, used, current, v)) {
      answer = current;
    } else if (high - low < 2) {
      break;
    } else {
      if (tr.Ch[current].usFirstVerse > v) {
        high = current;
      } else {
        low = current;
      }
      current = (low + high) / 2;
    }
  }
  return answer;
}

// Binary search by (book, chapter); -1 when absent.
int ChapterOfBook(const TRANSLATION& tr, UCHAR book, UCHAR chapter) {
  const int used = UsedChapters(tr);
  if (used == 0) return -1;
  int low = 0;
  int high = used - 1;
  int current = (high - low) / 2;
  if (EntryIs(tr.Ch[low], book, chapter)) return low;
  if (EntryIs(tr.Ch[high], book, chapter)) return high;
  for (;;) {
    const CHAPTER_TABLE& c = tr.Ch[current];
    if (EntryIs(c, book, chapter)) return current;
    if (high - low < 2) return -1;
    if (c.bBook > book) {
      high = current;
    } else if (c.bBook < book) {
      low = current;
    } else if (c.bChapter > chapter) {
      high = current;
    } else {
      low = current;
    }
    current = (low + high) / 2;
  }
}

// The first entry at or after (book, chapter) in reading order. The table
// is in reading order (the file set's validation refuses one that is not),
// so a search by halves finds the same entry a scan would, and these lookups
// run several times for every typed reference.
int LowerBound(const TRANSLATION& tr, USHORT book, USHORT chapter) {
  int low = 0;
  int high = UsedChapters(tr);
  while (low < high) {
    const int mid = low + (high - low) / 2;
    const CHAPTER_TABLE& c = tr.Ch[mid];
    if (c.bBook < book || (c.bBook == book && c.bChapter < chapter)) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

// First entry with that book and chapter, in table order; -1 when absent.
int FirstChapterMatch(const TRANSLATION& tr, USHORT book, USHORT chapter) {
  const int i = LowerBound(tr, book, chapter);
  return i < UsedChapters(tr) && EntryIs(tr.Ch[i], book, chapter) ? i : -1;
}

}  // namespace

SHORT fnCnvtVerseToBook(HWND hwnd, USHORT usVerse, CHAPTER_TABLE* pBook) {
  const SHORT k = ResolveLiveSlot(hwnd);
  if (k < 0) {
    WriteDebug("Bad window offset", kModule, static_cast<SHORT>(__LINE__));
    return 1;
  }
  const TRANSLATION& tr = Tr[k];
  // The stored count is unsigned 16 bits; the bound is taken in int so a
  // count of 65535 does not wrap to 0.
  if (usVerse == 0 || static_cast<int>(usVerse) > static_cast<int>(tr.sNumVersesInBible) + 1) {
    return 1;
  }
  const int index = LocateChapter(tr, usVerse);
  if (index < 0) return 1;
  *pBook = tr.Ch[index];
  pBook->usFirstVerse = static_cast<USHORT>(usVerse - tr.Ch[index].usFirstVerse + 1);
  Wn[k].usCurrVerseChapter = static_cast<USHORT>(index);
  return 0;
}

USHORT fnLocateChapter(HWND hwnd, USHORT usVerse) {
  const SHORT k = ResolveLiveSlot(hwnd);
  if (k < 0) return 1;
  const int index = LocateChapter(Tr[k], usVerse);
  return index < 0 ? ChapterNotFound(Tr[k]) : static_cast<USHORT>(index);
}

USHORT BookChapToNumber(HWND hwnd, UCHAR bBook, UCHAR bChapter) {
  const SHORT k = SlotOfWindow(hwnd);
  // Only translation clients are handed in; without a slot no index exists.
  if (k < 0) return 0xFFFF;
  const int index = ChapterOfBook(Tr[k], bBook, bChapter);
  return index < 0 ? ChapterNotFound(Tr[k]) : static_cast<USHORT>(index);
}

USHORT fnFindChapIndex(HWND hwnd, USHORT usBook, USHORT usChapter) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  const int index = FirstChapterMatch(Tr[k], usBook, usChapter);
  return index < 0 ? 0xFFFF : static_cast<USHORT>(index);
}

USHORT fnNumberOfVersesInChapter(HWND hwnd, USHORT usBook, USHORT usChapter) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  const TRANSLATION& tr = Tr[k];
  const int i = FirstChapterMatch(tr, usBook, usChapter);
  if (i < 0) return 1;
  if (i + 1 < UsedChapters(tr)) {
    return static_cast<USHORT>(tr.Ch[i + 1].usFirstVerse - tr.Ch[i].usFirstVerse);
  }
  // The last chapter has no following entry; sNumVersesInBible is one past
  // the last verse, so the difference is the chapter's real verse count.
  const int count = static_cast<int>(tr.sNumVersesInBible) - tr.Ch[i].usFirstVerse;
  return count > 0 ? static_cast<USHORT>(count) : 1;
}

SHORT fnNumberOfChaptersInBook(HWND hwnd, USHORT usBook) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  const TRANSLATION& tr = Tr[k];
  // A book's chapters are one run of the table (reading order).
  if (usBook > 0xFF) return 0;
  return static_cast<SHORT>(LowerBound(tr, usBook + 1, 0) - LowerBound(tr, usBook, 0));
}
