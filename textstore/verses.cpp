// Absolute verse numbers and the chapter table: verse to chapter, book and
// chapter to chapter index, and the counts the dialogs take their limits from.
//
// The chapter table comes from a .CNF file and may be damaged: every scan here
// stays inside the used entries (sNumChapters clamped to the table) and never
// looks past the last used entry for a following one.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/pm.h"
#include "textstore/core.h"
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

}  // namespace

namespace qv {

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

int FirstChapterOf(const TRANSLATION& tr, USHORT book, USHORT chapter) {
  const int i = LowerBound(tr, book, chapter);
  return i < UsedChapters(tr) && EntryIs(tr.Ch[i], book, chapter) ? i : -1;
}

bool LocateVerse(const TRANSLATION& tr, USHORT verse, CHAPTER_TABLE* where, USHORT* chapter_index) {
  // The stored count is unsigned 16 bits; the bound is taken in int so a
  // count of 65535 does not wrap to 0.
  if (verse == 0 || static_cast<int>(verse) > static_cast<int>(tr.sNumVersesInBible) + 1) {
    return false;
  }
  const int index = LocateChapter(tr, verse);
  if (index < 0) return false;
  *where = tr.Ch[index];
  where->usFirstVerse = static_cast<USHORT>(verse - tr.Ch[index].usFirstVerse + 1);
  if (chapter_index != nullptr) *chapter_index = static_cast<USHORT>(index);
  return true;
}

USHORT VersesInChapter(const TRANSLATION& tr, USHORT book, USHORT chapter) {
  const int i = FirstChapterOf(tr, book, chapter);
  if (i < 0) return 1;
  if (i + 1 < UsedChapters(tr)) {
    return static_cast<USHORT>(tr.Ch[i + 1].usFirstVerse - tr.Ch[i].usFirstVerse);
  }
  // The last chapter has no following entry; sNumVersesInBible is one past
  // the last verse, so the difference is the chapter's real verse count.
  const int count = static_cast<int>(tr.sNumVersesInBible) - tr.Ch[i].usFirstVerse;
  return count > 0 ? static_cast<USHORT>(count) : 1;
}

SHORT ChaptersInBook(const TRANSLATION& tr, USHORT book) {
  // A book's chapters are one run of the table (reading order).
  if (book > 0xFF) return 0;
  return static_cast<SHORT>(LowerBound(tr, book + 1, 0) - LowerBound(tr, book, 0));
}

std::string VerseLabel(const TRANSLATION& tr, USHORT verse) {
  CHAPTER_TABLE where{};
  if (!LocateVerse(tr, verse, &where, nullptr)) return {};
  if (where.bBook < 1 || where.bBook > std::min<int>(tr.sNumBooks, kMaxBooks)) return {};
  const BOOK_TABLE& book = tr.Bk[where.bBook - 1];
  // "%s %2d:%d ", formatted by hand: a whole book is labelled verse by verse.
  std::string label(book.szShortName, strnlen(book.szShortName, sizeof book.szShortName));
  label += ' ';
  char digits[8];
  const auto append_number = [&](unsigned n, size_t width) {
    size_t d = 0;
    do {
      digits[d++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    for (size_t pad = d; pad < width; ++pad) label += ' ';
    while (d > 0) label += digits[--d];
  };
  append_number(where.bChapter, 2);
  label += ':';
  append_number(where.usFirstVerse, 1);
  label += ' ';
  return label;
}

}  // namespace qv

SHORT fnCnvtVerseToBook(HWND hwnd, USHORT usVerse, CHAPTER_TABLE* pBook) {
  const SHORT k = ResolveLiveSlot(hwnd);
  if (k < 0) {
    WriteDebug("Bad window offset", kModule, static_cast<SHORT>(__LINE__));
    return 1;
  }
  USHORT index = 0;
  if (!qv::LocateVerse(qv::Slots().Tr[k], usVerse, pBook, &index)) return 1;
  qv::Slots().Wn[k].usCurrVerseChapter = index;
  return 0;
}

USHORT fnLocateChapter(HWND hwnd, USHORT usVerse) {
  const SHORT k = ResolveLiveSlot(hwnd);
  if (k < 0) return 1;
  const int index = qv::LocateChapter(qv::Slots().Tr[k], usVerse);
  return index < 0 ? ChapterNotFound(qv::Slots().Tr[k]) : static_cast<USHORT>(index);
}

USHORT BookChapToNumber(HWND hwnd, UCHAR bBook, UCHAR bChapter) {
  const SHORT k = SlotOfWindow(hwnd);
  // Only translation clients are handed in; without a slot no index exists.
  if (k < 0) return 0xFFFF;
  const int index = qv::ChapterOfBook(qv::Slots().Tr[k], bBook, bChapter);
  return index < 0 ? ChapterNotFound(qv::Slots().Tr[k]) : static_cast<USHORT>(index);
}

USHORT fnFindChapIndex(HWND hwnd, USHORT usBook, USHORT usChapter) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  const int index = qv::FirstChapterOf(qv::Slots().Tr[k], usBook, usChapter);
  return index < 0 ? 0xFFFF : static_cast<USHORT>(index);
}

USHORT fnNumberOfVersesInChapter(HWND hwnd, USHORT usBook, USHORT usChapter) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  return qv::VersesInChapter(qv::Slots().Tr[k], usBook, usChapter);
}

SHORT fnNumberOfChaptersInBook(HWND hwnd, USHORT usBook) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  return qv::ChaptersInBook(qv::Slots().Tr[k], usBook);
}
