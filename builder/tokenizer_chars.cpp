/*
 * Walks a verse once from front to back and turns its UTF-8 into letters, spaces and marks, adding
 * a loss where a character is folded or dropped. ReadAtoms runs a one-use AtomReader, whose Step
 * consumes one code point or a whole run of dots, hyphens or digits, so the read position moves on
 * at every call. Typographic signs map straight to marks; accented letters go through two tables
 * indexed by code point. The flag dropped_run_ lasts between steps, so that neighbouring
 * characters without a code are reported once.
 */
#include "builder/tokenizer_chars.h"

#include <array>
#include <string>

namespace qv::build::internal {
namespace {

// Neither a space, an invisible character nor a foldable letter, so in Step it ends at NoCode:
// undecodable bytes are reported as a loss, and a row of them counts once.
constexpr char32_t kReplacement = 0xFFFD;

// Plain forms of U+00C0..U+00FF; "" = not a letter (the multiplication and
// division signs).
constexpr std::array<const char*, 64> kLatin1Letters = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

// Plain forms of U+0100..U+017F (Latin Extended-A), in code order.
constexpr std::array<const char*, 128> kLatinExtendedA = {
    "A", "a", "A",  "a",  "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E",  "e",  "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G",  "g",  "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l",  "N",  "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T",  "t",  "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U",  "u",  "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s"};

bool IsAsciiLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

// The plain letters of a letter outside A-Z, or "" when it has none.
std::string_view FoldedLetters(char32_t c) {
  // The index is the distance from the start of the block: é is 0xE9, less 0xC0 gives 41, and
  // entry 41 is "e".
  if (c >= 0xC0 && c <= 0xFF) return kLatin1Letters[c - 0xC0];
  if (c >= 0x100 && c <= 0x17F) return kLatinExtendedA[c - 0x100];
  return {};
}

bool IsCombiningMark(char32_t c) {
  return c >= 0x300 && c <= 0x36F;
}

class AtomReader {
 public:
  AtomReader(std::string_view text, std::vector<LossKind>* losses) : text_(text), losses_(losses) {}

  std::vector<Atom> Run() {
    while (pos_ < text_.size()) Step();
    return std::move(atoms_);
  }

 private:
  void Letter(char c) {
    // The mark is only filler, as the letter is in the other two atoms; kind says which field
    // counts.
    atoms_.push_back(Atom{Atom::Kind::kLetter, c, Mark::kPeriod});
    dropped_run_ = false;
  }
  void MarkAtom(Mark m) {
    atoms_.push_back(Atom{Atom::Kind::kMark, 0, m});
    dropped_run_ = false;
  }
  void Space() {
    atoms_.push_back(Atom{Atom::Kind::kSpace, 0, Mark::kPeriod});
    dropped_run_ = false;
  }
  void Folded(Mark m) {
    losses_->push_back(LossKind::kFolded);
    MarkAtom(m);
  }
  // A run of characters without a code counts as one place.
  void NoCode() {
    // An atom ends the run, an invisible character does not: "$%" is one loss, "$ %" two. No atom
    // is added here, so letters on both sides of a dropped character meet in one word.
    if (!dropped_run_) losses_->push_back(LossKind::kNoCode);
    dropped_run_ = true;
  }
  char32_t Peek() const {
    // A copy of pos_, so looking ahead consumes nothing; 0 stands for the end of the text.
    size_t p = pos_;
    return p < text_.size() ? NextCodePoint(text_, &p) : 0;
  }
  size_t RunOf(char c) const {
    size_t n = 0;
    while (pos_ + n < text_.size() && text_[pos_ + n] == c) ++n;
    return n;
  }

