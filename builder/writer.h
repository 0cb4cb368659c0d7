// Writing a translation's five files so that a reader never finds a damaged
// one and a failed build never destroys the translation that was there.
//
// Each file is written completely under a temporary name ("<name>.qvnew")
// through the platform's file services and flushed. Only then are the files
// of a previous build kept as "<name>.qvold" (hard links), the old .CNF is
// taken away, the data files are renamed into place and the .CNF last: the
// reader finds translations by their .CNF, so while the data files change it
// finds none rather than a mixture. The backups go when all is in place.
// A failure at any step restores the previous files and removes the new.
//
// A build killed between those renames leaves the backups; the next build
// into the same directory restores or discards them before it starts (a
// commit that got its .CNF in place is complete).
#pragma once

#include <string>
#include <vector>

#include "textstore/encoder.h"
#include "textstore/status.h"

namespace qv::build {

inline constexpr const char* kNewSuffix = ".qvnew";
inline constexpr const char* kOldSuffix = ".qvold";

// Writes the image's five files into `dir` (which must exist) under the names
// of TranslationFileNames(abbreviation). On failure nothing of the new
// translation is left and the previous one is as it was; the message names
// the file and the fault.
[[nodiscard]] Status WriteTranslationFiles(const std::string& dir, const std::string& abbreviation,
                                           const TranslationImage& image);

// Finishes or undoes what an interrupted WriteTranslationFiles left in `dir`
// for this abbreviation; called by WriteTranslationFiles itself first.
[[nodiscard]] Status RecoverInterruptedWrite(const std::string& dir,
                                             const std::string& abbreviation);

}  // namespace qv::build
