/*
 * Builds the list of SWORD managers to search, in search order, and hands their ownership to the
 * caller. An explicit path gives one manager; otherwise libsword's default manager comes first,
 * and the system library is added only when SWORD_PATH has displaced it.
 */
#include "builder/sword_library.h"

#include <swconfig.h>

#include <cstdlib>
#include <filesystem>

namespace qv::build {
namespace {

constexpr const char* kSystemConfig = "/etc/sword.conf";
constexpr const char* kSystemLibrary = "/usr/share/sword";

std::filesystem::path SystemLibrary() {
  std::error_code ec;
  if (std::filesystem::exists(kSystemConfig, ec)) {
    sword::SWConfig config(kSystemConfig);
    const sword::SWBuf path = config["Install"]["DataPath"];
    // A missing or empty DataPath falls through to the built-in default.
    if (path.length() != 0) return path.c_str();
  }
  return kSystemLibrary;
}

bool SameDirectory(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // An error, such as a path that does not exist, counts as not the same directory.
  return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

std::vector<std::unique_ptr<sword::SWMgr>> OpenSwordLibraries(const std::string& library_path) {
  std::vector<std::unique_ptr<sword::SWMgr>> libraries;
  if (!library_path.empty()) {
    libraries.push_back(
        std::make_unique<sword::SWMgr>(library_path.c_str(), true, nullptr, false, false));
    return libraries;
  }
  libraries.push_back(std::make_unique<sword::SWMgr>());
  const char* sword_path = std::getenv("SWORD_PATH");
  const std::filesystem::path system = SystemLibrary();
  std::error_code ec;
  if (sword_path != nullptr && *sword_path != '\0' &&
      std::filesystem::is_directory(system / "mods.d", ec) && !SameDirectory(sword_path, system)) {
    libraries.push_back(
        std::make_unique<sword::SWMgr>(system.c_str(), true, nullptr, false, false));
  }
  return libraries;
}

}  // namespace qv::build