  void Step() {
    const char first = text_[pos_];
    // These three are told by their first byte, before anything is decoded, because their methods
    // measure the run from pos_ and move it themselves.
    if (first == '.') return Dots();
    if (first == '-') return Hyphens();
    if (IsDigit(static_cast<unsigned char>(first))) return Number();
    const char32_t c = NextCodePoint(text_, &pos_);
    if (IsAsciiLetter(c)) return Letter(static_cast<char>(c));
    if (IsSpaceCodePoint(c)) return Space();
    // A soft hyphen inside a word leaves its letters adjacent, so the word is not broken. Without
    // this line these characters would reach NoCode and count as losses.
    if (IsInvisibleCodePoint(c)) return;
    switch (c) {
      case ',':
        return MarkAtom(Mark::kComma);
      case ';':
        return MarkAtom(Mark::kSemicolon);
      case ':':
        return MarkAtom(Mark::kColon);
      case '?':
        return MarkAtom(Mark::kQuestion);
      case '!':
        return MarkAtom(Mark::kExclamation);
      case '"':
        return MarkAtom(Mark::kAsciiDouble);
      case '\'':
        return MarkAtom(Mark::kAsciiSingle);
      case '[':
        return MarkAtom(Mark::kOpenBracket);
      case ']':
        return MarkAtom(Mark::kCloseBracket);
      case '<':
        return MarkAtom(Mark::kOpenAngle);
      case '>':
        return MarkAtom(Mark::kCloseAngle);
      case '(':
      case '{':
        // The loss comes first because MarkAtom ends the run: in "(5" the parenthesis and the
        // number are two places, while in "5(" the parenthesis joins the open run and adds none.
        NoCode();
        return MarkAtom(Mark::kOpenBracket);
      case ')':
      case '}':
        NoCode();
        return MarkAtom(Mark::kCloseBracket);
      case 0x2018:
      case 0x201B:
      case 0x2039:
        return Folded(Mark::kOpenSingle);
      case 0x2019:
      case 0x02BC:
      case 0x203A:
        return Folded(Mark::kCloseSingle);
      case 0x201C:
      case 0x201E:
      case 0x201F:
      case 0x00AB:
        return Folded(Mark::kOpenDouble);
      case 0x201D:
      case 0x00BB:
        return Folded(Mark::kCloseDouble);
      case 0x2012:
      case 0x2013:
      case 0x2014:
      case 0x2015:
        return Folded(Mark::kDash);
      // Unlike ASCII hyphens these are not gathered into runs: two in a row give two hyphen marks,
      // not a dash.
      case 0x2010:
      case 0x2011:
      case 0x2212:
        return Folded(Mark::kHyphen);
      case 0x2026:
        return Folded(Mark::kEllipsis);
      case 0x00B6:
        losses_->push_back(LossKind::kDroppedMark);
        return;
      default:
        break;
    }
    // The letter has already gone out plain, so "e" and U+0301 give the same atom and the same
    // single loss as é.
    if (IsCombiningMark(c)) {  // an accent written apart from its letter
      losses_->push_back(LossKind::kFolded);
      return;
    }
    const std::string_view plain = FoldedLetters(c);
    if (plain.empty()) return NoCode();
    losses_->push_back(LossKind::kFolded);
    // A capital ligature before small letters is a capital and a small letter
    // (Æneas: Aeneas), so the word keeps a case the flags can show.
    const std::string_view next = FoldedLetters(Peek());
    // FoldedLetters has no entry for a-z, so an ASCII letter is tested directly and an accented
    // one through its plain form. At the end of the text neither test holds and the capitals stay.
    const char32_t peek = Peek();
    const bool small_follows =
        (peek >= 'a' && peek <= 'z') || (!next.empty() && next[0] >= 'a' && next[0] <= 'z');
    for (size_t i = 0; i < plain.size(); ++i) {
      char l = plain[i];
      if (i > 0 && small_follows && l >= 'A' && l <= 'Z') l = static_cast<char>(l - 'A' + 'a');
      Letter(l);
    }
  }

  // "..." is the ellipsis; "...." a period and the ellipsis (the reader
  // prints a period before trailing special marks); ".." a period and a
  // dropped one; longer runs drop the rest.
  void Dots() {
    const size_t n = RunOf('.');
    pos_ += n;
    if (n == 3) return MarkAtom(Mark::kEllipsis);
    MarkAtom(Mark::kPeriod);
    if (n >= 4) MarkAtom(Mark::kEllipsis);
    // However many dots are left over, they make one loss: six dots give a period, an ellipsis and
    // a single dropped mark.
    if (n == 2 || n > 4) losses_->push_back(LossKind::kDroppedMark);
  }

  // "--" is the dash; longer runs are a dash with the rest dropped.
  void Hyphens() {
    const size_t n = RunOf('-');
    pos_ += n;
    if (n == 1) return MarkAtom(Mark::kHyphen);
    MarkAtom(Mark::kDash);
    if (n > 2) losses_->push_back(LossKind::kDroppedMark);
  }

  // Digits, with the separators inside a number ("144,000", "3:16"), are one
  // place without a code.
  void Number() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      // A separator counts only with a digit after it, so in "3:16," the colon is swallowed and
      // the comma is left for Step to read as a mark.
      const bool separator = (c == ',' || c == '.' || c == ':') && pos_ + 1 < text_.size() &&
                             IsDigit(static_cast<unsigned char>(text_[pos_ + 1]));
      if (!IsDigit(static_cast<unsigned char>(c)) && !separator) break;
      ++pos_;
    }
    NoCode();
  }

  std::string_view text_;
  std::vector<LossKind>* losses_;  // borrowed from the caller
  std::vector<Atom> atoms_;
  size_t pos_ = 0;
  bool dropped_run_ = false;
};

}  // namespace

// Needs *pos below text.size(), as the first byte is read unchecked. The lead byte gives the
// length and the top bits, and each following byte adds six: for é, bytes C3 A9, c starts as 3 and
// becomes 3 * 64 + 0x29 = 0xE9.
char32_t NextCodePoint(std::string_view text, size_t* pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(*pos);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++*pos;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    ++*pos;
    return kReplacement;
  }
  // The sequence would run past the end. Only the lead byte is skipped, so its continuation bytes
  // come back as U+FFFD one by one in later calls.
  if (*pos + extra >= text.size()) {
    ++*pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char b = byte(*pos + i);
    // *pos has not moved yet, so skipping one byte leaves the byte that broke the sequence to be
    // decoded by itself: a letter after a stray lead byte is kept.
    if ((b & 0xC0) != 0x80) {
      ++*pos;
      return kReplacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  *pos += static_cast<size_t>(extra) + 1;
  return c;
}

bool IsSpaceCodePoint(char32_t c) {
  // The range stops at 0x200A because 0x200B has no width and counts as invisible, which does not
  // end a word.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0xA0 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsInvisibleCodePoint(char32_t c) {
  return c == 0xAD || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

std::vector<Atom> ReadAtoms(std::string_view text, std::vector<LossKind>* losses) {
  return AtomReader(text, losses).Run();
}

}  // namespace qv::build::internal
