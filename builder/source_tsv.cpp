// Tab-separated Bible reader; the format is docs/tsv-format.md. The reader
// refuses rather than guesses: every fault names the file and line.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "builder/books.h"
#include "builder/source.h"
#include "platform/core/pm_dos.h"

namespace qv::build {
namespace {

// ParseField takes these limits as inclusive: chapter 255 passes and 256 is out of range. Both fit
// an int, which the narrowing casts in ParseLine rely on.
constexpr long kMaxChapter = 255;
constexpr long kMaxVerse = 65535;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// 65536 bytes for each DosRead; this is only the step size, since ReadSourceFile appends chunk
// after chunk.
constexpr size_t kReadChunk = 1 << 16;

// Only these six ASCII characters count. The bytes of a multi-byte UTF-8 character are all 0x80 or
// above, so they never match and NormalizeSpace cannot cut a character in two.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Strips the plain space alone and returns a view into the caller's storage, so the result lives
// no longer than the line it came from.
std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms,
// surrogates or values above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    // The smallest value that needs a sequence of this length; anything below it is an overlong
    // form.
    char32_t min;
    char32_t v;
    if (b0 < 0x80) {
      ++i;
      continue;
    } else if ((b0 & 0xE0) == 0xC0) {
      len = 2, min = 0x80, v = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3, min = 0x800, v = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4, min = 0x10000, v = b0 & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused here, before the loop below could read
    // past it.
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      v = (v << 6) | (b & 0x3F);
    }
    // For example, the bytes C0 AF decode to 0x2F, which is below the two-byte minimum of 0x80, so
    // they are refused as overlong.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Decimal digits only; the value saturates above `limit` so that a long
// digit string reads as out of range, not as a wrapped number.
bool ParseNumber(std::string_view field, long limit, long* value) {
  if (field.empty()) return false;
  long v = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return false;
    // Once v has passed the limit it stops growing, but the remaining characters are still
    // checked. With limit 255, "99999" goes 9, 99, 999 and stays at 999; "9999x" is still not a
    // number.
    if (v <= limit) v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

// Reads one text, line by line, and gathers verses in bible_ while the last_ fields and
// first_line_ remember the position for CheckOrder. An object serves one Parse call: the order
// state is not reset and bible_ is moved out at the end.
class TsvParser {
 public:
  explicit TsvParser(std::string_view file_label) : label_(file_label) {}

  // Stops at the first faulty line. *out is assigned only after the whole text has passed, so a
  // failed parse leaves the caller's object as it was.
  Status Parse(std::string_view text, SourceBible* out) {
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
    size_t line_number = 0;
    while (!text.empty()) {
      ++line_number;
      const size_t newline = text.find('\n');
      std::string_view line = text.substr(0, newline);
      // The last line may lack a newline: find then gives npos, the line takes the rest, and the
      // whole remainder is removed so that the loop ends.
      text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (Status s = ParseLine(line, line_number); !s.ok()) return s;
    }
    // Also reached when the input holds only comments, blank lines or verse lines without text.
    if (bible_.verses.empty()) {
      return Status::Error(StatusCode::kBadValue, std::string(label_) + ": no verses");
    }
    *out = std::move(bible_);
    return Status::Ok();
  }

 private:
  Status Fail(StatusCode code, size_t line, std::string_view message) const {
    std::ostringstream s;
    s << label_ << ':' << line << ": " << message;
    return Status::Error(code, s.str());
  }

  Status ParseLine(std::string_view line, size_t line_number) {
    size_t first = 0;
    while (first < line.size() && IsSpace(line[first])) ++first;
    // Leading whitespace is skipped first, so an indented # still starts a comment and a line of
    // tabs alone is blank rather than a wrong field count.
    if (first == line.size() || line[first] == '#') return Status::Ok();

    std::string_view fields[4];
    size_t count = 0;
    // Only the first four fields are stored, but counting goes on so that the message gives the
    // true number. A tab inside the verse text makes a fifth field and the line is refused.
    for (std::string_view rest = line;;) {
      const size_t tab = rest.find('\t');
      if (count < 4) fields[count] = rest.substr(0, tab);
      ++count;
      if (tab == std::string_view::npos) break;
      rest.remove_prefix(tab + 1);
    }
    if (count != 4) {
      return Fail(StatusCode::kBadValue, line_number,
                  "expected 4 tab-separated fields (book, chapter, verse, text), found " +
                      std::to_string(count));
    }
    const std::string_view book_id = TrimSpaces(fields[0]);
    const BookInfo* book = FindBook(book_id);
    if (book == nullptr) {
      return Fail(StatusCode::kBadValue, line_number,
                  "unknown book id \"" + std::string(book_id) + "\"");
    }
    long chapter = 0;
    long verse = 0;
    if (Status s = ParseField("chapter", TrimSpaces(fields[1]), kMaxChapter, line_number, &chapter);
        !s.ok()) {
      return s;
    }
    if (Status s = ParseField("verse", TrimSpaces(fields[2]), kMaxVerse, line_number, &verse);
        !s.ok()) {
      return s;
    }
    // Before any work on the text: a huge line costs nothing more.
    if (const std::string fault = VerseTextSizeFault(fields[3].size()); !fault.empty()) {
      return Fail(StatusCode::kTooLarge, line_number, fault);
    }
    if (!IsValidUtf8(fields[3])) {
      return Fail(StatusCode::kBadValue, line_number, "text is not valid UTF-8");
    }
    if (Status s = CheckOrder(*book, chapter, verse, line_number); !s.ok()) return s;

    std::string text = NormalizeSpace(fields[3]);
    // A verse line with no text holds its place in the order but adds no verse.
    if (!text.empty()) {
      bible_.verses.push_back(SourceVerse{book->osis, static_cast<int>(chapter),
                                          static_cast<int>(verse), std::move(text)});
    }
    return Status::Ok();
  }

  Status ParseField(std::string_view what, std::string_view field, long limit, size_t line_number,
                    long* value) const {
    if (!ParseNumber(field, limit, value)) {
      return Fail(StatusCode::kBadValue, line_number,
                  std::string(what) + " \"" + std::string(field) + "\" is not a number");
    }
    // Catches zero and the saturated values of ParseNumber. The message quotes the field as
    // written, because the value may no longer equal it.
    if (*value < 1 || *value > limit) {
      return Fail(
          StatusCode::kOutOfRange, line_number,
          std::string(what) + " " + std::string(field) + " is outside 1.." + std::to_string(limit));
    }
    return Status::Ok();
  }

  // Within a book (chapter, verse) strictly ascends; a book's lines are
  // contiguous.
  Status CheckOrder(const BookInfo& book, long chapter, long verse, size_t line_number) {
    // Books are compared by address, so FindBook must return the same table entry for the same id.
    // A new book starts without comparing chapter and verse with the previous one.
    if (&book != last_book_) {
      if (const auto it = first_line_.find(book.osis); it != first_line_.end()) {
        // An entry in first_line_ means an earlier line was accepted, so last_book_ is not null
        // here.
        return Fail(StatusCode::kOutOfOrder, line_number,
                    "book " + book.osis + " appears again after " + last_book_->osis +
                        " (its verses began at line " + std::to_string(it->second) + ")");
      }
      first_line_.emplace(book.osis, line_number);
    } else if (chapter == last_chapter_ && verse == last_verse_) {
      // Only an immediate repeat arrives here; 1:2, 1:3, 1:2 is reported as a verse going
      // backwards. Gaps are accepted, such as 1:1 followed by 1:5.
      return Fail(StatusCode::kOutOfOrder, line_number,
                  "duplicate verse " + Ref(book, chapter, verse) + " (also at line " +
                      std::to_string(last_line_) + ")");
    } else if (chapter < last_chapter_) {
      return Fail(StatusCode::kOutOfOrder, line_number,
                  "chapter goes backwards: " + Ref(book, chapter, verse) + " after " +
                      Ref(book, last_chapter_, last_verse_));
    } else if (chapter == last_chapter_ && verse < last_verse_) {
      return Fail(StatusCode::kOutOfOrder, line_number,
                  "verse goes backwards: " + Ref(book, chapter, verse) + " after " +
                      Ref(book, last_chapter_, last_verse_));
    }
    // Reached only by an accepted line, including one whose text turns out empty, so such a line
    // counts for the next comparison.
    last_book_ = &book;
    last_chapter_ = chapter;
    last_verse_ = verse;
    last_line_ = line_number;
    return Status::Ok();
  }

  static std::string Ref(const BookInfo& book, long chapter, long verse) {
    return book.osis + " " + std::to_string(chapter) + ":" + std::to_string(verse);
  }

  // Borrowed: the label's characters must outlive the parser.
  std::string_view label_;
  SourceBible bible_;
  const BookInfo* last_book_ = nullptr;  // borrowed from the static book table
  long last_chapter_ = 0;
  long last_verse_ = 0;
  size_t last_line_ = 0;
  std::map<std::string, size_t> first_line_;  // book id → line of its first verse
};

}  // namespace

// A run of whitespace is only remembered, then written as one space before the next other byte.
// Leading and trailing runs therefore vanish: " a \t b " becomes "a b", and whitespace alone
// becomes an empty string.
std::string NormalizeSpace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool pending_space = false;
  for (const char c : text) {
    if (IsSpace(c)) {
      pending_space = true;
      continue;
    }
    if (pending_space && !out.empty()) out.push_back(' ');
    pending_space = false;
    out.push_back(c);
  }
  return out;
}

// Each call uses a new parser, so no order state carries over from one text to another.
Status ReadTsvFromString(std::string_view text, std::string_view file_label, SourceBible* out) {
  return TsvParser(file_label).Parse(text, out);
}

// An empty result means the size is accepted; the limit itself still passes.
std::string VerseTextSizeFault(size_t bytes) {
  if (bytes <= kMaxVerseTextBytes) return {};
  return "the verse text has " + std::to_string(bytes) + " bytes; a verse may have at most " +
         std::to_string(kMaxVerseTextBytes);
}

// Replaces *contents with the whole file. A failed open leaves it untouched, while a failed read
// leaves the bytes read so far, so use it only when the status is ok.
Status ReadSourceFile(const std::string& path, std::string* contents) {
  HFILE hf = 0;
  ULONG action = 0;
  APIRET rc = DosOpen(path.c_str(), &hf, &action, 0, FILE_NORMAL,
                      OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                      OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr);
  if (rc != NO_ERROR) {
    return Status::Error(StatusCode::kIoError,
                         path + ": cannot open: " + pm::FileErrorText(path.c_str(), rc));
  }
  contents->clear();
  std::vector<char> buffer(kReadChunk);
  for (;;) {
    ULONG got = 0;
    rc = DosRead(hf, buffer.data(), static_cast<ULONG>(buffer.size()), &got);
    // Zero bytes without an error is the end of the file. Either way the loop falls through to
    // DosClose, and rc is kept to tell the two apart afterwards.
    if (rc != NO_ERROR || got == 0) break;
    contents->append(buffer.data(), got);
  }
  (void)DosClose(hf);
  if (rc != NO_ERROR) {
    return Status::Error(StatusCode::kIoError,
                         path + ": cannot read: " + pm::FileErrorText(path.c_str(), rc));
  }
  return Status::Ok();
}

// The path doubles as the label, so parse faults begin with it. *out changes only on success.
Status ReadTsv(const std::string& path, SourceBible* out) {
  std::string contents;
  if (Status s = ReadSourceFile(path, &contents); !s.ok()) return s;
  return ReadTsvFromString(contents, path, out);
}

}  // namespace qv::build
