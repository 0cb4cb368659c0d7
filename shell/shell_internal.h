// Pieces of the shell shared by its own source files only.
#pragma once

#include "platform/core/pm.h"

namespace qv::shell {

inline constexpr const char* kModule = "os2main";
inline constexpr const char* kHelpModule = "help";

// Each file's own state back to program start (ResetShellState).
void ResetMainWindowState();
void ResetHelpState();

}  // namespace qv::shell
