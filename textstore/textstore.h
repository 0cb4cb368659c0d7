// Operations of the text store as the reader's windows call them: thin
// adapters over textstore/core.h. Every operation that takes a window handle
// works on one translation slot derived from it by one of three rules:
//   own          the slot of the given window (its parent frame's QWL_USER word)
//   live         that slot if its frame still exists, else sActiveTransOffset
//                if that frame exists, else beep 800 Hz 1000 ms and fail
//   active-live  as live, and the given window's slot must also be fActive
// Results are the documented 16-bit statuses and sentinels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/pm_types.h"
#include "textstore/core.h"
#include "textstore/phrase.h"
#include "textstore/records.h"
#include "textstore/state.h"
#include "textstore/status.h"

// ---- slot resolution ----------------------------------------------------------
// The slot number kept by the parent frame of hwnd (-1 when hwnd has no parent
// or the number is not 0..2). No liveness check.
SHORT SlotOfWindow(HWND hwnd);
// -1 after the beep when no slot can be resolved.
SHORT ResolveLiveSlot(HWND hwnd);
SHORT ResolveActiveLiveSlot(HWND hwnd);

// ---- verse numbering -------------------------------------------------------------
SHORT fnCnvtVerseToBook(HWND hwnd, USHORT usVerse, CHAPTER_TABLE* pBook);
USHORT fnLocateChapter(HWND hwnd, USHORT usVerse);
USHORT BookChapToNumber(HWND hwnd, UCHAR bBook, UCHAR bChapter);
USHORT fnFindChapIndex(HWND hwnd, USHORT usBook, USHORT usChapter);
USHORT fnNumberOfVersesInChapter(HWND hwnd, USHORT usBook, USHORT usChapter);
SHORT fnNumberOfChaptersInBook(HWND hwnd, USHORT usBook);

// ---- word codec -----------------------------------------------------------------
// szCurrentWord must hold at least 17 characters.
SHORT fnExpandWord(const COMPACT_WORD& wWord, CHAR* szCurrentWord, BOOL fUpperCase);
SHORT fnLoadConcIndex(HWND hwnd);
BOOL SetFlags(USHORT usWordNum, WORDFLAGS* pFlags);
SHORT fnConvertWordNum(HWND hwnd, USHORT usWordNum, WORDFLAGS* pFlags, USHORT* pusVerseNum,
                       CHAR* pszWord);
SHORT fnCreateSpecialStrings(USHORT usWordNum);
// Wraps a converted word in the pending special marks and clears them; no
// change when none are pending. Returns the wrapped text.
std::string WrapInSpecialMarks(const std::string& word);

// ---- file set and chapter cache ------------------------------------------------
// Opens the four files and loads both indexes, then checks the set against
// itself (the chapter table, the verse index against the text, every word
// list inside CONC.DAT, every index entry a word and every word number the
// text uses an entry); a damaged set is released and its fault logged by name.
SHORT fnLoadIndices(HWND hwnd);
SHORT fnOpenFiles(HWND hwnd);
SHORT fnLoadBibleIndex(HWND hwnd);
SHORT fnLoadChapter(HWND hwnd, USHORT usChpNum);
SHORT fnGetBlankChapter(HWND hwnd);
SHORT fnGetChapterDiskInfo(HWND hwnd, USHORT usChpNum, CHAPTER* pChapter);
USHORT fnIsChapterLoaded(HWND hwnd, UCHAR bBook, UCHAR bChapter, USHORT usChpNum);
SHORT fnFindChapter(HWND hwnd, UCHAR bBook, UCHAR bChapter);
// Releases every cached chapter of the slot and clears the cache.
void FreeChapterCache(SHORT slot);
// Closes the slot's files and releases its indexes unless another slot with
// the same szName still shares them; clears the slot's file-set fields.
void ReleaseFileSet(SHORT slot);
// Makes slot to_slot share the file set of from_slot: the four handles,
// both indexes with their counts and the measured .DAT size. Nothing else
// of either record changes (each window keeps its own chapter cache and
// file names). No change when either is not a slot or both are the same.
void ShareFileSet(SHORT from_slot, SHORT to_slot);

// ---- a slot's records ------------------------------------------------------------
// The defaults of a newly claimed window record: font "Helv" 10, 40 rows of
// 20 words, no marked verses. Returns 0.
SHORT fnInitializeWn(HWND hwnd, TRANSWIN* pWn);
// Reads the translation record from "<prefix>.CNF" (first four characters of
// the prefix) in the current directory and builds the four data file names
// from its abbreviation. 0 when the file was opened, 1 when it could not be.
// A short file is not refused: the rest of the record reads as zeros.
SHORT fnInitializeTr(HWND hwnd, TRANSLATION* pTr, TRANSWIN* pWn, const CHAR* szPrefix);
namespace qv {
// As fnInitializeTr, also giving how many bytes the record file held, for
// callers that refuse a file that is not one whole record; the record is
// read from `dir` ("" the current directory).
SHORT InitializeTr(TRANSLATION* tr, FILESET* wn, const char* prefix, ULONG* record_bytes,
                   const std::string& dir = {});
}  // namespace qv

// ---- reference parsing -------------------------------------------------------------
USHORT ConvertRefToVerse(HWND hwnd, const CHAR* szRefr);
SHORT StrReplace(const CHAR* szOldPatt, const CHAR* szNewPatt, CHAR* szString);
inline constexpr USHORT kFromFieldId = 1605;
inline constexpr USHORT kToFieldId = 1606;
SHORT ValidateRefField(HWND hwnd, HWND hwndField, USHORT idField);

namespace qv {
// The book part of a typed reference as the book matcher sees it (upper case,
// roman numerals replaced, a space after a leading 1-3), and the chapter and
// verse digits; each cut to its buffer.
struct ReferenceParts {
  std::string book;
  std::string chapter_digits;
  std::string verse_digits;
};
ReferenceParts SplitReference(std::string_view reference);
// The 1-based book the book part names in the table, or 0 for none.
int MatchBook(const TRANSLATION& tr, std::string_view book_part);
}  // namespace qv

// ---- verse text ---------------------------------------------------------------------
SHORT fnLoadVerse(HWND hwnd, USHORT usVsNum, VERSEBLOCK* pusBlock);
SHORT fnGetVerseText(HWND hwnd, USHORT usVerse, CHAR* szText);
SHORT fnConvertVerse(HWND hwnd, const VERSEBLOCK& block, CHAR* szText);
// Copies at most lSize characters and does not terminate a text that fills them.
SHORT fnGetWholeVerseText(HWND hwnd, USHORT usVerse, CHAR* szText, LONG lSize);
SHORT fnConvertWholeVerse(HWND hwnd, const VERSEBLOCK& block, CHAR* szText, LONG lSize);
// The whole verse, complete, however long.
SHORT fnGetWholeVerseText(HWND hwnd, USHORT usVerse, std::string* text);
SHORT fnConvertWholeVerse(HWND hwnd, const VERSEBLOCK& block, std::string* text);

// ---- highlight test -------------------------------------------------------------------
BOOL fnStrInHighlightList(HWND hwnd, USHORT usWordNum);
// After a phrase search (Sr.usNumPhraseWords) its words are marked only
// where the phrase stands: the marks of the last search's phrase in the
// verse whose text values are `values`, in the words of the active-live
// slot of hwnd, asked for word by word in reading order. None are marked
// when no slot resolves.
qv::PhraseMarks fnPhraseMarks(HWND hwnd, std::span<const USHORT> values);
