// The USFM 3 marker set, by kind; contracts in usfm_markers.h.
#include "builder/usfm_markers.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qv::build::usfm {
namespace {

// One row of the marker table. A marker without a number matches its row whatever levels says.
// Only when the full name is not found does KindOf strip trailing digits and ask for levels, so
// "q" and "q2" are both paragraphs through one row, while "p2" is unknown because the row for "p"
// takes no level.
struct Entry {
  std::string_view name;
  MarkerKind kind;
  bool levels;  // takes a level number: q1, s2, toc3
};

using K = MarkerKind;

// Sorted by name, for the binary search in Find.
constexpr std::array kMarkers = {
    Entry{"add", K::kCharacter, false},
    Entry{"addpn", K::kCharacter, false},
    Entry{"b", K::kParagraph, false},
    Entry{"bd", K::kCharacter, false},
    Entry{"bdit", K::kCharacter, false},
    Entry{"bk", K::kCharacter, false},
    Entry{"c", K::kChapter, false},
    Entry{"ca", K::kCharacterDropped, false},
    Entry{"cat", K::kCharacterDropped, false},
    Entry{"cd", K::kHeading, false},
    Entry{"cl", K::kHeading, false},
    Entry{"cls", K::kParagraph, false},
    Entry{"cp", K::kMetadata, false},
    Entry{"d", K::kSourceTitle, false},
    Entry{"dc", K::kCharacter, false},
    Entry{"ef", K::kNote, false},
    Entry{"em", K::kCharacter, false},
    Entry{"esb", K::kSidebar, false},
    Entry{"esbe", K::kSidebarEnd, false},
    Entry{"ex", K::kNote, false},
    Entry{"f", K::kNote, false},
    Entry{"fdc", K::kNoteContent, false},
    Entry{"fe", K::kNote, false},
    Entry{"fig", K::kCharacterDropped, false},
    Entry{"fk", K::kNoteContent, false},
    Entry{"fl", K::kNoteContent, false},
    Entry{"fm", K::kCharacterDropped, false},
    Entry{"fp", K::kNoteContent, false},
    Entry{"fq", K::kNoteContent, false},
    Entry{"fqa", K::kNoteContent, false},
    Entry{"fr", K::kNoteContent, false},
    Entry{"ft", K::kNoteContent, false},
    Entry{"fv", K::kNoteContent, false},
    Entry{"fw", K::kNoteContent, false},
    Entry{"h", K::kMetadata, true},
    Entry{"ib", K::kFrontMatter, false},
    Entry{"id", K::kId, false},
    Entry{"ide", K::kMetadata, false},
    Entry{"ie", K::kFrontMatter, false},
    Entry{"iex", K::kFrontMatter, false},
    Entry{"ili", K::kFrontMatter, true},
    Entry{"im", K::kFrontMatter, false},
    Entry{"imi", K::kFrontMatter, false},
    Entry{"imq", K::kFrontMatter, false},
    Entry{"imt", K::kFrontMatter, true},
    Entry{"imte", K::kFrontMatter, true},
    Entry{"io", K::kFrontMatter, true},
    Entry{"ior", K::kCharacter, false},
    Entry{"iot", K::kFrontMatter, false},
    Entry{"ip", K::kFrontMatter, false},
    Entry{"ipi", K::kFrontMatter, false},
    Entry{"ipq", K::kFrontMatter, false},
    Entry{"ipr", K::kFrontMatter, false},
    Entry{"iq", K::kFrontMatter, true},
    Entry{"iqt", K::kCharacter, false},
    Entry{"is", K::kFrontMatter, true},
    Entry{"it", K::kCharacter, false},
    Entry{"jmp", K::kCharacter, false},
    Entry{"k", K::kCharacter, false},
    Entry{"lf", K::kParagraph, false},
    Entry{"lh", K::kParagraph, false},
    Entry{"li", K::kParagraph, true},
    Entry{"lik", K::kCharacter, false},
    Entry{"lim", K::kParagraph, true},
    Entry{"lit", K::kHeading, false},
    Entry{"litl", K::kCharacter, false},
    Entry{"liv", K::kCharacter, true},
    Entry{"m", K::kParagraph, false},
    Entry{"mi", K::kParagraph, false},
    Entry{"mr", K::kHeading, false},
    Entry{"ms", K::kHeading, true},
    Entry{"mt", K::kHeading, true},
    Entry{"mte", K::kHeading, true},
    Entry{"nb", K::kParagraph, false},
    Entry{"nd", K::kCharacter, false},
    Entry{"ndx", K::kCharacter, false},
    Entry{"no", K::kCharacter, false},
    Entry{"ord", K::kCharacter, false},
    Entry{"p", K::kParagraph, false},
    Entry{"pb", K::kParagraph, false},
    Entry{"pc", K::kParagraph, false},
    Entry{"periph", K::kFrontMatter, false},
    Entry{"ph", K::kParagraph, true},
    Entry{"pi", K::kParagraph, true},
    Entry{"pm", K::kParagraph, false},
    Entry{"pmc", K::kParagraph, false},
    Entry{"pmo", K::kParagraph, false},
    Entry{"pmr", K::kParagraph, false},
    Entry{"pn", K::kCharacter, false},
    Entry{"png", K::kCharacter, false},
    Entry{"po", K::kParagraph, false},
    Entry{"pr", K::kParagraph, false},
    Entry{"pro", K::kCharacterDropped, false},
    Entry{"q", K::kParagraph, true},
    Entry{"qa", K::kSourceTitle, false},
    Entry{"qac", K::kCharacter, false},
    Entry{"qc", K::kParagraph, false},
    Entry{"qd", K::kSourceTitle, false},
    Entry{"qm", K::kParagraph, true},
    Entry{"qr", K::kParagraph, false},
    Entry{"qs", K::kCharacter, false},
    Entry{"qt", K::kCharacter, false},
    Entry{"r", K::kHeading, false},
    Entry{"rb", K::kCharacter, false},
    Entry{"rem", K::kMetadata, false},
    Entry{"rq", K::kCharacterDropped, false},
    Entry{"s", K::kHeading, true},
    Entry{"sc", K::kCharacter, false},
    Entry{"sd", K::kHeading, true},
    Entry{"sig", K::kCharacter, false},
    Entry{"sls", K::kCharacter, false},
    Entry{"sp", K::kSourceTitle, false},
    Entry{"sr", K::kHeading, false},
    Entry{"sts", K::kMetadata, false},
    Entry{"sup", K::kCharacter, false},
    Entry{"tc", K::kParagraph, true},
    Entry{"tcc", K::kParagraph, true},
    Entry{"tcr", K::kParagraph, true},
    Entry{"th", K::kParagraph, true},
    Entry{"thr", K::kParagraph, true},
    Entry{"tl", K::kCharacter, false},
    Entry{"toc", K::kMetadata, true},
    Entry{"toca", K::kMetadata, true},
    Entry{"tr", K::kParagraph, false},
    Entry{"ts", K::kMilestone, false},
    Entry{"usfm", K::kMetadata, false},
    Entry{"v", K::kVerse, false},
    Entry{"va", K::kCharacterDropped, false},
    Entry{"vp", K::kCharacterDropped, false},
    Entry{"w", K::kCharacter, false},
    Entry{"wa", K::kCharacter, false},
    Entry{"wg", K::kCharacter, false},
    Entry{"wh", K::kCharacter, false},
    Entry{"wj", K::kCharacter, false},
    Entry{"x", K::kNote, false},
    Entry{"xdc", K::kNoteContent, false},
    Entry{"xk", K::kNoteContent, false},
    Entry{"xnt", K::kNoteContent, false},
    Entry{"xo", K::kNoteContent, false},
    Entry{"xop", K::kNoteContent, false},
    Entry{"xot", K::kNoteContent, false},
    Entry{"xq", K::kNoteContent, false},
    Entry{"xt", K::kNoteContent, false},
    Entry{"xta", K::kNoteContent, false},
};

// The comparison is strict, so a name entered twice fails as well as one out of place. The order
// is by byte value with a prefix before its longer forms, such as "esb" before "esbe" and "toc"
// before "toca".
constexpr bool Sorted() {
  for (size_t i = 1; i < kMarkers.size(); ++i) {
    if (!(kMarkers[i - 1].name < kMarkers[i].name)) return false;
  }
  return true;
}
// Checked while compiling. A misplaced row would otherwise go unnoticed until the binary search
// missed it and the marker was reported as unknown.
static_assert(Sorted(), "kMarkers must be sorted by name");

// Looks for the exact name and knows nothing of level numbers; those are left to KindOf. The
// pointer leads into the constant table, so it stays valid and is not to be freed.
const Entry* Find(std::string_view name) {
  const auto it = std::lower_bound(kMarkers.begin(), kMarkers.end(), name,
                                   [](const Entry& e, std::string_view n) { return e.name < n; });
  // lower_bound gives the first row that is not less than the name, which need not be equal to it:
  // "aa" lands on "add". Without the test for equality an unknown marker would take the kind of
  // its neighbour.
  return it != kMarkers.end() && it->name == name ? &*it : nullptr;
}

// USFM book codes in the order of the book table.
constexpr std::array<std::pair<std::string_view, std::string_view>, 84> kBookCodes = {{
    {"GEN", "Gen"},   {"EXO", "Exod"},   {"LEV", "Lev"},    {"NUM", "Num"},    {"DEU", "Deut"},
    {"JOS", "Josh"},  {"JDG", "Judg"},   {"RUT", "Ruth"},   {"1SA", "1Sam"},   {"2SA", "2Sam"},
    {"1KI", "1Kgs"},  {"2KI", "2Kgs"},   {"1CH", "1Chr"},   {"2CH", "2Chr"},   {"EZR", "Ezra"},
    {"NEH", "Neh"},   {"EST", "Esth"},   {"JOB", "Job"},    {"PSA", "Ps"},     {"PRO", "Prov"},
    {"ECC", "Eccl"},  {"SNG", "Song"},   {"ISA", "Isa"},    {"JER", "Jer"},    {"LAM", "Lam"},
    {"EZK", "Ezek"},  {"DAN", "Dan"},    {"HOS", "Hos"},    {"JOL", "Joel"},   {"AMO", "Amos"},
    {"OBA", "Obad"},  {"JON", "Jonah"},  {"MIC", "Mic"},    {"NAM", "Nah"},    {"HAB", "Hab"},
    {"ZEP", "Zeph"},  {"HAG", "Hag"},    {"ZEC", "Zech"},   {"MAL", "Mal"},    {"MAT", "Matt"},
    {"MRK", "Mark"},  {"LUK", "Luke"},   {"JHN", "John"},   {"ACT", "Acts"},   {"ROM", "Rom"},
    {"1CO", "1Cor"},  {"2CO", "2Cor"},   {"GAL", "Gal"},    {"EPH", "Eph"},    {"PHP", "Phil"},
    {"COL", "Col"},   {"1TH", "1Thess"}, {"2TH", "2Thess"}, {"1TI", "1Tim"},   {"2TI", "2Tim"},
    {"TIT", "Titus"}, {"PHM", "Phlm"},   {"HEB", "Heb"},    {"JAS", "Jas"},    {"1PE", "1Pet"},
    {"2PE", "2Pet"},  {"1JN", "1John"},  {"2JN", "2John"},  {"3JN", "3John"},  {"JUD", "Jude"},
    {"REV", "Rev"},   {"TOB", "Tob"},    {"JDT", "Jdt"},    {"ESG", "EsthGr"}, {"WIS", "Wis"},
    {"SIR", "Sir"},   {"BAR", "Bar"},    {"LJE", "EpJer"},  {"S3Y", "PrAzar"}, {"SUS", "Sus"},
    {"BEL", "Bel"},   {"1MA", "1Macc"},  {"2MA", "2Macc"},  {"3MA", "3Macc"},  {"4MA", "4Macc"},
    {"1ES", "1Esd"},  {"2ES", "2Esd"},   {"MAN", "PrMan"},  {"PS2", "AddPs"},
}};

// These codes decide only how a left-out \id is worded in the report. A code missing from both
// this list and kBookCodes is left out just the same, but reported as a code that names no book.
constexpr std::array<std::string_view, 15> kPeripheralCodes = {"FRT", "INT", "BAK", "OTH", "CNC",
                                                               "GLO", "TDX", "NDX", "XXA", "XXB",
                                                               "XXC", "XXD", "XXE", "XXF", "XXG"};

// The name must end in "-s" or "-e", which KindOf has tested. "qt1-s" loses its suffix to become
// "qt1", then its digits to become "qt", and is known. A name with only digits before the suffix
// leaves an empty base and is unknown.
bool IsKnownMilestone(std::string_view name) {
  std::string_view base = name.substr(0, name.size() - 2);  // without "-s" or "-e"
  while (!base.empty() && base.back() >= '0' && base.back() <= '9') base.remove_suffix(1);
  return base == "qt" || base == "ts" || base == "k";
}

}  // namespace

