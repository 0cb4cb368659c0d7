// Typed references ("1 Kin 2:3", "iisam 4", "Gen") to absolute verse numbers,
// and the Search Concordance dialog's From/To range fields.
//
// Parsing is forgiving: case is ignored, roman numerals before a book name
// become digits, the book may be any prefix of its short name (or longer than
// it) or, when no short name agrees, a common abbreviation of the book's name
// ("Jn", "1 Kgs"), missing numbers default to 1 and numbers out of range are
// pulled in.
// Every text is cut to its work buffer's width, so over-long input is
// shortened, never overrun.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/pm.h"
#include "textstore/book_abbrev.h"
#include "textstore/core.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace {

// Work buffer widths, in characters without the terminating zero (the
// reference's own, kReferenceChars, is the text store's).
constexpr size_t kBookPartChars = 14;
constexpr size_t kNumberDigits = 14;
constexpr size_t kReplaceChars = 254;
constexpr size_t kShortNameBytes = sizeof(BOOK_TABLE::szShortName);
constexpr USHORT kNoChapter = 0xFFFF;

bool IsUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char ToUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperCased(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ToUpper(c);
  return out;
}

// The text of a fixed-width field that may fill its array without a zero.
std::string_view FieldText(const char* field, size_t width) {
  return std::string_view(field, strnlen(field, width));
}

// Replaces the first occurrence of `pattern` again and again, searching from
// the start each time, keeping the text within `cap` characters. A
// replacement that recreates the pattern breaks the callers' contract; the
// count of replacements is bounded so that such a call still ends.
void ReplaceEvery(std::string* s, std::string_view pattern, std::string_view replacement,
                  size_t cap) {
  if (pattern.empty()) return;
  const size_t max_replacements = 16 * (cap + 1);
  for (size_t n = 0; n < max_replacements; ++n) {
    const size_t pos = s->find(pattern);
    if (pos == std::string::npos) return;
    // Built afresh rather than replaced in place: GCC 12 reports a false
    // -Wrestrict overlap inside std::string::replace.
    std::string replaced;
    replaced.reserve(s->size() - pattern.size() + replacement.size());
    replaced.append(*s, 0, pos).append(replacement).append(*s, pos + pattern.size());
    *s = std::move(replaced);
    if (s->size() > cap) s->resize(cap);
  }
}

void ReplaceRomanNumerals(std::string* s, size_t cap) {
  ReplaceEvery(s, "III", "3", cap);
  ReplaceEvery(s, "II", "2", cap);
}

// Digits from `*pos` on: skips to the next digit, then takes the run of
// digits that follows (its first kNumberDigits kept), leaving `*pos` after
// the whole run so that a cut run does not spill into the next number.
std::string NextNumber(std::string_view text, size_t* pos) {
  size_t i = *pos;
  while (i < text.size() && !IsDigit(text[i])) ++i;
  const size_t first = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  *pos = i;
  return std::string(text.substr(first, std::min(i - first, kNumberDigits)));
}

// The digits as a number, saturating rather than wrapping.
ULONG DigitsValue(std::string_view digits) {
  constexpr ULONG kMax = 0xFFFFFFFFu;
  std::uint64_t v = 0;
  for (char c : digits) {
    v = v * 10 + static_cast<unsigned>(c - '0');
    if (v >= kMax) return kMax;
  }
  return static_cast<ULONG>(v);
}

// The last verse of `book` as the To limit of a range: the verse before the
// next book's chapter 1, or, for the last book, one past the recorded count.
USHORT EndOfBook(const TRANSLATION& tr, UCHAR book) {
  const ULONG past_all = std::min<ULONG>(ULONG{tr.sNumVersesInBible} + 1, 0xFFFF);
  if (tr.sNumBooks <= book) return static_cast<USHORT>(past_all);
  const int chapters = std::clamp<int>(tr.sNumChapters, 0, kMaxChapters);
  const int next = qv::FirstChapterOf(tr, static_cast<USHORT>(book + 1), 1);
  if (next >= 0 && next < chapters) {
    return static_cast<USHORT>(tr.Ch[next].usFirstVerse - 1);
  }
  // The next book has no chapter 1: the book still ends where the first
  // chapter of any later book begins.
  for (int c = 0; c < chapters; ++c) {
    if (tr.Ch[c].bBook > book) return static_cast<USHORT>(tr.Ch[c].usFirstVerse - 1);
  }
  return static_cast<USHORT>(past_all);
}

