// quorvela-search: runs the concordance search of the Search Concordance
// dialog on a translation without a screen. The range is checked as the
// dialog checks its From and To fields, the search is the engine's own, and
// each verse found is printed as the results window labels its rows.
#include "search/tool/search_tool.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/pm.h"
#include "platform/core/pm_services.h"
#include "search/search.h"
#include "search/tool/search_slot.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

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
    "begins (\"lov*\"). FROM and TO limit the search to a range of verses, typed\n"
    "as in the reader (\"Matt\", \"Rom 5:1\"); a book alone as TO ends the range at\n"
    "the end of that book. An empty FROM or TO leaves that side open.\n"
    "Exit status: 0 verses were found, 1 none were found or the search was\n"
    "refused, 2 a usage error.\n";

// The dialog's From and To fields hold at most this many characters.
constexpr size_t kFieldChars = kReferenceChars;
constexpr size_t kFirstArgs = 3;
constexpr size_t kMostArgs = 5;

// A headless entry field holding a typed range end, as the dialog's field.
class RangeField {
 public:
  RangeField(USHORT id, const std::string& text)
      : hwnd_(WinCreateWindow(HWND_DESKTOP, WC_ENTRYFIELD, text.c_str(), 0, 0, 0, 0, 0, NULLHANDLE,
                              HWND_TOP, id, nullptr, nullptr)) {}
  ~RangeField() {
    if (hwnd_ != NULLHANDLE) WinDestroyWindow(hwnd_);
  }
  RangeField(const RangeField&) = delete;
  RangeField& operator=(const RangeField&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
};

// Puts the verse a typed range end names into Sr (From: usFromVerse, To:
// usToVerse; 0 for an empty text). False when the text names no verse.
bool CheckRangeEnd(HWND client, USHORT id, const std::string& text) {
  RangeField field(id, text);
  if (field.hwnd() == NULLHANDLE) return false;
  return ValidateRefField(client, field.hwnd(), id) == 0;
}

// "%s %2d:%d" of the verse, the results window's row label without its
// trailing blank; empty when the verse cannot be placed.
std::string RowLabel(HWND client, USHORT verse) {
  CHAPTER_TABLE where{};
  if (fnCnvtVerseToBook(client, verse, &where) != 0) return {};
  const TRANSLATION& tr = Tr[sActiveTransOffset];
  if (where.bBook < 1 || where.bBook > std::min<int>(tr.sNumBooks, kMaxBooks)) return {};
  const BOOK_TABLE& book = tr.Bk[where.bBook - 1];
  char label[64];
  std::snprintf(label, sizeof label, "%.*s %2d:%d",
                static_cast<int>(strnlen(book.szShortName, sizeof book.szShortName)),
                book.szShortName, where.bChapter, where.usFirstVerse);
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

  std::unique_ptr<SearchSlot> slot;
  if (Status s = SearchSlot::Open(dir, prefix, &slot); !s.ok()) return fail(s.message());
  const HWND client = slot->client();

  // As the dialog's OK: To first, then From; an open end is the start or
  // one past the end of the translation.
  if (!CheckRangeEnd(client, kToFieldId, to)) {
    return fail("\"" + to + "\" names no verse of " + prefix);
  }
  if (!CheckRangeEnd(client, kFromFieldId, from)) {
    return fail("\"" + from + "\" names no verse of " + prefix);
  }
  const USHORT past_end = static_cast<USHORT>(slot->translation().sNumVersesInBible + 1);
  const USHORT first = Sr.usFromVerse != 0 ? Sr.usFromVerse : 1;
  const USHORT last = Sr.usToVerse != 0 ? Sr.usToVerse : past_end;
  // The dialog would search on to the end of the translation here; a range
  // typed backwards on a command line is a mistake, not a request for that.
  if (last < first)
    return fail("the range \"" + from + "\" to \"" + to + "\" ends before it starts");

  const USHORT found = MakeSearchList(client, phrase.c_str(), first, last);
  // A refused phrase search returns 3, which may also be a first verse found:
  // the list's count decides.
  const unsigned count = found != 0 && Sr.paSearchList != nullptr ? Sr.usVersesInSearchList : 0;
  std::string lines;
  for (unsigned i = 0; i < count; ++i) {
    const std::string label = RowLabel(client, Sr.paSearchList[i]);
    if (label.empty()) return fail("cannot place verse " + std::to_string(Sr.paSearchList[i]));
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
