// The verses and repairs of a source as lines, for the source readers'
// tests: "Gen 1:1 [0] In the beginning" (reference, dropped text, text) and
// "what: places at first references".
#pragma once

#include <string>
#include <vector>

#include "builder/source.h"

namespace qv::build::testing {

inline std::vector<std::string> DescribeVerses(const SourceBible& bible) {
  std::vector<std::string> out;
  for (const SourceVerse& v : bible.verses) {
    out.push_back(VerseReference(v.book, v.chapter, v.verse) + " [" +
                  std::to_string(v.dropped_text) + "] " + v.text);
  }
  return out;
}

inline std::vector<std::string> DescribeRepairs(const SourceRepairs& repairs) {
  std::vector<std::string> out;
  for (const RepairTally& t : repairs.tallies()) {
    std::string line = t.what + ": " + std::to_string(t.places) + " at";
    for (const std::string& r : t.first_references) line += " " + r;
    out.push_back(line);
  }
  return out;
}

}  // namespace qv::build::testing
