/*
 * Matches installed modules with the translations already prepared in a directory, and prints the
 * modules in aligned columns. FindPreparedBibles fills prepared_as from the directory's records,
 * and WriteBibleList only prints that field, so the search has to run before a listing with
 * `with_dir`.
 */
#include "builder/module_list.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "textstore/codec.h"
#include "textstore/records.h"

namespace qv::build {
namespace {

struct Prepared {
  std::string abbreviation;
  std::string name;
};

// The translation records of `dir`: every readable *.CNF.
std::vector<Prepared> ReadRecords(const std::string& dir) {
  std::vector<Prepared> out;
  std::error_code ec;
  // A directory that cannot be opened gives an empty list, and an error on the way ends the list
  // early; neither is reported.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // The comparison is case-sensitive: "KJV.cnf" is passed over.
    if (it->path().extension() != ".CNF") continue;
    std::ifstream in(it->path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    TRANSLATION t{};
    if (!DecodeTranslation(Bytes(bytes.data(), bytes.size()), &t).ok()) continue;
    // strnlen stops at the field's size, so a name that fills its field without a terminating zero
    // is still read within bounds.
    out.push_back(
        Prepared{std::string(t.szAbbreviation, strnlen(t.szAbbreviation, sizeof t.szAbbreviation)),
                 std::string(t.szName, strnlen(t.szName, sizeof t.szName))});
  }
  return out;
}

std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

void FindPreparedBibles(const std::string& dir, std::vector<InstalledBible>* bibles) {
  const std::vector<Prepared> records = ReadRecords(dir);
  for (InstalledBible& b : *bibles) {
    // Clears the answer of an earlier search, perhaps of another directory.
    b.prepared_as.clear();
    auto it = std::find_if(records.begin(), records.end(),
                           [&b](const Prepared& p) { return p.abbreviation == b.abbreviation; });
    // Names are tried only after all records failed by abbreviation, so an abbreviation match wins
    // wherever it stands in the directory.
    if (it == records.end()) {
      it = std::find_if(records.begin(), records.end(),
                        [&b](const Prepared& p) { return p.name == b.description; });
    }
    if (it != records.end()) b.prepared_as = it->abbreviation;
  }
}

void WriteBibleList(std::ostream& out, const std::vector<InstalledBible>& bibles, bool with_dir) {
  // Minimum widths, counted in bytes. A longest module name of 12 makes a column of 14 with the
  // gap.
  size_t module_width = 6, description_width = 11;
  for (const InstalledBible& b : bibles) {
    module_width = std::max(module_width, b.module.size());
    description_width = std::max(description_width, b.description.size());
  }
  for (const InstalledBible& b : bibles) {
    std::string line =
        Padded(b.module, module_width + 2) + Padded(b.language.empty() ? "-" : b.language, 6);
    if (with_dir) {
      line += Padded(b.description, description_width + 2);
      line += b.prepared_as.empty() ? "not prepared" : "prepared as " + b.prepared_as;
    } else {
      line += b.description;
    }
    out << line << "\n";
  }
}

}  // namespace qv::build
