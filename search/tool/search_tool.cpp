// quorvela-search: runs the concordance search of the Search Concordance
// dialog on a translation opened straight from DIR: no window and no change
// of directory. The range is checked as the dialog checks its From and To
// fields, the search is the engine's own (its notices shown as the reader
// shows them, its log lines in DIR's ERROR.LOG), and each verse found is
// printed as the results window labels its rows.
#include "search/tool/search_tool.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/pm_services.h"
#include "search/engine.h"
#include "textstore/core.h"
#include "textstore/notice_show.h"
#include "textstore/translation.h"

namespace qv {
namespace {

constexpr const char* kUsage =
    "usage: quorvela-search DIR PREFIX \"PHRASE\" [FROM [TO]]\n"
    "\n"
    "Searches the concordance of the translation whose configuration is PREFIX.CNF\n"
    "in DIR, as the Quorvela reader's Search Concordance dialog does, and prints\n"
    "each verse found on a line of its own, then the number of verses.\n"
    "PHRASE is one word (\"faith\"), \"& \" and two or more words for verses with\n"
    "all of them (\"& faith hope\"), \"| \" and two or more words for verses with\n"
    "any of them (\"| faith hope\"); a word ending in * stands for every word it\n"
    "begins (\"lov*\"). Words in double quotation marks ('\"only begotten\"'), or\n"
    "three or more words without \"&\" or \"|\" (\"lord of hosts\"), find the verses\n"
    "in which they stand next to each other in that order; punctuation between\n"
    "them does not part them. FROM and TO limit the search to a range of verses,\n"
    "typed as in the reader (\"Matt\", \"Rom 5:1\"); a book alone as TO ends the\n"
    "range at the end of that book. An empty FROM or TO leaves that side open.\n"
    "Exit status: 0 verses were found, 1 none were found or the search was\n"
    "refused, 2 a usage error.\n";

// The dialog's From and To fields hold at most this many characters.
constexpr size_t kFieldChars = kReferenceChars;
constexpr size_t kFirstArgs = 3;
constexpr size_t kMostArgs = 5;

// The verse a typed range end names (From or To; 0 for an empty text), as
// the dialog's field check finds it. False when the text names no verse.
bool CheckRangeEnd(const TRANSLATION& tr, bool to_field, const std::string& text, USHORT* limit) {
  const RangeEnd end = ValidateRange(tr, tr, text, to_field);
  *limit = end.limit;
  return end.status == 0;
}

// "%s %2d:%d" of the verse, the results window's row label without its
// trailing blank; empty when the verse cannot be placed.
std::string RowLabel(const TRANSLATION& tr, USHORT verse) {
  std::string label = VerseLabel(tr, verse);
  if (!label.empty()) label.pop_back();
  return label;
}

std::string CountLine(unsigned verses) {
  return std::to_string(verses) + (verses == 1 ? " verse\n" : " verses\n");
}

}  // namespace

int RunSearchTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  pm::SetUserServices(&pm::StderrServices());
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  if (args.size() < kFirstArgs || args.size() > kMostArgs) {
    err << "quorvela-search: expected DIR PREFIX PHRASE [FROM [TO]]\n" << kUsage;
    return 2;
  }
  const std::string& dir = args[0];
  const std::string& prefix = args[1];
  const std::string& phrase = args[2];
  const std::string from = args.size() > 3 ? args[3] : std::string();
  const std::string to = args.size() > 4 ? args[4] : std::string();
  const auto fail = [&err](const std::string& message) {
    err << "quorvela-search: " << message << "\n";
    return 1;
  };
  // Longer text does not fit the dialog's fields.
  for (const std::string* end : {&from, &to}) {
    if (end->size() > kFieldChars) {
      return fail("the reference \"" + *end + "\" is longer than " + std::to_string(kFieldChars) +
                  " characters");
    }
  }

  std::unique_ptr<Translation> translation;
  ShownNotices notices(dir);
  // A phrase is matched in the verse text; anything else reads the
  // concordance alone.
  const Translation::Contents contents = search::IsPhraseSearch(phrase)
                                             ? Translation::Contents::kWhole
                                             : Translation::Contents::kSearch;
  if (Status s = Translation::Open(dir, prefix, contents, notices, &translation); !s.ok()) {
    return fail(s.message());
  }
  const TRANSLATION& tr = translation->record();

  // As the dialog's OK: To first, then From; an open end is the start or
  // one past the end of the translation.
  USHORT to_verse = 0;
  USHORT from_verse = 0;
  if (!CheckRangeEnd(tr, true, to, &to_verse)) {
    return fail("\"" + to + "\" names no verse of " + prefix);
  }
  if (!CheckRangeEnd(tr, false, from, &from_verse)) {
    return fail("\"" + from + "\" names no verse of " + prefix);
  }
  const USHORT past_end = static_cast<USHORT>(tr.sNumVersesInBible + 1);
  const USHORT first = from_verse != 0 ? from_verse : 1;
  const USHORT last = to_verse != 0 ? to_verse : past_end;
  // The dialog would search on to the end of the translation here; a range
  // typed backwards on a command line is a mistake, not a request for that.
  if (last < first)
    return fail("the range \"" + from + "\" to \"" + to + "\" ends before it starts");

  const search::Outcome found = search::Search(translation->files(), phrase, first, last);
  for (const search::Told& told : found.told) notices.Tell(told.notice);
  const unsigned count = found.first_verse != 0 && found.listed
                             ? static_cast<unsigned>(std::min<ULONG>(found.verses.size(), 0xFFFF))
                             : 0;
  std::string lines;
  for (unsigned i = 0; i < count; ++i) {
    const std::string label = RowLabel(tr, found.verses[i]);
    if (label.empty()) return fail("cannot place verse " + std::to_string(found.verses[i]));
    lines += label;
    lines += '\n';
  }
  lines += CountLine(count);
  out << lines;
  out.flush();
  if (!out.good()) return fail("cannot write the verses found to standard output");
  return count > 0 ? 0 : 1;
}

}  // namespace qv
