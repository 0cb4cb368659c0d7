// Help libraries (pages by panel id) and help tables, registered as data,
// the lookups the help instance makes in them, and the page markup.

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include "platform/core/pm_help.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"

namespace pm {
namespace {

// Registration and lookup must both fold the name, or a library stored under one spelling is
// missed under another.
std::string FoldedName(const std::string& name) {
  std::string folded = name;
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return folded;
}

// Resources outlive resets, as the program's other resources do.
struct HelpData {
  std::map<std::string, HelpLibrary> libraries;  // by folded name
  std::map<USHORT, std::vector<HelpTableEntry>> tables;
  std::map<USHORT, std::vector<HelpSubitem>> subtables;
};

HelpData& Data() {
  static auto* data = new HelpData();  // lives for the whole process
  return *data;
}

bool IsFrame(HWND hwnd) {
  const internal::Window* w = internal::FindWindow(hwnd);
  return w != nullptr && hwnd != HWND_DESKTOP && w->class_name == WC_FRAME;
}

std::string ClientClassOf(HWND frame) {
  const internal::Window* client = internal::FindWindow(WinWindowFromID(frame, FID_CLIENT));
  return client != nullptr ? client->class_name : std::string();
}

// Parents up to the desktop, then the owner of the last window reached: a
// dialog's controls lead to the dialog, the dialog to the window it serves.
HWND NextUp(HWND hwnd) {
  const internal::Window* w = internal::FindWindow(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return NULLHANDLE;
  if (w->parent != NULLHANDLE && w->parent != HWND_DESKTOP) return w->parent;
  // An owner that is the desktop ends the walk just as no owner does, so callers need to test only
  // for NULLHANDLE.
  return w->owner != HWND_DESKTOP ? w->owner : NULLHANDLE;
}

// The first match in table order wins. An entry with an empty client_class fits whatever client
// the frame has, so a more specific entry with the same window id must stand before it.
const HelpTableEntry* EntryOf(const std::vector<HelpTableEntry>& table, HWND frame) {
  if (!IsFrame(frame)) return nullptr;
  const USHORT id = WinQueryWindowUShort(frame, QWS_ID);
  for (const HelpTableEntry& entry : table) {
    if (entry.window_id != id) continue;
    if (entry.client_class.empty() || entry.client_class == ClientClassOf(frame)) return &entry;
  }
  return nullptr;
}

// The first frame from hwnd up with an entry; a bound on the walk keeps an
// owner cycle from looping.
constexpr int kMaxWalk = 64;

struct Found {
  HWND frame = NULLHANDLE;
  const HelpTableEntry* entry = nullptr;
};

// The walk starts with hwnd itself. The entry returned points into the registered table, so it
// must not be kept across a new registration of that table.
Found FindEntry(USHORT table_id, HWND hwnd) {
  auto it = Data().tables.find(table_id);
  if (it == Data().tables.end()) return {};
  HWND w = hwnd;
  for (int step = 0; w != NULLHANDLE && step < kMaxWalk; ++step, w = NextUp(w)) {
    if (const HelpTableEntry* entry = EntryOf(it->second, w)) return {w, entry};
  }
  return {};
}

// 0 means "no panel" to the callers, and subtable 0 means "no subtable". If a control is listed
// twice, its first item with that id decides.
USHORT SubitemPanel(USHORT subtable, USHORT control_id) {
  auto it = Data().subtables.find(subtable);
  if (subtable == 0 || it == Data().subtables.end()) return 0;
  for (const HelpSubitem& item : it->second) {
    if (item.control_id == control_id) return item.panel;
  }
  return 0;
}

// ---- markup ----
constexpr std::string_view kLinkOpen = "[[";
constexpr std::string_view kLinkClose = "]]";
constexpr unsigned long kMaxPanel = 0xFFFF;

// Accepts 1 to 65535. At most five digits keep the sum under 100000, so it cannot overflow before
// the range test: "70000" is refused there, "00012" gives 12.
bool ParsePanel(std::string_view digits, USHORT* panel) {
  if (digits.empty() || digits.size() > 5) return false;
  unsigned long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  if (value == 0 || value > kMaxPanel) return false;
  *panel = static_cast<USHORT>(value);
  return true;
}

// Text joins a preceding span without a link, so a refused "[[" does not split the text around it
// into several spans.
void AddText(std::vector<HelpSpan>* spans, std::string_view text) {
  if (text.empty()) return;
  if (!spans->empty() && spans->back().link == 0) {
    spans->back().text.append(text);
  } else {
    spans->push_back(HelpSpan{std::string(text), 0});
  }
}

// A link is written [[panel|label]], as in "[[12|Printing]]"; link 0 marks a plain span.
std::vector<HelpSpan> ParseSpans(std::string_view text) {
  std::vector<HelpSpan> spans;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find(kLinkOpen, pos);
    if (open == std::string_view::npos) break;
    const size_t close = text.find(kLinkClose, open + kLinkOpen.size());
    const size_t bar = text.find('|', open + kLinkOpen.size());
    USHORT panel = 0;
    // The npos tests must come first, as the later ones do arithmetic on bar and close. A bar
    // beyond the close belongs to later text, and an empty label is refused.
    if (close == std::string_view::npos || bar == std::string_view::npos || bar > close ||
        bar + 1 == close ||
        !ParsePanel(text.substr(open + kLinkOpen.size(), bar - open - kLinkOpen.size()), &panel)) {
      // A refused opening stays as text and the search resumes right behind it, so a good link
      // further on is still found: "[[x [[5|Go]]" gives the text "[[x " and a link to 5.
      AddText(&spans, text.substr(pos, open + kLinkOpen.size() - pos));
      pos = open + kLinkOpen.size();
      continue;
    }
    AddText(&spans, text.substr(pos, open - pos));
    spans.push_back(HelpSpan{std::string(text.substr(bar + 1, close - bar - 1)), panel});
    pos = close + kLinkClose.size();
  }
  AddText(&spans, text.substr(std::min(pos, text.size())));
  return spans;
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// Turns lines into blocks, with at most one block open at a time. Starting a block closes the one
// before it, and Finish must be called to get the last one.
class BlockBuilder {
 public:
  void Line(std::string_view raw) {
    const std::string_view line = Trimmed(raw);
    if (line.empty()) return Flush();
    // The line is already trimmed, so indented markers count, while a marker with nothing after it
    // has lost its space and is taken as ordinary text.
    if (line.starts_with("== ")) return Start(HelpBlockKind::kHeading, line.substr(3), true);
    if (line.starts_with("* ")) return Start(HelpBlockKind::kItem, line.substr(2), false);
    // A plain line continues an open paragraph or item, joined by one space.
    if (open_ && kind_ != HelpBlockKind::kHeading) {
      text_ += ' ';
      text_.append(line);
      return;
    }
    Start(HelpBlockKind::kParagraph, line, false);
  }

  // Moves the blocks out, so a builder serves for one text.
  std::vector<HelpBlock> Finish() {
    Flush();
    return std::move(blocks_);
  }

 private:
  void Start(HelpBlockKind kind, std::string_view text, bool closed) {
    Flush();
    kind_ = kind;
    text_ = std::string(text);
    open_ = true;
    // A heading is one line long: closing it here makes the next plain line start a paragraph.
    if (closed) Flush();
  }

  void Flush() {
    if (!open_) return;
    // Links are parsed only when the whole block is gathered, so a label broken over two lines
    // still works.
    blocks_.push_back(HelpBlock{kind_, ParseSpans(text_)});
    open_ = false;
    text_.clear();
  }

  std::vector<HelpBlock> blocks_;
  HelpBlockKind kind_ = HelpBlockKind::kParagraph;
  std::string text_;
  bool open_ = false;
};

}  // namespace

// Registering a name again, in whatever case, replaces the library, and page pointers from
// FindHelpPage into the old one become invalid.
void RegisterHelpLibrary(const std::string& name, HelpLibrary library) {
  Data().libraries[FoldedName(name)] = std::move(library);
}

bool HelpLibraryRegistered(const std::string& name) {
  return Data().libraries.contains(FoldedName(name));
}

// Panel 0 finds nothing, even if a page carries that number.
const HelpPage* FindHelpPage(const std::string& library, USHORT panel) {
  auto it = Data().libraries.find(FoldedName(library));
  if (it == Data().libraries.end() || panel == 0) return nullptr;
  for (const HelpPage& page : it->second.pages) {
    if (page.panel == panel) return &page;
  }
  return nullptr;
}

const HelpLibrary* FindHelpLibrary(const std::string& name) {
  auto it = Data().libraries.find(FoldedName(name));
  return it == Data().libraries.end() ? nullptr : &it->second;
}

USHORT StandardDialogPanel(const std::string& library, const std::string& title) {
  const HelpLibrary* found = FindHelpLibrary(library);
  if (found == nullptr) return 0;
  for (const auto& [dialog_title, panel] : found->standard_dialogs) {
    // Titles must match exactly, case included, unlike the library's name.
    if (dialog_title == title) return panel;
  }
  return 0;
}

void RegisterHelpTable(USHORT id, std::vector<HelpTableEntry> entries) {
  Data().tables[id] = std::move(entries);
}

void RegisterHelpSubtable(USHORT id, std::vector<HelpSubitem> items) {
  Data().subtables[id] = std::move(items);
}

// The innermost listed window wins: from the focus upwards, then the frame itself, then the
// entry's extended panel. 0 means that no frame on the way has an entry.
USHORT HelpPanelForFocus(USHORT table, HWND focus) {
  const Found found = FindEntry(table, focus);
  if (found.entry == nullptr) return 0;
  // FindEntry reached the frame by these same NextUp steps within its bound, so this loop ends
  // too.
  for (HWND w = focus; w != NULLHANDLE && w != found.frame; w = NextUp(w)) {
    const USHORT panel = SubitemPanel(found.entry->subtable, WinQueryWindowUShort(w, QWS_ID));
    if (panel != 0) return panel;
  }
  // The frame itself may be listed in its subtable (the main window's is).
  const USHORT own = SubitemPanel(found.entry->subtable, WinQueryWindowUShort(found.frame, QWS_ID));
  return own != 0 ? own : found.entry->ext_panel;
}

USHORT ExtendedHelpPanel(USHORT table, HWND hwnd) {
  const Found found = FindEntry(table, hwnd);
  return found.entry != nullptr ? found.entry->ext_panel : USHORT{0};
}

std::vector<HelpBlock> ParseHelpText(const std::string& text) {
  BlockBuilder builder;
  size_t start = 0;
  // With <= the empty piece after a final newline is also passed on, and does no harm, as an empty
  // line only closes a block. Empty text gives no blocks.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    builder.Line(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  return builder.Finish();
}

}  // namespace pm
