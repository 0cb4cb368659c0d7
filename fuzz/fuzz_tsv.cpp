// A tab-separated Bible from arbitrary bytes: the reader either refuses it
// with a message or yields verses whose every word the data files can hold.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "builder/source.h"
#include "builder/tokenizer.h"
#include "textstore/encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qv::build::SourceBible bible;
  const qv::Status status = qv::build::ReadTsvFromString(text, "fuzz.tsv", &bible);
  if (!status.ok()) {
    if (status.message().empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (const auto& verse : bible.verses) {
    if (verse.chapter < 1 || verse.verse < 1) std::abort();
    if (verse.text.size() > qv::build::kMaxVerseTextBytes) std::abort();  // refused by name
    for (const auto& word : qv::build::TokenizeVerse(verse.text).words) {
      COMPACT_WORD packed;
      if (!word.letters.empty() && !qv::EncodeCompactWord(word.letters, &packed)) std::abort();
    }
  }
  return 0;
}
