// A USFM text from arbitrary bytes: the reader refuses it with a message or
// yields verses the builder can hold (in order within each book, normalised
// text), and the count of lost letters and the tokenizer take them.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "builder/usfm_file.h"
#include "fuzz/source_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qv::build::SourceBible bible;
  const qv::Status status = qv::build::ReadUsfmFromString(text, "fuzz.usfm", &bible);
  if (!status.ok()) {
    if (status.message().empty()) std::abort();  // a refusal always says why
    return 0;
  }
  qv::fuzzing::CheckSourceBible(bible);
  return 0;
}
