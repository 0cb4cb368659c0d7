// The reading side of the word codec: packed words to letters, the in-memory
// concordance index, flags words, and one text value to its display text.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/pm.h"
#include "textstore/codec.h"
#include "textstore/file_io.h"
#include "textstore/textstore.h"

namespace {

constexpr char kModule[] = "WORDCODE";
constexpr ULONG kSpareBytes = 50;  // the entry after the last reads as all zero
constexpr ULONG kMemFlags = PAG_COMMIT | PAG_READ | PAG_WRITE;

void Log(const char* message, int line) {
  WriteDebug(message, kModule, static_cast<SHORT>(line));
}

// A buffer left by an earlier load that found no entries; another slot of the
// same translation may have copied the pointer.
void DropEmptyIndex(SHORT k) {
  CONCORD_INDEX* p = Wn[k].pConcIndex;
  if (p == nullptr) return;
  Wn[k].pConcIndex = nullptr;
  for (SHORT j = 0; j < kNumSlots; ++j) {
    if (j != k && Wn[j].pConcIndex == p) return;
  }
  DosFreeMem(p);
}

using FlagField = BOOL WORDFLAGS::*;
// WORDFLAGS fields in flag bit order (bit 0 first).
constexpr FlagField kFlagFields[] = {
    &WORDFLAGS::fMarker,        &WORDFLAGS::fPreQuote,         &WORDFLAGS::fPreSingleQuote,
    &WORDFLAGS::fCapFirst,      &WORDFLAGS::fCapAll,           &WORDFLAGS::fTrailPeriod,
    &WORDFLAGS::fTrailComma,    &WORDFLAGS::fTrailSemicolon,   &WORDFLAGS::fTrailHyphen,
    &WORDFLAGS::fTrailColon,    &WORDFLAGS::fTrailQuote,       &WORDFLAGS::fTrailSingleQuote,
    &WORDFLAGS::fTrailQuestion, &WORDFLAGS::fTrailExclamation,
};

struct TrailMark {
  FlagField field;
  const char* text;
};
// The fixed order in which trailing marks follow a word.
constexpr TrailMark kTrailMarks[] = {
    {&WORDFLAGS::fTrailHyphen, "-"},      {&WORDFLAGS::fTrailQuestion, "?"},
    {&WORDFLAGS::fTrailPeriod, "."},      {&WORDFLAGS::fTrailExclamation, "!"},
    {&WORDFLAGS::fTrailSingleQuote, "'"}, {&WORDFLAGS::fTrailQuote, "\""},
    {&WORDFLAGS::fTrailComma, ","},       {&WORDFLAGS::fTrailSemicolon, ";"},
    {&WORDFLAGS::fTrailColon, ":"},
};

struct SpecialMark {
  USHORT bit;
  const char* pre;
  const char* trail;
};
// Marks are appended in this order.
constexpr SpecialMark kSpecialMarks[] = {
    {SC_PRE_ELLIPSIS, "...", ""}, {SC_PRE_BRACKET, "[", ""},   {SC_PRE_ANGLE, "<", ""},
    {SC_ASTERISKS, "*", "*"},     {SC_PRE_DASH, "--", ""},     {SC_TRAIL_DASH, "", "--"},
    {SC_TRAIL_ANGLE, "", ">"},    {SC_TRAIL_BRACKET, "", "]"}, {SC_TRAIL_ELLIPSIS, "", "..."},
};

// Appends within a fixed buffer of cap characters, always terminated.
void Append(char* dst, size_t cap, const char* text) {
  const size_t used = std::strlen(dst);
  std::snprintf(dst + used, cap - used, "%s", text);
}

// A word number that names an entry of the slot's loaded index.
bool NamesIndexEntry(SHORT k, USHORT usWordNum) {
  if (k < 0 || usWordNum == 0 || usWordNum > TV_MAX_WORD) return false;
  return Wn[k].pConcIndex != nullptr && usWordNum <= Wn[k].usNumConcIndex;
}

}  // namespace

SHORT fnExpandWord(const COMPACT_WORD& wWord, CHAR* szCurrentWord, BOOL fUpperCase) {
  const int base = fUpperCase ? 'A' : 'a';
  std::memset(szCurrentWord, 0, kWordLetters + 1);
  for (int i = 1; i <= kWordLetters; ++i) {
    const int code = qv::CompactWordLetter(wWord, i);
    if (i > 1 && code == kLetterEnd) break;
    szCurrentWord[i - 1] = code == kLetterApostrophe ? '\'' : static_cast<CHAR>(base + code - 1);
  }
  return 0;
}

