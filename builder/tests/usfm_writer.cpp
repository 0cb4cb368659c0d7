/*
 * Turns a SourceBible into USFM text in one pass over its verses, in their order. A change of book
 * closes the current file and opens the next, a change of chapter writes \c with a heading, and
 * each verse text goes through Marked, which wraps words in markers and adds notes. The markup
 * leaves the words, spaces and punctuation of the verse as they were, so a reader that strips it
 * gets the same text back. Verses of one book must stand together in the input.
 */
#include "builder/tests/usfm_writer.h"

#include <cstdio>
#include <fstream>
#include <string_view>

#include "builder/books.h"
#include "builder/usfm_markers.h"

namespace qv::build::testing {
namespace {

// Bytes from 0x80 up count as word bytes so that a UTF-8 character is not cut by a marker. The
// cast is needed where char is signed and such bytes are negative.
bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// The verse text with its words tagged: "\w beginning|strong="H3"\w*,".
// Every third word is added text, every seventh a divine name, and a
// footnote follows the first word of every fourth verse; between words
// the text's own spaces stand as they are.
std::string Marked(std::string_view text, size_t verse_index) {
  std::string out;
  size_t word = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (!IsWordByte(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    // An apostrophe continues a word but does not start one: "Solomon's" is tagged whole, while an
    // opening quote is copied as it stands.
    size_t end = i;
    while (end < text.size() && (IsWordByte(text[end]) || text[end] == '\'')) ++end;
    const std::string_view w = text.substr(i, end - i);
    ++word;
    // Seven is tested before three, so word 21 becomes a divine name and not added text.
    if (word % 7 == 0) {
      out += "\\nd ";
      out += w;
      out += "\\nd*";
    } else if (word % 3 == 0) {
      // Inside \add the word marker takes the nested form \+w, since a plain \w would end the
      // \add.
      out += "\\add \\+w ";
      out += w;
      out += "|strong=\"H" + std::to_string(word) + "\"\\+w*\\add*";
    } else {
      out += "\\w ";
      out += w;
      out += "|strong=\"H" + std::to_string(word) + "\" x-morph=\"N\"\\w*";
    }
    // The note follows the word directly, before any space or comma, so removing it leaves the
    // spacing intact.
    if (word == 1 && verse_index % 4 == 0) {
      out += "\\f + \\fr 1:1 \\ft Or, \\fq ";
      out += w;
      out += "\\f*";
    }
    if (word == 2 && verse_index % 9 == 0) out += "\\x - \\xo 1:1 \\xt Gen 1:1\\x*";
    i = end;
  }
  return out;
}

}  // namespace

Status WriteUsfmBible(const SourceBible& bible, const std::string& dir) {
  std::ofstream file;
  std::string book;
  int chapter = 0;
  int file_number = 0;
  for (size_t i = 0; i < bible.verses.size(); ++i) {
    const SourceVerse& v = bible.verses[i];
    // These would be read as a marker, an attribute, a no-break space or a line break, so the
    // verse could not come back unchanged.
    if (v.text.find_first_of("\\|~") != std::string::npos ||
        v.text.find("//") != std::string::npos) {
      return Status::Error(StatusCode::kBadValue,
                           VerseReference(v.book, v.chapter, v.verse) + " holds USFM markup");
    }
    if (v.book != book) {
      const std::string_view code = usfm::BookCodeOfOsisId(v.book);
      const BookInfo* info = FindBook(v.book);
      if (code.empty() || info == nullptr) {
        return Status::Error(StatusCode::kBadValue, "no USFM code for " + v.book);
      }
      file.close();
      char name[32];
      // The code is a string_view, so its length is passed instead of relying on a terminating
      // zero.
      std::snprintf(name, sizeof name, "%02d-%.*s.usfm", ++file_number,
                    static_cast<int>(code.size()), code.data());
      file.open(dir + "/" + name, std::ios::binary);
      file << "\\id " << code << " Written for the reader's test\n\\usfm 3.0\n\\h "
           << info->long_name << "\n\\toc1 " << info->long_name << "\n\\mt1 " << info->long_name
           << "\n";
      book = v.book;
      // Without the reset, a book starting at chapter 1 after one that ended in chapter 1 would
      // get no \c.
      chapter = 0;
    }
    if (v.chapter != chapter) {
      chapter = v.chapter;
      file << "\\c " << chapter << "\n\\s1 Chapter " << chapter << "\n\\p\n";
    } else if (i % 5 == 0) {
      file << (i % 10 == 0 ? "\\q1\n" : "\\p\n");
    }
    if (v.dropped_text != 0) file << "\\d A title of the source.\n";
    file << "\\v " << v.verse << " " << Marked(v.text, i) << "\n";
  }
  file.close();
  if (!file) return Status::Error(StatusCode::kIoError, "cannot write into " + dir);
  return Status::Ok();
}

}  // namespace qv::build::testing
