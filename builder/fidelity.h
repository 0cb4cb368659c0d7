// Fidelity: how many verses the reader gives back as the source has them.
//
// Each verse of the written files is read through the reader's whole-verse
// conversion and compared with the source text, white space normalised on
// both sides (runs collapsed to one space, ends trimmed; the reader's line
// breaks, a carriage return, a line feed and ten spaces before a word, are
// not text). A second figure also folds typographic quotation marks,
// apostrophes, dashes and the ellipsis to their ASCII forms, which are all
// the format has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/compile.h"
#include "builder/session.h"
#include "textstore/status.h"

namespace qv::build {

std::string NormalizeSourceText(std::string_view text);
std::string NormalizeReaderText(std::string_view text);
// “ ” „ to ", ‘ ’ to ', em and en dashes to --, … to ..., hyphen variants to -.
std::string FoldTypography(std::string_view text);

struct Mismatch {
  std::string reference;
  std::string source;  // normalised
  std::string reader;  // normalised
};

struct Fidelity {
  size_t verses = 0;
  size_t exact = 0;
  size_t folded = 0;
  // Verses that differ although the build counted no loss in them: a loss
  // the report failed to name (should stay 0).
  size_t unexplained = 0;
  std::vector<Mismatch> first_unexplained;  // at most a few
};

// Reads every verse through the session and compares it with the compiled
// source texts. Fails when the files do not hold the same number of verses
// or a verse cannot be read.
[[nodiscard]] Status MeasureFidelity(const ReaderSession& session, const CompiledTranslation& c,
                                     Fidelity* out);

}  // namespace qv::build
