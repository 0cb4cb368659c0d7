// The tokenizer's first step: UTF-8 text to a sequence of atoms (a letter, a
// space, a mark), with folding and dropping already decided and reported.
// Internal to the tokenizer; tests reach it only through TokenizeVerse.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "builder/tokenizer.h"

namespace qv::build::internal {

enum class Mark : std::uint8_t {
  kPeriod,
  kComma,
  kSemicolon,
  kColon,
  kQuestion,
  kExclamation,
  kHyphen,
  kDash,
  kEllipsis,
  kOpenDouble,   // “ and folded relatives
  kCloseDouble,  // ”
  kAsciiDouble,  // " : opening or closing by position
  kOpenSingle,   // ‘
  kCloseSingle,  // ’ : a closing quote, or an apostrophe between letters
  kAsciiSingle,  // ' : as ’, or an opening quote before a word
  kOpenBracket,  // [ and, without a code of their own, ( {
  kCloseBracket,
  kOpenAngle,
  kCloseAngle,
};

struct Atom {
  enum class Kind : std::uint8_t { kLetter, kSpace, kMark };
  Kind kind;
  char letter;  // A-Z or a-z for kLetter
  Mark mark;    // for kMark
};

// Every character becomes zero or more atoms; characters that are folded
// (é to e, æ to ae, curly quotes, dashes) or dropped (digits, symbols, the
// paragraph sign) add their loss to `losses`. Invisible format characters
// (zero-width space, soft hyphen, byte order mark) vanish without a loss;
// Unicode space characters are spaces.
std::vector<Atom> ReadAtoms(std::string_view text, std::vector<LossKind>* losses);

// True for the characters ReadAtoms treats as white space or as invisible;
// the fidelity comparison normalises the same set.
bool IsSpaceCodePoint(char32_t c);
bool IsInvisibleCodePoint(char32_t c);

// Decodes the code point at text[*pos] and advances; an invalid byte is
// returned as U+FFFD and skipped alone.
char32_t NextCodePoint(std::string_view text, size_t* pos);

}  // namespace qv::build::internal
