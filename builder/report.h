// The build report on standard output: what was built, every kind of loss
// with the first places it happened, and, last, the fidelity.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "builder/alphabet.h"
#include "builder/compile.h"
#include "builder/fidelity.h"
#include "builder/source_repairs.h"

namespace qv::build {

struct ReportInput {
  std::string source;  // "SWORD module engKJV2006eb", "file kjv.tsv"
  std::string name;
  std::string abbreviation;
  std::string directory;
  bool verify = false;  // checked existing files instead of writing them
  // With verify: whether each file equals what this build would write.
  std::vector<std::pair<std::string, bool>> files_identical;
  const CompiledTranslation* compiled = nullptr;  // borrowed
  const Fidelity* fidelity = nullptr;             // borrowed
  const SourceRepairs* repairs = nullptr;         // borrowed; none when null
  const AlphabetTally* alphabet = nullptr;        // borrowed; not reported when null
};

void WriteBuildReport(std::ostream& out, const ReportInput& in);

// "12345 of 31102 verses (39.69%)".
std::string ShareOfVerses(size_t part, size_t whole);

}  // namespace qv::build
