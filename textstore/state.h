// The reader's shared state records and slot arrays. These are in-memory
// records (they hold handles and pointers), not file layouts. The text store
// reads and writes their fields; the windows that own them live elsewhere.
#pragma once

#include "platform/core/pm_types.h"
#include "textstore/records.h"

inline constexpr int kNumSlots = 3;
inline constexpr int kCacheSlots = 20;
inline constexpr int kDisplayEntries = 1201;
inline constexpr int kHighlightWords = 20;

// Unpacked flags of a flags word, one field per flag bit, in bit order.
struct WORDFLAGS {
  BOOL fMarker;
  BOOL fPreQuote;
  BOOL fPreSingleQuote;
  BOOL fCapFirst;
  BOOL fCapAll;
  BOOL fTrailPeriod;
  BOOL fTrailComma;
  BOOL fTrailSemicolon;
  BOOL fTrailHyphen;
  BOOL fTrailColon;
  BOOL fTrailQuote;
  BOOL fTrailSingleQuote;
  BOOL fTrailQuestion;
  BOOL fTrailExclamation;
};

// One slot of a window's chapter cache.
struct CHAPTER {
  USHORT usFlag;  // 0 vacant, 1 loaded, 2 claimed (text not read)
  USHORT usChapter;
  USHORT usFirstVerse;
  UCHAR bBook;
  UCHAR bChap;
  ULONG ulBytesInChp;
  ULONG ulDiskOffset;
  DATETIME LastAccess;
  // Owned by the cache slot (DosAllocMem); at least five zero values follow
  // the chapter's ulBytesInChp bytes.
  USHORT* pusContents;
};

inline constexpr USHORT CHAPTER_VACANT = 0;
inline constexpr USHORT CHAPTER_LOADED = 1;
inline constexpr USHORT CHAPTER_CLAIMED = 2;

// One laid-out entry of a translation window.
struct DISPLAYED_WORD {
  CHAR szText[32];
  USHORT usWordNumber;
  USHORT usVerseNumber;
  RECTL rclPos;
  BOOL fStartsVerse;
  UCHAR bHighlight;
};

// A translation's file set: its four open data files, both indexes in
// memory and the text's measured size. The reader's slots hold one each
// (shared by every slot that shows the same translation, equal szName, and
// released by the last of them: ReleaseFileSet); a translation opened
// directly (textstore/translation.h) owns its own. The text store's reads
// take the file set alone.
struct FILESET {
  HFILE hfBibleIndex;
  HFILE hfBible;
  HFILE hfConcIndex;
  HFILE hfConcordance;
  ULONG* pBibleIndex;
  // The four names, without a directory; each window has its own copy.
  CHAR szConcIndexFilename[100];
  CHAR szConcordanceFilename[100];
  CHAR szBibleIndexFilename[100];
  CHAR szBibleFilename[100];
  CONCORD_INDEX* pConcIndex;
  USHORT usNumBibleIndex;
  USHORT usNumConcIndex;
  // Byte size of the open .DAT, measured and checked when the file set is
  // loaded; every read of the text stays inside it. A window that takes
  // another's handles and indexes takes this too (without it every chapter
  // read is refused until fnLoadIndices measures again).
  ULONG ulBibleBytes;
};

// The state of one translation window slot. Its file set's fields are those
// of the base, so that the text store's operations take the slot's record
// as the file set they read.
struct TRANSWIN : FILESET {
  BOOL fActive;
  BOOL fFrameActive;
  HWND hwndClient;
  HWND hwndFrame;
  HWND hwndSlider;
  HWND hwndVScroll;
  HWND hwndMenu;
  CHAR szFontFacename[40];
  SHORT sFontSize;
  CHAR szItemSelected[40];
  SHORT cyCharHeight;
  USHORT usCurrVerse;
  USHORT usCurrVerseChapter;
  CHAPTER_TABLE CurrVerseInfo;
  USHORT usNumDispRows;
  USHORT usAvgWordsPerRow;
  USHORT usWordsInArray;
  DISPLAYED_WORD dwDisplay[kDisplayEntries];
  CHAPTER aChapters[kCacheSlots];
  USHORT usFirstMarkedVerse;
  USHORT usLastMarkedVerse;
};

// The search record: the last search's result and highlight words.
struct SEARCH {
  HWND hwndListFrame;
  HWND hwndListClient;
  BOOL fListWindow;
  CHAR szOriginalSearchPhrase[100];
  CHAR szSearchPhrase[100];
  USHORT usFromVerse;
  USHORT usToVerse;
  USHORT usOldFromVerse;
  USHORT usOldToVerse;
  USHORT* paSearchList;  // owned by the record; ascending verse numbers
  USHORT usVersesInSearchList;
  USHORT usCurrIndexInList;
  USHORT usNumWordsToHighlight;
  CHAR aszWordsToHighlight[kHighlightWords][17];
  USHORT usNumberOfMatches;
  // szName of the translation the result list was searched in (its verse
  // numbers are that translation's); empty when the list names none.
  CHAR szSearchedName[80];
};

namespace qv {

// The reader's state is one object, ReaderState (shell/reader_state.h), that
// the program makes at start and each test makes fresh. Its parts are its
// bases, one per subsystem, so the records keep their own names as its
// members; each subsystem reaches only its own part and those below it,
// through the part's accessor. A part is current while a PartScope for it
// lives (ReaderState holds one per part).
template <class Part>
class CurrentPart {
 public:
  static Part& Get() { return *part_; }
  static bool Any() { return part_ != nullptr; }

 private:
  template <class>
  friend class PartScope;
  static inline Part* part_ = nullptr;
};

// Makes `part` current for its lifetime and the previous one current again
// when it ends.
template <class Part>
class PartScope {
 public:
  explicit PartScope(Part* part) : previous_(CurrentPart<Part>::part_) {
    CurrentPart<Part>::part_ = part;
  }
  ~PartScope() { CurrentPart<Part>::part_ = previous_; }
  PartScope(const PartScope&) = delete;
  PartScope& operator=(const PartScope&) = delete;

 private:
  Part* previous_;
};

// The text store's part: the three slots and their translations, the last
// search, the active slot and the pending special marks.
struct SlotState {
  TRANSWIN Wn[kNumSlots]{};
  TRANSLATION Tr[kNumSlots]{};
  SEARCH Sr{};
  // The record of the translation Sr's list was searched in, as it was at
  // the search; its szName is empty until a search runs.
  TRANSLATION searched_record{};
  SHORT sActiveTransOffset = 0;
  // Pending special marks, shared by all translation windows.
  CHAR szSpecialPre[20]{};
  CHAR szSpecialTrail[20]{};
};

inline SlotState& Slots() {
  return CurrentPart<SlotState>::Get();
}

}  // namespace qv
