// Faults of a source that its reader reads around instead of refusing the
// whole source (a divine name written as USFM codes inside OSIS, a verse
// left open, a marker the reader does not know), counted by kind with the
// first places, for the build report. Text is never invented by a repair:
// what a repair cannot read as text is left out and counted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv::build {

struct RepairTally {
  std::string what;  // one line of the report: "stray USFM code removed (\nd, \+nd*)"
  size_t places = 0;
  size_t verses = 0;                          // the places' distinct verses (or other places)
  std::vector<std::string> first_references;  // at most kFirstRepairPlaces: "Exod 6:3"
  std::string last_reference;                 // of the latest repair: a place counts once
};
inline constexpr size_t kFirstRepairPlaces = 5;

class SourceRepairs {
 public:
  // `places` repairs of kind `what` at `reference` (a verse, or a line where
  // no verse is open). Kinds keep the order in which they first occur.
  void Add(std::string_view what, size_t places, std::string_view reference);
  // Appends another log, kept for a later stretch of the same source.
  void Append(const SourceRepairs& later);
  const std::vector<RepairTally>& tallies() const { return tallies_; }
  bool empty() const { return tallies_.empty(); }
  // Places of all kinds together.
  size_t total_places() const;

 private:
  std::vector<RepairTally> tallies_;
};

// Faults CleanOsisMarkup reads around in one entry.
struct MarkupRepairs {
  int usfm_codes = 0;       // \nd, \+nd* and other USFM codes: removed, their text kept
  int loose_ampersand = 0;  // an & that starts no entity XML knows: kept as text
  int loose_less_than = 0;  // a < that starts no tag: kept as text
  int bad_bytes = 0;        // bytes that are not UTF-8: each read as U+FFFD

  int total() const { return usfm_codes + loose_ampersand + loose_less_than + bad_bytes; }
};

// "Exod 6:3": how a repair names its verse.
std::string VerseReference(std::string_view book, int chapter, int verse);

// Adds the entry's markup repairs to `log` under `reference`.
void AddMarkupRepairs(const MarkupRepairs& found, std::string_view reference, SourceRepairs* log);

}  // namespace qv::build
