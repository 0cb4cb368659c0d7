// A SWORD module's raw entry from arbitrary bytes: the markup cleaner and the
// tokenizer take anything, and every word they yield fits the data files.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "builder/source.h"
#include "builder/tokenizer.h"
#include "textstore/encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const std::string text = qv::build::CleanOsisMarkup(raw);
  for (const auto& word : qv::build::TokenizeVerse(text).words) {
    COMPACT_WORD packed;
    if (!word.letters.empty() && !qv::EncodeCompactWord(word.letters, &packed)) std::abort();
    if ((word.flags & ~WF_ALL) != 0) std::abort();
  }
  return 0;
}
