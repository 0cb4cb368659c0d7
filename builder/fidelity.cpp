/*
 * Measures how faithfully the reader returns the source, leaving aside differences that are mere
 * layout. Both texts pass through NormalizeSpaces, the reader's after its line breaks are cut out;
 * the source's was normalised during compilation. MeasureFidelity tries an exact match, then one
 * against the folded source, and separately collects differing verses for which no loss was
 * recorded.
 */
#include "builder/fidelity.h"

#include "builder/tokenizer_chars.h"

namespace qv::build {
namespace {

constexpr std::string_view kReaderLineBreak = "\r\n          ";
constexpr size_t kFirstUnexplained = 5;

// Encodes one code point in one to four bytes: U+00E9 becomes C3 A9, its top bits 3 going into the
// first byte and its low six bits, 29 hex, into the second.
void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    *out += static_cast<char>(c);
  } else if (c < 0x800) {
    *out += static_cast<char>(0xC0 | (c >> 6));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out += static_cast<char>(0xE0 | (c >> 12));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (c >> 18));
    *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Collapses white space (the same set the tokenizer treats as space) and
// removes invisible format characters.
std::string NormalizeSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A run of spaces is only noted here and written when a visible character follows, so trailing
  // space vanishes. Leading space is never noted, because `out` is still empty.
  bool pending_space = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const char b = text[pos];
    // Both tests are needed because char may be signed or unsigned: bytes from 0x80 up fail the
    // first when signed and the second when unsigned.
    if (b > ' ' && static_cast<unsigned char>(b) < 0x80) {  // the common case: plain ASCII
      if (pending_space) out += ' ';
      pending_space = false;
      out += b;
      ++pos;
      continue;
    }
    const size_t start = pos;
    const char32_t c = internal::NextCodePoint(text, &pos);
    // Leaves pending_space alone, so spaces on both sides of an invisible character still collapse
    // into one.
    if (internal::IsInvisibleCodePoint(c)) continue;
    if (internal::IsSpaceCodePoint(c)) {
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out += ' ';
    pending_space = false;
    out.append(text.substr(start, pos - start));
  }
  return out;
}

}  // namespace

std::string NormalizeSourceText(std::string_view text) {
  return NormalizeSpaces(text);
}

// Cuts each line break out whole and puts nothing in its place: "a ", break, "b" gives "a b", but
// without the space before the break it would give "ab". A carriage return outside that exact
// sequence stays for NormalizeSpaces.
std::string NormalizeReaderText(std::string_view text) {
  if (text.find('\r') == std::string_view::npos) return NormalizeSpaces(text);
  std::string joined;
  joined.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t br = text.find(kReaderLineBreak, pos);
    if (br == std::string_view::npos) {
      joined.append(text.substr(pos));
      break;
    }
    joined.append(text.substr(pos, br - pos));
    pos = br + kReaderLineBreak.size();
  }
  return NormalizeSpaces(joined);
}

std::string FoldTypography(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = internal::NextCodePoint(text, &pos);
    switch (c) {
      case 0x201C:
      case 0x201D:
      case 0x201E:
      case 0x201F:
      case 0xAB:
      case 0xBB:
        out += '"';
        break;
      case 0x2018:
      case 0x2019:
      case 0x201B:
      case 0x02BC:
      case 0x2039:
      case 0x203A:
        out += '\'';
        break;
      case 0x2012:
      case 0x2013:
      case 0x2014:
      case 0x2015:
        out += "--";
        break;
      case 0x2010:
      case 0x2011:
      case 0x2212:
        out += '-';
        break;
      case 0x2026:
        out += "...";
        break;
      default:
        AppendUtf8(c, &out);
    }
  }
  return out;
}

Status MeasureFidelity(const ReaderSession& session, const CompiledTranslation& c, Fidelity* out) {
  const size_t verses = c.source_texts.size();
  // The loop indexes the compiled vectors by the reader's verse numbers, so the counts must agree
  // first.
  if (session.last_verse() != verses) {
    return Status::Error(StatusCode::kBadValue,
                         "the files hold " + std::to_string(session.last_verse()) +
                             " verses, the source " + std::to_string(verses));
  }
  Fidelity f;
  f.verses = verses;
  std::string text;
  for (size_t i = 0; i < verses; ++i) {
    // Reader verses count from 1. The cast fits because CompileTranslation refuses more than
    // kMaxVerses verses.
    const USHORT v = static_cast<USHORT>(i + 1);
    if (!session.WholeVerseText(v, &text)) {
      return Status::Error(StatusCode::kIoError,
                           "the reader cannot read verse " + c.references[i] + " back");
    }
    const std::string reader = NormalizeReaderText(text);
    const std::string& source = c.source_texts[i];
    if (reader == source) {
      ++f.exact;
      // An exact match counts as folded too, so `folded` is never below `exact`.
      ++f.folded;
      continue;
    }
    // Only the source is folded, since the format holds just the ASCII forms.
    if (reader == FoldTypography(source)) ++f.folded;
    // Checked even when the folded texts agree: a typographic difference with no recorded loss is
    // still unexplained.
    if (!c.has_loss[i]) {
      ++f.unexplained;
      if (f.first_unexplained.size() < kFirstUnexplained) {
        f.first_unexplained.push_back(Mismatch{c.references[i], source, reader});
      }
    }
  }
  *out = std::move(f);
  return Status::Ok();
}

}  // namespace qv::build
