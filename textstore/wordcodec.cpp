// The reading side of the word codec: packed words to letters, the in-memory
// concordance index, flags words, and one text value to its display text.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/pm.h"
#include "textstore/codec.h"
#include "textstore/core.h"
#include "textstore/file_io.h"
#include "textstore/notice_show.h"
#include "textstore/slot_adapters.h"
#include "textstore/textstore.h"

namespace {

constexpr char kModule[] = "WORDCODE";
constexpr ULONG kSpareBytes = 50;  // the entry after the last reads as all zero
constexpr ULONG kMemFlags = PAG_COMMIT | PAG_READ | PAG_WRITE;

using FlagField = BOOL WORDFLAGS::*;
// WORDFLAGS fields in flag bit order (bit 0 first).
constexpr FlagField kFlagFields[] = {
    &WORDFLAGS::fMarker,        &WORDFLAGS::fPreQuote,         &WORDFLAGS::fPreSingleQuote,
    &WORDFLAGS::fCapFirst,      &WORDFLAGS::fCapAll,           &WORDFLAGS::fTrailPeriod,
    &WORDFLAGS::fTrailComma,    &WORDFLAGS::fTrailSemicolon,   &WORDFLAGS::fTrailHyphen,
    &WORDFLAGS::fTrailColon,    &WORDFLAGS::fTrailQuote,       &WORDFLAGS::fTrailSingleQuote,
    &WORDFLAGS::fTrailQuestion, &WORDFLAGS::fTrailExclamation,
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

// A word number that names an entry of the set's loaded index.
bool NamesIndexEntry(const FILESET* fs, USHORT usWordNum) {
  if (fs == nullptr || usWordNum == 0 || usWordNum > TV_MAX_WORD) return false;
  return fs->pConcIndex != nullptr && usWordNum <= fs->usNumConcIndex;
}

}  // namespace

SHORT fnExpandWord(const COMPACT_WORD& wWord, CHAR* szCurrentWord, BOOL fUpperCase) {
  std::memset(szCurrentWord, 0, kWordLetters + 1);
  qv::SpellCompactWord(wWord, fUpperCase ? 'A' : 'a', szCurrentWord);
  return 0;
}

namespace qv {

SHORT LoadConcIndex(FILESET& wn, const FileSetHolder& holder, NoticeSink& notices) {
  if (wn.usNumConcIndex != 0) return 0;

  const ULONG size = MeasureSize(wn.hfConcIndex);
  // A buffer left by an earlier load that found no entries.
  if (CONCORD_INDEX* stale = wn.pConcIndex; stale != nullptr) {
    wn.pConcIndex = nullptr;
    holder.ReleaseBlock(stale);
  }
  PVOID block = nullptr;
  const APIRET rc = DosAllocMem(&block, size + kSpareBytes, kMemFlags);
  if (rc != NO_ERROR) {
    char msg[80];
    std::snprintf(msg, sizeof msg, "Error %ld allocating pConcIndex", static_cast<long>(rc));
    Notice n = LogNotice(kModule, __LINE__, msg);
    n.beep_hz = pm::kToneFailed.hz;
    n.beep_ms = pm::kToneFailed.ms;
    notices.Tell(std::move(n));
    return -1;
  }
  wn.pConcIndex = static_cast<CONCORD_INDEX*>(block);
  wn.usNumConcIndex = static_cast<USHORT>(size / kConcordIndexBytes);

  // Read into the index itself and decoded in place, entry by entry (each
  // entry's bytes are copied out before the entry is written).
  auto* raw = static_cast<std::uint8_t*>(block);
  ULONG got = 0;
  if (!ReadFromStartInto(wn.hfConcIndex, size, raw, &got)) {
    std::memset(raw, 0, size);  // nothing of a failed read is kept
    notices.Tell(LogNotice(kModule, __LINE__, "DosRead error"));
    return 1;
  }
  // Only whole entries are decoded; the remainder of a file whose size is not
  // a multiple of 16 is read but cleared, so the spare bytes stay zero.
  const size_t entries = got / kConcordIndexBytes;
  size_t decoded = 0;
  for (; decoded < entries; ++decoded) {
    std::uint8_t bytes[kConcordIndexBytes];
    std::memcpy(bytes, raw + decoded * kConcordIndexBytes, sizeof bytes);
    if (!DecodeConcordIndex(bytes, &wn.pConcIndex[decoded]).ok()) break;
  }
  std::memset(raw + decoded * kConcordIndexBytes, 0, got - decoded * kConcordIndexBytes);
  return 0;
}

size_t ConvertWordBits(const FILESET* fs, USHORT usWordNum, USHORT bits, CHAR* pszWord) {
  if (usWordNum != TV_EMPTY_WORD && !NamesIndexEntry(fs, usWordNum)) {
    // A damaged text names a word the index does not have: show that
    // rather than read past the index.
    std::snprintf(pszWord, kWordTextChars, "%s", kBadWordPlaceholder);
    return std::strlen(pszWord);
  }
  // Built in place: this runs for every word of every page. At most two
  // quotes, 16 letters, nine marks and a space: 28 characters.
  static_assert(kWordTextChars > 2 + kWordLetters + 9 + 1);
  const auto has = [bits](USHORT flag) { return (bits & flag) != 0; };
  size_t n = 0;
  if (has(WF_PREQUOTE)) pszWord[n++] = '"';
  if (has(WF_PRESINGLEQUOTE)) pszWord[n++] = '\'';
  if (usWordNum != TV_EMPTY_WORD) {
    char* letters = pszWord + n;
    const size_t count = SpellCompactWord(fs->pConcIndex[usWordNum - 1].wWord, 'a', letters);
    const size_t capitals = has(WF_CAPALL) ? count : (has(WF_CAPFIRST) ? 1 : 0);
    for (size_t i = 0; i < capitals; ++i) {
      if (letters[i] >= 'a' && letters[i] <= 'z') {
        letters[i] = static_cast<char>(letters[i] - 'a' + 'A');
      }
    }
    n += count;
  }
  // The trailing marks, in their fixed order.
  if (has(WF_TRAILHYPHEN)) pszWord[n++] = '-';
  if (has(WF_TRAILQUESTION)) pszWord[n++] = '?';
  if (has(WF_TRAILPERIOD)) pszWord[n++] = '.';
  if (has(WF_TRAILEXCLAMATION)) pszWord[n++] = '!';
  if (has(WF_TRAILSINGLEQUOTE)) pszWord[n++] = '\'';
  if (has(WF_TRAILQUOTE)) pszWord[n++] = '"';
  if (has(WF_TRAILCOMMA)) pszWord[n++] = ',';
  if (has(WF_TRAILSEMICOLON)) pszWord[n++] = ';';
  if (has(WF_TRAILCOLON)) pszWord[n++] = ':';
  if (!has(WF_TRAILHYPHEN)) pszWord[n++] = ' ';
  pszWord[n] = '\0';
  return n;
}

size_t ConvertWordNum(const FILESET* fs, USHORT usWordNum, const WORDFLAGS* pFlags, CHAR* pszWord) {
  unsigned bits = 0;
  if (pFlags != nullptr) {
    const WORDFLAGS& f = *pFlags;
    // The fields in bit order, written out: this runs for every word shown.
    bits = (f.fMarker ? WF_MARKER : 0u) | (f.fPreQuote ? WF_PREQUOTE : 0u) |
           (f.fPreSingleQuote ? WF_PRESINGLEQUOTE : 0u) | (f.fCapFirst ? WF_CAPFIRST : 0u) |
           (f.fCapAll ? WF_CAPALL : 0u) | (f.fTrailPeriod ? WF_TRAILPERIOD : 0u) |
           (f.fTrailComma ? WF_TRAILCOMMA : 0u) | (f.fTrailSemicolon ? WF_TRAILSEMICOLON : 0u) |
           (f.fTrailHyphen ? WF_TRAILHYPHEN : 0u) | (f.fTrailColon ? WF_TRAILCOLON : 0u) |
           (f.fTrailQuote ? WF_TRAILQUOTE : 0u) | (f.fTrailSingleQuote ? WF_TRAILSINGLEQUOTE : 0u) |
           (f.fTrailQuestion ? WF_TRAILQUESTION : 0u) |
           (f.fTrailExclamation ? WF_TRAILEXCLAMATION : 0u);
  }
  return ConvertWordBits(fs, usWordNum, static_cast<USHORT>(bits), pszWord);
}

void CreateSpecialStrings(USHORT code, SpecialMarks* marks) {
  std::memset(marks->szPre, 0, sizeof marks->szPre);
  std::memset(marks->szTrail, 0, sizeof marks->szTrail);
  for (const SpecialMark& m : kSpecialMarks) {
    if ((code & m.bit) == 0) continue;
    Append(marks->szPre, sizeof marks->szPre, m.pre);
    Append(marks->szTrail, sizeof marks->szTrail, m.trail);
  }
}

void AppendWrapped(std::string_view word, SpecialMarks* marks, std::string* out) {
  if (marks->szPre[0] == '\0' && marks->szTrail[0] == '\0') {
    out->append(word);
    return;
  }
  out->append(marks->szPre);
  out->append(word.substr(0, word.find(' ')));
  out->append(marks->szTrail);
  *out += ' ';
  marks->szPre[0] = '\0';
  marks->szTrail[0] = '\0';
}

}  // namespace qv

SHORT fnLoadConcIndex(HWND hwnd) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0) return 1;
  return qv::LoadConcIndex(qv::Slots().Wn[k], SlotHolder(k), qv::ReaderNotices());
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
  qv::ConvertWordNum(k >= 0 ? &qv::Slots().Wn[k] : nullptr, usWordNum, pFlags, pszWord);
  return 0;
}

