// The Bible modules libsword finds, for quorvela-build --list and for a
// dialog that offers them: each with its description and language and,
// given a directory, whether a translation prepared from it is there.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "textstore/status.h"

namespace qv::build {

struct InstalledBible {
  std::string module;        // "engKJV2006eb"
  std::string description;   // "King James Version"
  std::string language;      // the Lang entry, "en"; empty when the module has none
  std::string abbreviation;  // what a build names it by default (ReadSwordModule)
  // With a directory: the abbreviation of the translation prepared from the
  // module there, found by abbreviation or by name; empty when none is.
  std::string prepared_as;
};

// Every module of type "Biblical Texts" in libsword's usual search (the
// SWORD_PATH environment variable, sword.conf, ~/.sword, /usr/share/sword),
// or only in `library_path` when one is given, sorted by module name. In a
// build without SWORD support it fails and says so.
[[nodiscard]] Status ListSwordBibles(std::vector<InstalledBible>* out,
                                     const std::string& library_path = {});

// Fills prepared_as from the translations in `dir` (their .CNF records).
void FindPreparedBibles(const std::string& dir, std::vector<InstalledBible>* bibles);

// One line a module: name, language, description, and with `with_dir`
// "prepared as KJV" or "not prepared".
void WriteBibleList(std::ostream& out, const std::vector<InstalledBible>& bibles, bool with_dir);

}  // namespace qv::build
