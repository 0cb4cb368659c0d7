/*
 * Answers the dialog's questions about a source before anything is built: its format, a proposed
 * abbreviation, and whether files already in the directory stand in the way. ClashOf gets its list
 * from FilesOfAbbreviation, and both compare names through Upper, so a difference in case does not
 * hide a clash. The functions keep no state between calls, and ProposeAbbreviation does not look
 * for clashes: its result still has to go through ClashOf.
 */
#include "config/addtrans_rules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "config/addtrans_job.h"
#include "textstore/codec.h"
#include "textstore/encoder.h"

namespace qv::addtrans {
namespace {

constexpr size_t kMaxAbbreviation = 9;
constexpr size_t kSniffBytes = 512;
constexpr const char* kFallbackAbbreviation = "NEW";

std::string Lower(std::string s) {
  // The cast matters: a negative char passed to tolower is undefined behaviour.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string FileStart(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kSniffBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than kSniffBytes fails the read, yet gcount still tells what came; a file that
  // did not open gives 0 and so an empty string.
  head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  // A byte order mark and leading white space say nothing.
  if (head.rfind("\xEF\xBB\xBF", 0) == 0) head.erase(0, 3);
  const size_t first = head.find_first_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : head.substr(first);
}

// The name a source is known by on the disk or in the library.
std::string NameOf(const build::SourceChoice& choice) {
  const std::filesystem::path p(choice.location);
  if (choice.kind == build::SourceKind::kSword) return choice.location;
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) {
    // A path ending in '/' has no filename: "bibles/web/" takes its parent path "bibles/web" and
    // so gives "web". A folder's name keeps its dots, where a file's loses its extension.
    return (p.has_filename() ? p : p.parent_path()).filename().string();
  }
  return p.stem().string();
}

// The name of the installed translation whose record is `cnf`, or "".
std::string RecordName(const std::filesystem::path& cnf) {
  std::ifstream in(cnf, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  TRANSLATION tr{};
  if (!DecodeTranslation(bytes, &tr).ok()) return {};
  // A name filling the whole array has no terminator, so the length is bounded by the array.
  return std::string(tr.szName, strnlen(tr.szName, sizeof tr.szName));
}

}  // namespace

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::optional<build::SourceKind> KindOfFile(const std::string& path) {
  const std::string ext = Lower(std::filesystem::path(path).extension().string());
  // A known extension decides without opening the file: a .txt that begins with "<?xml" is still
  // tab-separated.
  if (ext == ".xml" || ext == ".osis") return build::SourceKind::kOsis;
  if (ext == ".usfm" || ext == ".sfm") return build::SourceKind::kUsfm;
  if (ext == ".tsv" || ext == ".txt") return build::SourceKind::kTsv;
  const std::string head = FileStart(path);
  if (head.rfind("<?xml", 0) == 0 || head.rfind("<osis", 0) == 0) return build::SourceKind::kOsis;
  // The space is part of the match, so "\id GEN" is taken and "\ide" is not.
  if (head.rfind("\\id ", 0) == 0) return build::SourceKind::kUsfm;
  return std::nullopt;
}

const char* KindName(build::SourceKind kind) {
  switch (kind) {
    case build::SourceKind::kSword:
      return "SWORD";
    case build::SourceKind::kTsv:
      return "tab-separated";
    case build::SourceKind::kOsis:
      return "OSIS";
    case build::SourceKind::kUsfm:
      return "USFM";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

std::string ProposeAbbreviation(const build::SourceBible& source,
                                const build::SourceChoice& choice) {
  // The source's own abbreviation is returned as written, not capitalised.
  if (!source.abbrev.empty() && CheckAbbreviation(source.abbrev).ok()) return source.abbrev;
  std::string letters;
  // "engKJV2006eb" stops after nine characters at "engKJV200" and becomes "ENGKJV200"; other
  // characters are skipped without counting.
  for (const char c : NameOf(choice)) {
    if (std::isalnum(static_cast<unsigned char>(c)) && letters.size() < kMaxAbbreviation) {
      letters.push_back(c);
    }
  }
  letters = Upper(letters);
  // The fallback also covers letters that CheckAbbreviation refuses.
  if (letters.empty() || !CheckAbbreviation(letters).ok()) return kFallbackAbbreviation;
  return letters;
}

std::string ClashOf(const std::string& dir, const std::string& abbreviation) {
  const std::vector<std::string> there = FilesOfAbbreviation(dir, abbreviation);
  if (there.empty()) return {};
  const std::string prefix = TranslationPrefix(abbreviation);
  const std::string cnf = Upper(prefix + ".CNF");
  // Only the exact .CNF name counts as an installed record; a working copy with the writer's
  // suffix falls through to the general message below.
  const auto record = std::find_if(there.begin(), there.end(),
                                   [&cnf](const std::string& name) { return Upper(name) == cnf; });
  if (record != there.end()) {
    // Opened under the directory's own spelling, since the file system may tell case apart.
    // Without a readable name the message gives just the record's file name.
    const std::string name = RecordName(std::filesystem::path(dir) / *record);
    return "The abbreviation \"" + abbreviation + "\" begins with " + prefix +
           ", the prefix of the installed translation " +
           (name.empty() ? std::string() : "\"" + name + "\" ") + "(" + *record +
           "). Each translation needs a prefix of its own: choose another abbreviation.";
  }
  return "Files of a translation \"" + abbreviation + "\" are already in the directory (" +
         there.front() + "). Choose another abbreviation.";
}

std::string ModuleLine(const build::InstalledBible& bible) {
  char line[512];
  // The widths are minimums: a module name over 14 characters shifts the columns and is not cut.
  // The text stops at 511 characters, but the "prepared as" note is added afterwards and stays
  // whole.
  std::snprintf(line, sizeof line, "%-14s %-4s %s", bible.module.c_str(),
                bible.language.empty() ? "-" : bible.language.c_str(), bible.description.c_str());
  std::string out = line;
  if (!bible.prepared_as.empty()) out += "  (prepared as " + bible.prepared_as + ")";
  return out;
}

std::string FileLine(const std::string& path, build::SourceKind kind) {
  return "File: " + std::filesystem::path(path).filename().string() + " (" + KindName(kind) + ")";
}

}  // namespace qv::addtrans
