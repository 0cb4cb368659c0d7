// Pieces of the shell shared by its own source files only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/pm.h"

namespace qv::shell {

inline constexpr const char* kModule = "os2main";
inline constexpr const char* kHelpModule = "help";

// Writes `image` whole to new_name and moves it over `name`: the first
// failure's code, and then `name` is as it was and new_name is gone.
APIRET ReplaceFile(PCSZ name, PCSZ new_name, const std::vector<std::uint8_t>& image);
// A file of the current directory by its full name, as the user finds it.
std::string FullPath(PCSZ name);

}  // namespace qv::shell