// The last verse that has a number: one below the recorded count, which
// counts one past the text (at least 1).
LONG LastNumberedVerse(const TRANSLATION& tr) {
  return std::max<LONG>(static_cast<LONG>(tr.sNumVersesInBible) - 1, 1);
}

USHORT* RangeLimit(USHORT idField) {
  if (idField == kFromFieldId) return &qv::Slots().Sr.usFromVerse;
  if (idField == kToFieldId) return &qv::Slots().Sr.usToVerse;
  return nullptr;
}

}  // namespace

namespace qv {

ReferenceParts SplitReference(std::string_view reference) {
  std::string work = UpperCased(reference.substr(0, std::min(reference.size(), kReferenceChars)));
  ReplaceRomanNumerals(&work, kReferenceChars);

  // The book part: the first character always; then, until a letter has been
  // seen among the following characters, anything; after that, everything up
  // to a digit, space or tab.
  ReferenceParts parts;
  size_t end = 0;
  if (!work.empty()) {
    bool letter_seen = false;
    end = 1;
    for (; end < work.size(); ++end) {
      const char c = work[end];
      if (letter_seen && (IsDigit(c) || c == ' ' || c == '\t')) break;
      if (IsUpperLetter(c)) letter_seen = true;
    }
  }
  parts.book = work.substr(0, std::min(end, kBookPartChars));

  ReplaceRomanNumerals(&parts.book, kBookPartChars);
  // A leading numeral I is the digit 1, unless the name begins with IS.
  if (!parts.book.empty() && parts.book[0] == 'I' &&
      (parts.book.size() < 2 || parts.book[1] != 'S')) {
    parts.book[0] = '1';
  }
  // Numbered books are matched with a space after the digit.
  if (parts.book.size() > 1 && parts.book[0] >= '1' && parts.book[0] <= '3' &&
      parts.book[1] != ' ') {
    parts.book.insert(1, 1, ' ');
    if (parts.book.size() > kBookPartChars) parts.book.resize(kBookPartChars);
  }

  size_t pos = end;
  parts.chapter_digits = NextNumber(work, &pos);
  parts.verse_digits = NextNumber(work, &pos);
  return parts;
}

int MatchBook(const TRANSLATION& tr, std::string_view book_part) {
  const int books = std::clamp<int>(tr.sNumBooks, 0, kMaxBooks);
  for (int b = 0; b < books; ++b) {
    const std::string name = UpperCased(FieldText(tr.Bk[b].szShortName, kShortNameBytes));
    const size_t n = std::min(book_part.size(), name.size());
    if (book_part.substr(0, n) == std::string_view(name).substr(0, n)) return b + 1;
  }
  return 0;
}

}  // namespace qv

