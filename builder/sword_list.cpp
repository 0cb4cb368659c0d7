// ListSwordBibles through libsword (contract in module_list.h).
#include <swmgr.h>
#include <swmodule.h>

#include <algorithm>
#include <memory>

#include "builder/module_list.h"

namespace qv::build {

Status ListSwordBibles(std::vector<InstalledBible>* out, const std::string& library_path) {
  // A given library is read alone, as ReadSwordModule reads it.
  const std::unique_ptr<sword::SWMgr> manager =
      library_path.empty()
          ? std::make_unique<sword::SWMgr>()
          : std::make_unique<sword::SWMgr>(library_path.c_str(), true, nullptr, false, false);
  std::vector<InstalledBible> bibles;
  for (const auto& [name, module] : manager->getModules()) {
    if (module == nullptr || std::string(module->getType()) != sword::SWMgr::MODTYPE_BIBLES) {
      continue;
    }
    InstalledBible b;
    b.module = name.c_str();
    b.description = module->getDescription() != nullptr ? module->getDescription() : "";
    const char* lang = module->getConfigEntry("Lang");
    b.language = lang != nullptr ? lang : "";
    const char* abbreviation = module->getConfigEntry("Abbreviation");
    b.abbreviation = abbreviation != nullptr && *abbreviation != '\0' ? abbreviation : b.module;
    bibles.push_back(std::move(b));
  }
  std::sort(bibles.begin(), bibles.end(),
            [](const InstalledBible& a, const InstalledBible& b) { return a.module < b.module; });
  *out = std::move(bibles);
  return Status::Ok();
}

}  // namespace qv::build
