// A synthetic translation of the size of the KJV, built through the encoder:
// 66 books, 1189 chapters, 31102 verses, about 12,800 distinct words and
// 790,000 words of text with the flags, quotation marks and special codes a
// real text carries. Deterministic: the same input every time.
#pragma once

#include <string>
#include <vector>

#include "platform/core/pm_types.h"
#include "textstore/encoder.h"

namespace qv::bench {

inline constexpr int kBooks = 66;
inline constexpr int kChapters = 1189;
inline constexpr int kVerses = 31102;
inline constexpr int kVocabulary = 12800;
inline constexpr const char* kAbbreviation = "KJS";

ImageInput KjvSizedTranslation();

// The translation written once into a temporary directory (the current
// directory from then on) and open in slot 0 with both indexes loaded.
struct OpenTranslation {
  HWND client = NULLHANDLE;
  TranslationImage image;
  size_t words = 0;
};
const OpenTranslation& KjvSizedSlot();

// Where the real KJV is when it is prepared: the directory QV_BENCH_KJV_DIR
// names, else ~/.local/share/quorvela (its KJV.CNF may be missing).
std::string RealKjvDir();
// The listed words of slot 0's concordance (those with verse lists), most
// frequent first.
std::vector<std::string> WordsByFrequency();

}  // namespace qv::bench
