// quorvela-text: prints verses as the reader's export writes them, one line
// each: the label "%s %2d:%d " (book short name, chapter, verse within the
// chapter), the whole verse text, a carriage return and a line feed. The
// translation is opened straight from DIR (no window, no change of
// directory) and its verses are read a run at a time.
#include <cstring>
#include <memory>
#include <string>

#include "builder/session.h"
#include "builder/tools.h"
#include "platform/core/pm_services.h"
#include "textstore/core.h"

namespace qv::build {
namespace {

constexpr const char* kUsage =
    "usage: quorvela-text DIR PREFIX \"REFERENCE[-REFERENCE]\"\n"
    "\n"
    "Prints verses of the translation whose configuration is PREFIX.CNF in DIR,\n"
    "exactly as the Quorvela reader exports them. A reference is typed as in the\n"
    "reader (\"Gen 1:1\", \"1 Kin 2\", \"john 11:35\"); the end of a range may be\n"
    "given as a verse (\"Gen 1:1-5\") or chapter and verse (\"Gen 1:31-2:3\") of the\n"
    "same book.\n";

bool HasLetter(const std::string& s) {
  for (char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  }
  return false;
}

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

}  // namespace

int RunTextTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  pm::SetUserServices(&pm::StderrServices());
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  if (args.size() != 3) {
    err << "quorvela-text: expected DIR PREFIX REFERENCE\n" << kUsage;
    return 2;
  }
  const std::string& dir = args[0];
  const std::string& prefix = args[1];
  const auto fail = [&err](const std::string& message) {
    err << "quorvela-text: " << message << "\n";
    return 1;
  };

  std::unique_ptr<ReaderSession> session;
  if (Status s = ReaderSession::Open(dir, prefix, &session); !s.ok()) return fail(s.message());
  const TRANSLATION& tr = session->translation();

  const std::string& range = args[2];
  const size_t dash = range.find('-', 1);
  // One range, two ends: text after a second end would be ignored unread.
  if (dash != std::string::npos && range.find('-', dash + 1) != std::string::npos) {
    return fail("the range \"" + range + "\" has more than two ends");
  }
  const std::string first_ref = Trimmed(range.substr(0, dash));
  std::string last_ref = dash == std::string::npos ? first_ref : Trimmed(range.substr(dash + 1));
  if (last_ref.empty()) return fail("the range \"" + range + "\" has no end");

  const USHORT first = session->VerseOf(first_ref);
  if (first == 0) return fail("\"" + first_ref + "\" names no book and chapter of " + prefix);
  if (!HasLetter(last_ref)) {
    // "5" or "2:3" ends the range in the first reference's book (and chapter).
    CHAPTER_TABLE at{};
    if (!LocateVerse(tr, first, &at, nullptr)) return fail("cannot place " + first_ref);
    const BOOK_TABLE& book = tr.Bk[at.bBook - 1];
    const std::string name(book.szShortName, strnlen(book.szShortName, sizeof book.szShortName));
    last_ref = last_ref.find(':') != std::string::npos
                   ? name + " " + last_ref
                   : name + " " + std::to_string(at.bChapter) + ":" + last_ref;
  }
  const USHORT last = session->VerseOf(last_ref);
  if (last == 0) return fail("\"" + last_ref + "\" names no book and chapter of " + prefix);
  if (last < first) return fail("the range \"" + range + "\" ends before it starts");

  // The lines go out in blocks; what was read before a verse that cannot
  // be read is still printed.
  constexpr size_t kBlockChars = 64 * 1024;
  std::string lines;
  std::string label;
  std::string text;
  for (unsigned v = first; v <= last; ++v) {
    label = session->Label(static_cast<USHORT>(v));
    if (label.empty() || !session->WholeVerseText(static_cast<USHORT>(v), &text)) {
      out << lines;
      out.flush();
      return fail("cannot read verse " + std::to_string(v) + " of " + prefix);
    }
    lines.append(label).append(text).append("\r\n");
    if (lines.size() >= kBlockChars) {
      out << lines;
      lines.clear();
    }
  }
  out << lines;
  out.flush();
  if (!out.good()) return fail("cannot write the verses to standard output");
  return 0;
}

}  // namespace qv::build