// The tests run from the most particular to the most general: the milestone suffix, then the exact
// name, then the name without its level number. What none of them accepts is kUnknown, so a caller
// gets an answer for any name, the empty one included.
MarkerKind KindOf(std::string_view name) {
  // No name in kMarkers holds a '-', so this test takes nothing away from the table. It is what
  // separates the milestone "qt-s" from the character marker "qt". The size test ensures that
  // something stands before the suffix.
  if (name.size() > 2 && name[name.size() - 2] == '-' &&
      (name.back() == 's' || name.back() == 'e')) {
    return IsKnownMilestone(name) ? MarkerKind::kMilestone : MarkerKind::kUnknownMilestone;
  }
  if (const Entry* e = Find(name)) return e->kind;
  size_t base = name.size();
  while (base > 0 && name[base - 1] >= '0' && name[base - 1] <= '9') --base;
  // Either there were no digits to strip, and Find has already failed on this very name, or the
  // name was nothing but digits and no base is left to look up.
  if (base == name.size() || base == 0) return MarkerKind::kUnknown;
  const Entry* e = Find(name.substr(0, base));
  // The number itself is not checked: "q1" and "q12" both have the kind of "q". A base that exists
  // but takes no level gives kUnknown, so "nd1" is reported and not silently read as "nd".
  return e != nullptr && e->levels ? e->kind : MarkerKind::kUnknown;
}

// The match is exact and in capitals, so the caller converts the code first, as OnId does. An
// unlisted code gives an empty view, which OnId takes as a book to leave out. The views returned
// refer to string literals and stay valid for the whole run.
std::string_view OsisIdOfBookCode(std::string_view code) {
  for (const auto& [usfm, osis] : kBookCodes) {
    if (usfm == code) return osis;
  }
  return {};
}

// The reverse of OsisIdOfBookCode over the same pairs: "Gen" gives "GEN". No OSIS id stands in the
// table twice, so going from a code to its id and back returns the same code. Case matters here
// too, and an unlisted id gives an empty view.
std::string_view BookCodeOfOsisId(std::string_view osis) {
  for (const auto& [usfm, id] : kBookCodes) {
    if (id == osis) return usfm;
  }
  return {};
}

// Case matters: "GLO" is found and "glo" is not. OnId asks only after its book lookup has failed,
// so a true result changes the wording of the repair and not whether the book is read.
bool IsPeripheralBookCode(std::string_view code) {
  return std::find(kPeripheralCodes.begin(), kPeripheralCodes.end(), code) !=
         kPeripheralCodes.end();
}

}  // namespace qv::build::usfm