// The windows' pending marks are the shared globals.
static_assert(sizeof(qv::SpecialMarks::szPre) == sizeof qv::Slots().szSpecialPre &&
              sizeof(qv::SpecialMarks::szTrail) == sizeof qv::Slots().szSpecialTrail);
SHORT fnCreateSpecialStrings(USHORT usWordNum) {
  qv::SpecialMarks marks;
  qv::CreateSpecialStrings(usWordNum, &marks);
  std::memcpy(qv::Slots().szSpecialPre, marks.szPre, sizeof qv::Slots().szSpecialPre);
  std::memcpy(qv::Slots().szSpecialTrail, marks.szTrail, sizeof qv::Slots().szSpecialTrail);
  return 0;
}

std::string WrapInSpecialMarks(const std::string& word) {
  if (qv::Slots().szSpecialPre[0] == '\0' && qv::Slots().szSpecialTrail[0] == '\0') return word;
  qv::SpecialMarks marks;
  std::memcpy(marks.szPre, qv::Slots().szSpecialPre, sizeof marks.szPre);
  std::memcpy(marks.szTrail, qv::Slots().szSpecialTrail, sizeof marks.szTrail);
  std::string wrapped;
  qv::AppendWrapped(word, &marks, &wrapped);
  qv::Slots().szSpecialPre[0] = '\0';
  qv::Slots().szSpecialTrail[0] = '\0';
  return wrapped;
}
