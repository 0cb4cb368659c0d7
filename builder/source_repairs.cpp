/*
 * Counts the faults that a reader works around, one tally per kind, and keeps the first few places
 * of each for the report. AddMarkupRepairs splits the counters of one cleaned entry into calls of
 * SourceRepairs::Add, under a reference in the form VerseReference builds. A tally remembers just
 * its latest reference to tell a new place from a repeated one, so repairs have to be added, and
 * logs appended, in source order.
 */
#include "builder/source_repairs.h"

#include <algorithm>

namespace qv::build {

void SourceRepairs::Add(std::string_view what, size_t places, std::string_view reference) {
  if (places == 0) return;
  auto it = std::find_if(tallies_.begin(), tallies_.end(),
                         [what](const RepairTally& t) { return t.what == what; });
  if (it == tallies_.end()) {
    tallies_.push_back(RepairTally{std::string(what), 0, 0, {}, {}});
    // The push_back may have moved the tallies, so the iterator is taken again.
    it = tallies_.end() - 1;
  }
  it->places += places;
  // Repairs come in source order: one place's repairs follow each other.
  if (it->verses != 0 && it->last_reference == reference) return;
  // Two places and then one more at Exod 6:3 give places 3 but verses 1.
  it->last_reference = std::string(reference);
  ++it->verses;
  if (it->first_references.size() < kFirstRepairPlaces) {
    it->first_references.emplace_back(reference);
  }
}

// The verse counts are summed without comparing references where the logs meet, so `later` has to
// begin at a new place, or a verse found in both counts twice.
void SourceRepairs::Append(const SourceRepairs& later) {
  for (const RepairTally& t : later.tallies_) {
    auto it = std::find_if(tallies_.begin(), tallies_.end(),
                           [&t](const RepairTally& mine) { return mine.what == t.what; });
    if (it == tallies_.end()) {
      tallies_.push_back(t);
      continue;
    }
    it->places += t.places;
    it->verses += t.verses;
    it->last_reference = t.last_reference;
    for (const std::string& r : t.first_references) {
      if (it->first_references.size() >= kFirstRepairPlaces) break;
      it->first_references.push_back(r);
    }
  }
}

size_t SourceRepairs::total_places() const {
  size_t n = 0;
  for (const RepairTally& t : tallies_) n += t.places;
  return n;
}

std::string VerseReference(std::string_view book, int chapter, int verse) {
  std::string r(book);
  r += ' ';
  r += std::to_string(chapter);
  r += ':';
  r += std::to_string(verse);
  return r;
}

void AddMarkupRepairs(const MarkupRepairs& found, std::string_view reference, SourceRepairs* log) {
  if (found.total() == 0) return;
  // The wording is also the key of the tally: Add compares the whole string, so two wordings make
  // two kinds.
  log->Add("USFM code in the markup removed, its text kept (\\nd, \\+nd*, ...)",
           static_cast<size_t>(found.usfm_codes), reference);
  log->Add("& that starts no entity, kept as text", static_cast<size_t>(found.loose_ampersand),
           reference);
  log->Add("< that starts no tag, kept as text", static_cast<size_t>(found.loose_less_than),
           reference);
  log->Add("bytes that are not UTF-8, each read as U+FFFD", static_cast<size_t>(found.bad_bytes),
           reference);
}

}  // namespace qv::build
