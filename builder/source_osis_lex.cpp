// Lexical layer of the OSIS cleaner; contracts in source_osis_lex.h.
#include "builder/source_osis_lex.h"

#include <array>
#include <utility>

namespace qv::build::osis {
namespace {

bool IsAsciiAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
// Colon and dot count as name characters, so a prefixed name such as osis:w is read in one run;
// ScanTag then cuts the prefix off, while Attribute compares the name whole.
bool IsNameChar(char c) {
  return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '_' || c == '-' || c == '.' || c == ':';
}

// How a character behaves next to a word boundary implied by markup.
enum class CharClass {
  kWord,     // letters, digits, anything not listed: needs a space on both sides
  kOpening,  // opening brackets and quotes: a space before, none after
  kClosing,  // sentence punctuation, closing brackets and quotes: a space after, none before
  kJoining,  // hyphens, dashes, slash, ASCII quotes: never a space added on either side
};

// The three lists share no character, so the order of the tests does not matter. Whitespace is in
// none of them and comes back as kWord, so BoundaryNeedsSpace(' ', 'a') is true: whether a space
// already stands at the boundary is not looked at here.
CharClass Classify(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{\u201C\u2018\u00AB\u2039\u00BF\u00A1";
  static constexpr std::u32string_view kClosing = U",.;:!?)]}\u201D\u2019\u00BB\u203A\u2026";
  static constexpr std::u32string_view kJoining = U"-/\"'\u2010\u2011\u2012\u2013\u2014\u2015";
  if (kOpening.find(c) != std::u32string_view::npos) return CharClass::kOpening;
  if (kClosing.find(c) != std::u32string_view::npos) return CharClass::kClosing;
  if (kJoining.find(c) != std::u32string_view::npos) return CharClass::kJoining;
  return CharClass::kWord;
}

}  // namespace

bool IsAsciiSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool BoundaryNeedsSpace(char32_t before, char32_t after) {
  const CharClass b = Classify(before);
  const CharClass a = Classify(after);
  // A comma before a word gives kClosing and kWord, so a space; a word before a comma, or an
  // opening bracket before a word, gives none.
  return (b == CharClass::kWord || b == CharClass::kClosing) &&
         (a == CharClass::kWord || a == CharClass::kOpening);
}

// Reads text[i] unchecked, so i must be below text.size().
size_t DecodeUtf8(std::string_view text, size_t i, char32_t* cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  // The lead byte's top bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A
  // continuation byte (10...) in lead position matches none and gives 0.
  size_t len = b0 < 0x80           ? 1
               : (b0 >> 5) == 0x6  ? 2
               : (b0 >> 4) == 0xE  ? 3
               : (b0 >> 3) == 0x1E ? 4
                                   : 0;
  // Testing the end here is what lets the loop below read text[i + k] without a check of its own.
  if (len == 0 || i + len > text.size()) {
    *cp = 0xFFFD;
    return 1;
  }
  char32_t v = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      *cp = 0xFFFD;
      // One byte is consumed, not k, so the byte that broke the sequence is decoded afresh by the
      // next call: in E2 41 the 'A' survives.
      return 1;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0xC0 | 0x29, which is
    // U+00E9.
    v = (v << 6) | (b & 0x3F);
  }
  *cp = v;
  return len;
}

void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+201C, for example, becomes E2 80 9C: its top four bits, then two groups of six.
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

size_t DecodeEntity(std::string_view text, size_t i, char32_t* cp) {
  const size_t semi = text.find(';', i + 1);
  // At most 11 characters may stand between '&' and ';', so a loose '&' does not pair with a
  // semicolon far on in the sentence.
  if (semi == std::string_view::npos || semi - i > 12) return 0;
  const std::string_view name = text.substr(i + 1, semi - i - 1);
  static constexpr std::array<std::pair<std::string_view, char32_t>, 5> kNamed = {
      {{"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}}};
  for (const auto& [n, c] : kNamed) {
    if (name == n) {
      *cp = c;
      // The length covers both '&' and ';': for &amp; semi - i is 4 and the result 5.
      return semi - i + 1;
    }
  }
  // Two characters are the least a numeric form can have, and the size test also guards name[1]
  // below.
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return 0;
  char32_t v = 0;
  for (char d : digits) {
    int digit;
    if (IsAsciiDigit(d)) {
      digit = d - '0';
    } else if (hex && ((d >= 'a' && d <= 'f') || (d >= 'A' && d <= 'F'))) {
      // Setting bit 0x20 turns A-F into a-f, so 'B' and 'b' both give 11.
      digit = (d | 0x20) - 'a' + 10;
    } else {
      return 0;
    }
    v = v * (hex ? 16 : 10) + digit;
    // Checked after each digit, not once at the end, so v cannot overflow however many digits
    // follow: at most 0x10FFFF goes into the next multiplication.
    if (v > 0x10FFFF) return 0;
  }
  // Zero and the surrogate range are not characters. As with the other failures, *cp is left
  // unwritten.
  if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return semi - i + 1;
}

UsfmCode ScanUsfmCode(std::string_view text, size_t i) {
  UsfmCode code;
  size_t k = i + 1;
  // The '+' counts in the length but not in the name: \+nd* gives name "nd", closing true and
  // length 5.
  if (k < text.size() && text[k] == '+') ++k;
  if (k >= text.size() || !IsAsciiAlpha(text[k])) return code;
  const size_t name_start = k;
  while (k < text.size() && (IsAsciiAlpha(text[k]) || IsAsciiDigit(text[k]))) ++k;
  code.name = text.substr(name_start, k - name_start);
  if (k < text.size() && text[k] == '*') {
    code.closing = true;
    ++k;
  } else if (k < text.size() && text[k] == ' ') {
    // Just one space is taken, and none after a closing code, where it belongs to the text: in
    // "\nd LORD\nd* said" the first code is 4 long and the space before "said" stays.
    ++k;
  }
  code.length = k - i;
  return code;
}

size_t ScanTag(std::string_view text, size_t i, Tag* tag) {
  *tag = Tag{};
  size_t k = i + 1;
  if (k < text.size() && (text[k] == '!' || text[k] == '?')) {
    // A comment runs to its "-->", so a '>' inside it does not end it early; other declarations
    // and processing instructions end at the first '>'.
    const std::string_view close = text.substr(k, 3) == "!--" ? "-->" : ">";
    const size_t e = text.find(close, k);
    if (e == std::string_view::npos) return 0;
    tag->markup = false;
    return e + close.size() - i;
  }
  if (k < text.size() && text[k] == '/') {
    tag->end = true;
    ++k;
  }
  const size_t name_start = k;
  // A name must start with a letter or underscore right after '<' or '</', so "< 5" and "<3"
  // return 0.
  if (k >= text.size() || !(IsAsciiAlpha(text[k]) || text[k] == '_')) return 0;
  while (k < text.size() && IsNameChar(text[k])) ++k;
  std::string_view name = text.substr(name_start, k - name_start);
  if (const size_t colon = name.rfind(':'); colon != std::string_view::npos) {
    name.remove_prefix(colon + 1);
  }
  const size_t attrs_start = k;
  char quote = 0;
  // Looks for the closing '>' outside quotes. A quote of the other kind inside a value is plain
  // text, and a quote left open runs to the end of the entry, which makes the result 0.
  for (; k < text.size(); ++k) {
    const char c = text[k];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      break;
    }
  }
  if (k >= text.size()) return 0;
  tag->name = name;
  tag->attrs = text.substr(attrs_start, k - attrs_start);
  // In <lb/> the name stops before the slash, so attrs is first "/"; cutting it leaves attrs empty
  // and marks the tag as empty.
  if (!tag->attrs.empty() && tag->attrs.back() == '/') {
    tag->empty = true;
    tag->attrs.remove_suffix(1);
  }
  return k + 1 - i;
}

// Walks the name="value" pairs from the left and jumps over each value whole, so text inside a
// value that looks like an attribute is not matched. The first match wins.
std::string_view Attribute(std::string_view attrs, std::string_view key) {
  size_t k = 0;
  while (k < attrs.size()) {
    while (k < attrs.size() && !IsNameChar(attrs[k])) ++k;
    const size_t name_start = k;
    while (k < attrs.size() && IsNameChar(attrs[k])) ++k;
    const std::string_view name = attrs.substr(name_start, k - name_start);
    while (k < attrs.size() && IsAsciiSpace(static_cast<unsigned char>(attrs[k]))) ++k;
    // A name without '=' has no value to skip; k already stands past it, so the loop goes on from
    // there.
    if (k >= attrs.size() || attrs[k] != '=') continue;
    ++k;
    while (k < attrs.size() && IsAsciiSpace(static_cast<unsigned char>(attrs[k]))) ++k;
    // An unquoted value is not accepted; the next round reads it as if it were a name.
    if (k >= attrs.size() || (attrs[k] != '"' && attrs[k] != '\'')) continue;
    const char quote = attrs[k++];
    const size_t value_end = attrs.find(quote, k);
    if (value_end == std::string_view::npos) return {};
    if (name == key) return attrs.substr(k, value_end - k);
    k = value_end + 1;
  }
  return {};
}

}  // namespace qv::build::osis
