// A source file read whole into memory, for the readers of file sources.
#pragma once

#include <string>

#include "textstore/status.h"

namespace qv::build {

// Fails with "PATH: cannot open: <system reason>" or "PATH: cannot read:
// <system reason>"; a directory cannot be opened.
[[nodiscard]] Status ReadSourceFile(const std::string& path, std::string* contents);

}  // namespace qv::build
