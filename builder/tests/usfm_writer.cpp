#include "builder/tests/usfm_writer.h"

#include <cstdio>
#include <fstream>
#include <string_view>

#include "builder/books.h"

namespace qv::build::testing {
namespace {

// The USFM code of a book of the table, in the table's order.
std::string_view CodeOf(std::string_view osis) {
  static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
      {"Gen", "GEN"},   {"Exod", "EXO"},   {"Lev", "LEV"},    {"Num", "NUM"},    {"Deut", "DEU"},
      {"Josh", "JOS"},  {"Judg", "JDG"},   {"Ruth", "RUT"},   {"1Sam", "1SA"},   {"2Sam", "2SA"},
      {"1Kgs", "1KI"},  {"2Kgs", "2KI"},   {"1Chr", "1CH"},   {"2Chr", "2CH"},   {"Ezra", "EZR"},
      {"Neh", "NEH"},   {"Esth", "EST"},   {"Job", "JOB"},    {"Ps", "PSA"},     {"Prov", "PRO"},
      {"Eccl", "ECC"},  {"Song", "SNG"},   {"Isa", "ISA"},    {"Jer", "JER"},    {"Lam", "LAM"},
      {"Ezek", "EZK"},  {"Dan", "DAN"},    {"Hos", "HOS"},    {"Joel", "JOL"},   {"Amos", "AMO"},
      {"Obad", "OBA"},  {"Jonah", "JON"},  {"Mic", "MIC"},    {"Nah", "NAM"},    {"Hab", "HAB"},
      {"Zeph", "ZEP"},  {"Hag", "HAG"},    {"Zech", "ZEC"},   {"Mal", "MAL"},    {"Matt", "MAT"},
      {"Mark", "MRK"},  {"Luke", "LUK"},   {"John", "JHN"},   {"Acts", "ACT"},   {"Rom", "ROM"},
      {"1Cor", "1CO"},  {"2Cor", "2CO"},   {"Gal", "GAL"},    {"Eph", "EPH"},    {"Phil", "PHP"},
      {"Col", "COL"},   {"1Thess", "1TH"}, {"2Thess", "2TH"}, {"1Tim", "1TI"},   {"2Tim", "2TI"},
      {"Titus", "TIT"}, {"Phlm", "PHM"},   {"Heb", "HEB"},    {"Jas", "JAS"},    {"1Pet", "1PE"},
      {"2Pet", "2PE"},  {"1John", "1JN"},  {"2John", "2JN"},  {"3John", "3JN"},  {"Jude", "JUD"},
      {"Rev", "REV"},   {"Tob", "TOB"},    {"Jdt", "JDT"},    {"EsthGr", "ESG"}, {"Wis", "WIS"},
      {"Sir", "SIR"},   {"Bar", "BAR"},    {"EpJer", "LJE"},  {"PrAzar", "S3Y"}, {"Sus", "SUS"},
      {"Bel", "BEL"},   {"1Macc", "1MA"},  {"2Macc", "2MA"},  {"3Macc", "3MA"},  {"4Macc", "4MA"},
      {"1Esd", "1ES"},  {"2Esd", "2ES"},   {"PrMan", "MAN"},  {"AddPs", "PS2"},
  };
  for (const auto& [o, code] : kCodes) {
    if (o == osis) return code;
  }
  return {};
}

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
    size_t end = i;
    while (end < text.size() && (IsWordByte(text[end]) || text[end] == '\'')) ++end;
    const std::string_view w = text.substr(i, end - i);
    ++word;
    if (word % 7 == 0) {
      out += "\\nd ";
      out += w;
      out += "\\nd*";
    } else if (word % 3 == 0) {
      out += "\\add \\+w ";
      out += w;
      out += "|strong=\"H" + std::to_string(word) + "\"\\+w*\\add*";
    } else {
      out += "\\w ";
      out += w;
      out += "|strong=\"H" + std::to_string(word) + "\" x-morph=\"N\"\\w*";
    }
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
    if (v.text.find_first_of("\\|~") != std::string::npos ||
        v.text.find("//") != std::string::npos) {
      return Status::Error(StatusCode::kBadValue,
                           VerseReference(v.book, v.chapter, v.verse) + " holds USFM markup");
    }
    if (v.book != book) {
      const std::string_view code = CodeOf(v.book);
      const BookInfo* info = FindBook(v.book);
      if (code.empty() || info == nullptr) {
        return Status::Error(StatusCode::kBadValue, "no USFM code for " + v.book);
      }
      file.close();
      char name[32];
      std::snprintf(name, sizeof name, "%02d-%.*s.usfm", ++file_number,
                    static_cast<int>(code.size()), code.data());
      file.open(dir + "/" + name, std::ios::binary);
      file << "\\id " << code << " Written for the reader's test\n\\usfm 3.0\n\\h "
           << info->long_name << "\n\\toc1 " << info->long_name << "\n\\mt1 " << info->long_name
           << "\n";
      book = v.book;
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