namespace qv {

USHORT ConvertRef(const TRANSLATION& tr, std::string_view reference) {
  reference = reference.substr(0, std::min(reference.size(), kReferenceChars));
  const ReferenceParts parts = SplitReference(reference);
  // The short names decide first; the abbreviation table only names books
  // that no short name agrees with, so nothing found by a short name moves.
  int book = MatchBook(tr, parts.book);
  if (book == 0) book = MatchAbbreviation(tr, parts.book);
  if (book == 0) return 0;
  const USHORT book_number = static_cast<USHORT>(book);

  ULONG chapter = std::max<ULONG>(DigitsValue(parts.chapter_digits), 1);
  const SHORT chapters = ChaptersInBook(tr, book_number);
  chapter = std::min<ULONG>(chapter, static_cast<ULONG>(std::max<SHORT>(chapters, 0)));
  const USHORT chapter_number = static_cast<USHORT>(chapter);

  ULONG verse = std::max<ULONG>(DigitsValue(parts.verse_digits), 1);
  verse = std::min<ULONG>(verse, VersesInChapter(tr, book_number, chapter_number));

  const int index = FirstChapterOf(tr, book_number, chapter_number);
  if (index < 0 || index >= std::clamp<int>(tr.sNumChapters, 0, kMaxChapters)) return 0;

  // Never beyond the last numbered verse (one below the recorded count).
  LONG result = static_cast<LONG>(verse) + tr.Ch[index].usFirstVerse - 1;
  result = std::max<LONG>(result, 1);
  result = std::min<LONG>(result, static_cast<LONG>(tr.sNumVersesInBible) - 1);
  return static_cast<USHORT>(std::max<LONG>(result, 0));
}

RangeEnd ValidateRange(const TRANSLATION& tr, const TRANSLATION& numbering,
                       std::string_view field_text, bool to_field) {
  RangeEnd r;
  const std::string_view text = field_text.substr(0, std::min(field_text.size(), kReferenceChars));
  if (text.empty()) return r;
  const auto locate = [&](USHORT verse, CHAPTER_TABLE* where) {
    *where = CHAPTER_TABLE{};
    USHORT index = 0;
    if (!LocateVerse(numbering, verse, where, &index)) return false;
    r.located_chapter = index;
    return true;
  };
  const USHORT verse = ConvertRef(tr, text);
  if (verse == 0) {
    r.status = -1;
    return r;
  }
  r.limit = verse;
  CHAPTER_TABLE where;
  if (!locate(verse, &where)) {
    r.limit = 0;
    r.status = -1;
    return r;
  }
  // A book name alone in the To field means "to the end of that book". The
  // last book's limit lies past its last verse; the field names the verse
  // itself, one that exists.
  if (to_field && where.bChapter == 1 && where.usFirstVerse == 1) {
    r.limit = EndOfBook(tr, where.bBook);
    const USHORT shown = static_cast<USHORT>(std::min<LONG>(r.limit, LastNumberedVerse(tr)));
    if (!locate(shown, &where)) {
      r.limit = 0;
      r.status = -1;
      return r;
    }
  }
  const std::string name(FieldText(
      where.bBook >= 1 && where.bBook <= kMaxBooks ? tr.Bk[where.bBook - 1].szShortName : "",
      kShortNameBytes));
  CHAR rewritten[kReferenceChars + 1];
  std::snprintf(rewritten, sizeof rewritten, "%s %d:%d ", name.c_str(), where.bChapter,
                where.usFirstVerse);
  r.rewrite = true;
  r.text = rewritten;
  return r;
}

}  // namespace qv

USHORT ConvertRefToVerse(HWND hwnd, const CHAR* szRefr) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  return qv::ConvertRef(qv::Slots().Tr[k], szRefr == nullptr ? std::string_view()
                                                             : FieldText(szRefr, kReferenceChars));
}

SHORT StrReplace(const CHAR* szOldPatt, const CHAR* szNewPatt, CHAR* szString) {
  if (szOldPatt == nullptr || szNewPatt == nullptr || szString == nullptr) return 0;
  // szString must hold kReplaceChars + 1 characters: the result is cut there.
  std::string s(FieldText(szString, kReplaceChars));
  ReplaceEvery(&s, FieldText(szOldPatt, kReplaceChars), FieldText(szNewPatt, kReplaceChars),
               kReplaceChars);
  std::memcpy(szString, s.data(), s.size());
  szString[s.size()] = '\0';
  return 0;
}

SHORT ValidateRefField(HWND hwnd, HWND hwndField, USHORT idField) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  CHAR text[kReferenceChars + 1] = {};
  WinQueryWindowText(hwndField, sizeof text, text);
  // The verse is placed through the live rule's slot, which for a window
  // that passed the active-live rule needs no tone.
  const SHORT live = ResolveLiveSlot(hwnd);
  const qv::RangeEnd r =
      qv::ValidateRange(qv::Slots().Tr[k], qv::Slots().Tr[live], text, idField == kToFieldId);
  if (USHORT* limit = RangeLimit(idField); limit != nullptr) *limit = r.limit;
  if (r.located_chapter >= 0)
    qv::Slots().Wn[live].usCurrVerseChapter = static_cast<USHORT>(r.located_chapter);
  if (r.rewrite) WinSetWindowText(hwndField, r.text.c_str());
  return r.status;
}
