// Pieces of the shell shared by its own source files only.
#pragma once

#include "platform/core/pm.h"

namespace qv::shell {

inline constexpr const char* kModule = "os2main";
inline constexpr const char* kHelpModule = "help";

// The short tone of an internal failure.
inline constexpr ULONG kFailHz = 400;
inline constexpr ULONG kFailMs = 40;
// The tone of a main frame without a menu.
inline constexpr ULONG kNoMenuHz = 800;
inline constexpr ULONG kNoMenuMs = 1000;

}  // namespace qv::shell