SHORT fnLoadConcIndex(HWND hwnd) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0) return 1;
  TRANSWIN& wn = Wn[k];
  if (wn.usNumConcIndex != 0) return 0;

  const ULONG size = qv::MeasureSize(wn.hfConcIndex);
  DropEmptyIndex(k);
  PVOID block = nullptr;
  const APIRET rc = DosAllocMem(&block, size + kSpareBytes, kMemFlags);
  if (rc != NO_ERROR) {
    DosBeep(400, 40);
    char msg[80];
    std::snprintf(msg, sizeof msg, "Error %ld allocating pConcIndex", static_cast<long>(rc));
    Log(msg, __LINE__);
    return -1;
  }
  wn.pConcIndex = static_cast<CONCORD_INDEX*>(block);
  wn.usNumConcIndex = static_cast<USHORT>(size / kConcordIndexBytes);

  // Read into the index itself and decoded in place, entry by entry (each
  // entry's bytes are copied out before the entry is written).
  auto* raw = static_cast<std::uint8_t*>(block);
  ULONG got = 0;
  if (!qv::ReadFromStartInto(wn.hfConcIndex, size, raw, &got)) {
    std::memset(raw, 0, size);  // nothing of a failed read is kept
    Log("DosRead error", __LINE__);
    return 1;
  }
  // Only whole entries are decoded; the remainder of a file whose size is not
  // a multiple of 16 is read but cleared, so the spare bytes stay zero.
  const size_t entries = got / kConcordIndexBytes;
  size_t decoded = 0;
  for (; decoded < entries; ++decoded) {
    std::uint8_t bytes[kConcordIndexBytes];
    std::memcpy(bytes, raw + decoded * kConcordIndexBytes, sizeof bytes);
    if (!qv::DecodeConcordIndex(bytes, &wn.pConcIndex[decoded]).ok()) break;
  }
  std::memset(raw + decoded * kConcordIndexBytes, 0, got - decoded * kConcordIndexBytes);
  return 0;
}

BOOL SetFlags(USHORT usWordNum, WORDFLAGS* pFlags) {
  if ((usWordNum & TV_FLAGS) == 0) return FALSE;
  *pFlags = WORDFLAGS{};
  if ((usWordNum & TV_FLAGS) == TV_FLAGS) {
    for (int bit = 0; bit < 14; ++bit) {
      if (usWordNum & (1u << bit)) pFlags->*kFlagFields[bit] = TRUE;
    }
  }
  return TRUE;
}

SHORT fnConvertWordNum(HWND hwnd, USHORT usWordNum, WORDFLAGS* pFlags, USHORT* pusVerseNum,
                       CHAR* pszWord) {
  const SHORT k = SlotOfWindow(hwnd);
  const WORDFLAGS none{};
  const WORDFLAGS& f = pFlags != nullptr ? *pFlags : none;
  char letters[kWordLetters + 1] = {};
  if (usWordNum != TV_EMPTY_WORD) {
    if (!NamesIndexEntry(k, usWordNum)) {
      // A damaged text names a word the index does not have: show that
      // rather than read past the index.
      std::snprintf(pszWord, kWordTextChars, "%s", kBadWordPlaceholder);
      return 0;
    }
    fnExpandWord(Wn[k].pConcIndex[usWordNum - 1].wWord, letters, FALSE);
  }
  // Built in place: this runs for every word of every page. At most two
  // quotes, 16 letters, nine marks and a space: 28 characters.
  static_assert(kWordTextChars > 2 + kWordLetters + 9 + 1);
  size_t n = 0;
  if (f.fPreQuote) pszWord[n++] = '"';
  if (f.fPreSingleQuote) pszWord[n++] = '\'';
  for (size_t i = 0; letters[i] != '\0'; ++i) {
    char c = letters[i];
    if ((f.fCapAll || (i == 0 && f.fCapFirst)) && c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 32);
    pszWord[n++] = c;
  }
  for (const TrailMark& m : kTrailMarks) {
    if (f.*m.field) pszWord[n++] = m.text[0];
  }
  if (!f.fTrailHyphen) pszWord[n++] = ' ';
  pszWord[n] = '\0';
  return 0;
}

SHORT fnCreateSpecialStrings(USHORT usWordNum) {
  std::memset(szSpecialPre, 0, sizeof szSpecialPre);
  std::memset(szSpecialTrail, 0, sizeof szSpecialTrail);
  for (const SpecialMark& m : kSpecialMarks) {
    if ((usWordNum & m.bit) == 0) continue;
    Append(szSpecialPre, sizeof szSpecialPre, m.pre);
    Append(szSpecialTrail, sizeof szSpecialTrail, m.trail);
  }
  return 0;
}

std::string WrapInSpecialMarks(const std::string& word) {
  if (szSpecialPre[0] == '\0' && szSpecialTrail[0] == '\0') return word;
  std::string wrapped = szSpecialPre;
  wrapped += word.substr(0, word.find(' '));
  wrapped += szSpecialTrail;
  wrapped += ' ';
  szSpecialPre[0] = '\0';
  szSpecialTrail[0] = '\0';
  return wrapped;
}
