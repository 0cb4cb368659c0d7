/*
 * Turns the results of a finished build or check into a plain-text report on the caller's stream.
 * WriteBuildReport writes the fixed sections itself and passes tables and tallies to the
 * file-local helpers, which share no state and only append to the stream. The order of its calls
 * is therefore the order of the sections, with the fidelity figures last.
 */
#include "builder/report.h"

#include <cstdio>

namespace qv::build {
namespace {

// Width counts bytes, not characters. Text already at the width or longer comes back whole, with
// no blank after it.
std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string Joined(const std::vector<std::string>& items, const char* separator) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i != 0) out += separator;
    out += items[i];
  }
  return out;
}

std::string Spelled(std::string key) {  // a concordance key as the word is written
  for (char& c : key) {
    // A key carries its apostrophe as '~', so "LORD~S" is printed as "LORD'S".
    if (c == '~') c = '\'';
  }
  return key;
}

void WriteTally(std::ostream& out, const std::string& label, const LossTally& t) {
  char counts[64];
  // Two 20-digit counts and the fixed words need 59 bytes with the terminator, so 64 hold any
  // 64-bit values.
  std::snprintf(counts, sizeof counts, "%8zu places in %6zu verses", t.places, t.verses);
  out << "  " << Padded(label, 14) << counts;
  if (!t.first_references.empty()) {
    out << "   first: " << Joined(t.first_references, ", ");
    // The dots say that the list is only a beginning: 12 verses with 5 references kept end in ",
    // ...".
    if (t.verses > t.first_references.size()) out << ", ...";
  }
  out << "\n";
}

void WriteBookTable(std::ostream& out, const std::vector<BookEntry>& books) {
  constexpr size_t kColumns = 3;
  std::string line;
  for (size_t i = 0; i < books.size(); ++i) {
    const EncodedBook& b = books[i].names;
    line += (i % kColumns == 0 ? "  " : "") + Padded(b.short_name, 7) + Padded(b.long_name, 21);
    // A row is written after its third book or after the last book, so 66 books give 22 rows and a
    // 67th gets a short row of its own.
    if (i % kColumns == kColumns - 1 || i + 1 == books.size()) {
      // Removes the padding of the last cell. For a row of blanks alone the search gives npos,
      // which wraps to 0 when 1 is added, and the whole row is erased.
      line.erase(line.find_last_not_of(' ') + 1);
      out << line << "\n";
      line.clear();
    }
  }
}

void WriteAlphabet(std::ostream& out, const AlphabetTally& a) {
  out << "\nAlphabet (words are stored in the letters A to Z and the apostrophe):\n  "
      << DescribeAlphabetLosses(a) << "\n";
  if (!a.first_references.empty()) {
    out << "  first: " << Joined(a.first_references, ", ")
        << (a.verses > a.first_references.size() ? ", ..." : "") << "\n";
  }
}

void WriteRepairs(std::ostream& out, const SourceRepairs& repairs) {
  out << "\nRepairs (faults of the source read around, not refused):\n";
  for (const RepairTally& t : repairs.tallies()) {
    out << "  " << t.what << ": " << t.places << (t.places == 1 ? " time" : " times");
    // The second count appears only when it differs from the first: 7 places in 3 verses read "7
    // times in 3 places".
    if (t.verses != t.places) out << " in " << t.verses << " places";
    if (!t.first_references.empty()) {
      out << "   first: " << Joined(t.first_references, ", ");
      if (t.verses > t.first_references.size()) out << ", ...";
    }
    out << "\n";
  }
}

}  // namespace

std::string ShareOfVerses(size_t part, size_t whole) {
  char buf[80];
  // An empty whole gives 0.00% instead of a division by zero. Two decimals round, so 31101 of
  // 31102 prints as 100.00%; the counts beside it show the difference.
  const double share =
      whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
  std::snprintf(buf, sizeof buf, "%zu of %zu verses (%.2f%%)", part, whole, share);
  return buf;
}

void WriteBuildReport(std::ostream& out, const ReportInput& in) {
  // This pointer and the fidelity pointer further down are dereferenced unchecked, so the caller
  // must set both.
  const CompiledTranslation& c = *in.compiled;
  const TranslationImage& img = c.image;
  out << (in.verify ? "Verified " : "Built ") << "\"" << in.name << "\" (" << in.abbreviation
      << ") from " << in.source << "\n";
  const std::vector<std::string> files = TranslationFileNames(in.abbreviation);
  out << (in.verify ? "Files checked in " : "Files written to ") << in.directory << ": "
      << Joined(files, " ") << "\n";
  if (in.verify) {
    for (const auto& [name, same] : in.files_identical) {
      out << "  " << Padded(name, 16)
          << (same ? "as this build would write it" : "differs from what this build would write")
          << "\n";
    }
  }
  out << "\nBooks:      " << c.books.size() << "\n";
  out << "Chapters:   " << img.chapters << "\n";
  out << "Verses:     " << img.verses << "\n";
  out << "Words:      " << img.distinct_words << " distinct\n";

  out << "Common:     " << c.common_words.size() << " (their verses are not listed)";
  if (!c.common_words.empty()) out << ": " << Joined(c.common_words, " ");
  out << "\n";
  if (!img.forced_common.empty()) {
    std::vector<std::string> forced;
    // These are stored keys and need respelling before they are shown; the common words above are
    // printed as they stand.
    for (const std::string& key : img.forced_common) forced.push_back(Spelled(key));
    out << "            made common for more than 65535 occurrences: " << Joined(forced, " ")
        << "\n";
  }
  out << "\nBook table (short name, long name):\n";
  WriteBookTable(out, c.books);

  out << "\nLosses (places the data files cannot hold exactly):\n";
  for (LossKind k : kAllLossKinds) {
    // The kind's numeric value is the index into the losses, so the enum and that container must
    // stay in step. Kinds with a zero tally are listed too.
    WriteTally(out, std::string(LossKindName(k)), c.losses[static_cast<size_t>(k)]);
  }
  out << "\nVerses the reader numbers differently (by position in the chapter): "
      << c.renumbered.verses;
  if (!c.renumbered.first_references.empty()) {
    out << "   first: " << Joined(c.renumbered.first_references, ", ");
  }
  out << "\n";

  if (in.alphabet != nullptr) WriteAlphabet(out, *in.alphabet);
  if (in.repairs != nullptr && !in.repairs->empty()) WriteRepairs(out, *in.repairs);

  const Fidelity& f = *in.fidelity;
  // Left out when the count is zero, so the section's presence alone tells that some difference
  // has no counted loss behind it.
  if (f.unexplained != 0) {
    out << "\nVerses read back differently with no loss counted: " << f.unexplained << "\n";
    for (const Mismatch& m : f.first_unexplained) {
      out << "  " << m.reference << "\n    source: " << m.source << "\n    reader: " << m.reader
          << "\n";
    }
  }
  out << "\nFidelity: " << ShareOfVerses(f.exact, f.verses)
      << " read back exactly as the source, white space normalised\n";
  out << "Fidelity with typographic quotes, apostrophes and dashes folded to ASCII: "
      << ShareOfVerses(f.folded, f.verses) << "\n";
}

}  // namespace qv::build
