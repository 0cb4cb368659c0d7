// ListSwordBibles through libsword (contract in module_list.h).
#include <swmgr.h>
#include <swmodule.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "builder/module_list.h"
#include "builder/sword_library.h"

namespace qv::build {

Status ListSwordBibles(std::vector<InstalledBible>* out, const std::string& library_path) {
  std::vector<InstalledBible> bibles;
  // A module name found again in a later library is the one ReadSwordModule
  // does not read: the first is listed.
  for (const auto& library : OpenSwordLibraries(library_path)) {
    for (const auto& [key, module] : library->getModules()) {
      const std::string name = key.c_str();
      if (module == nullptr || std::string(module->getType()) != sword::SWMgr::MODTYPE_BIBLES ||
          std::any_of(bibles.begin(), bibles.end(),
                      [&name](const InstalledBible& b) { return b.module == name; })) {
        continue;
      }
      InstalledBible b;
      b.module = name;
      b.description = module->getDescription() != nullptr ? module->getDescription() : "";
      const char* lang = module->getConfigEntry("Lang");
      b.language = lang != nullptr ? lang : "";
      const char* abbreviation = module->getConfigEntry("Abbreviation");
      b.abbreviation = abbreviation != nullptr && *abbreviation != '\0' ? abbreviation : b.module;
      bibles.push_back(std::move(b));
    }
  }
  // By name as people read it: case does not matter.
  const auto folded = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::sort(bibles.begin(), bibles.end(),
            [&folded](const InstalledBible& a, const InstalledBible& b) {
              return folded(a.module) < folded(b.module);
            });
  *out = std::move(bibles);
  return Status::Ok();
}

}  // namespace qv::build
