// The help library and help tables as registered: every panel a table, a
// link or a help request names is a page; the index reaches every page; the
// keys page names every key of accelerator tables 1, 12 and 13.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/pm_help.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_testing.h"
#include "platform/core/pm_win.h"
#include "resources/help_ids.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace qv {
namespace {

using namespace qv::help;

// Walks the parsed blocks and their spans; a link of 0 marks a span that leads nowhere, and the
// set folds repeated links to one page.
std::set<USHORT> LinksOf(const pm::HelpPage& page) {
  std::set<USHORT> links;
  for (const pm::HelpBlock& block : pm::ParseHelpText(page.text)) {
    for (const pm::HelpSpan& span : block.spans) {
      if (span.link != 0) links.insert(span.link);
    }
  }
  return links;
}

// A key as the keys page names it: "Ctrl+S", "PgDn", "A", "+".
std::string KeyName(const ACCEL& a) {
  // Virtual keys have no printable character, so a key newly used in an accelerator table needs
  // its page name added here.
  static const std::map<USHORT, std::string> kVirtual = {
      {VK_INSERT, "Ins"},  {VK_F3, "F3"},    {VK_END, "End"},       {VK_HOME, "Home"},
      {VK_DOWN, "Down"},   {VK_UP, "Up"},    {VK_PAGEDOWN, "PgDn"}, {VK_PAGEUP, "PgUp"},
      {VK_RIGHT, "Right"}, {VK_LEFT, "Left"}};
  std::string name = (a.fs & AF_CONTROL) != 0 ? "Ctrl+" : "";
  if ((a.fs & AF_VIRTUALKEY) != 0) {
    auto it = kVirtual.find(a.key);
    // A key missing from the map gets a name ending in "?", which then shows up in the failure
    // message of the keys page test.
    return it != kVirtual.end() ? name + it->second : name + "?";
  }
  // Upper case folds both letter forms into one entry: 's' and 'S' with AF_CONTROL both become
  // "Ctrl+S".
  return name + static_cast<char>(std::toupper(a.key));
}

// The name stands in the page as a key of a list item: after "* " or ", ",
// before ":" or ",".
bool NamesKey(const std::string& text, const std::string& name) {
  // The delimiters keep a short name from matching inside a word, as "A" would in "Add". In "*
  // PgDn, PgUp:" the first name is found as "* PgDn," and the second as ", PgUp:".
  for (const char* before : {"* ", ", "}) {
    for (const char* after : {":", ","}) {
      if (text.find(before + name + after) != std::string::npos) return true;
    }
  }
  return false;
}

class HelpPagesTest : public ::testing::Test {
 protected:
  // The library is looked up after registration, and the fatal check stops a test before it can
  // use a null library_.
  void SetUp() override {
    pm::ResetWindowing();
    RegisterResources();
    library_ = pm::FindHelpLibrary(kLibraryName);
    ASSERT_NE(library_, nullptr);
  }
  void TearDown() override { pm::ResetWindowing(); }

  bool HasPage(USHORT panel) const { return pm::FindHelpPage(kLibraryName, panel) != nullptr; }

  const pm::HelpLibrary* library_ = nullptr;
};

TEST_F(HelpPagesTest, EveryPanelNamedIsAPageWithATitleAndText) {
  std::set<USHORT> panels;
  for (const pm::HelpPage& page : library_->pages) {
    // insert reports false in second when the panel number was already there, which is how a
    // duplicate page is noticed.
    EXPECT_TRUE(panels.insert(page.panel).second) << "panel " << page.panel << " twice";
    EXPECT_FALSE(page.title.empty()) << page.panel;
    EXPECT_GT(pm::ParseHelpText(page.text).size(), 0u) << page.panel;
    for (USHORT link : LinksOf(page)) {
      EXPECT_TRUE(HasPage(link)) << "page " << page.panel << " links to " << link;
    }
  }
  // These panels are named by the library itself rather than by a link, so the loop over the pages
  // does not cover them.
  for (USHORT panel : {library_->using_help_panel, library_->keys_panel, library_->index_panel,
                       library_->contents_panel}) {
    EXPECT_TRUE(HasPage(panel)) << panel;
  }
  EXPECT_EQ(pm::StandardDialogPanel(kLibraryName, "Select a Font"), kPanelSelectFont);
}

TEST_F(HelpPagesTest, TheIndexReachesEveryPage) {
  const pm::HelpPage* index = pm::FindHelpPage(kLibraryName, library_->index_panel);
  ASSERT_NE(index, nullptr);
  const std::set<USHORT> listed = LinksOf(*index);
  for (const pm::HelpPage& page : library_->pages) {
    // The index need not link to itself.
    if (page.panel == library_->index_panel) continue;
    EXPECT_TRUE(listed.contains(page.panel)) << "the index lacks " << page.title;
  }
}

// The help tables as windows meet them: each frame or dialog id of the
// program, with its client class where ids are shared, finds its page.
TEST_F(HelpPagesTest, TheHelpTableGivesEveryWindowItsPage) {
  // The client classes must exist before the loop creates frames with them. The default procedure
  // is enough, because the lookup is what is tested here, not the windows' behaviour.
  WinRegisterClass(0, kTranslationClientClass, WinDefWindowProc, 0, 4);
  WinRegisterClass(0, kResultsClientClass, WinDefWindowProc, 0, 4);
  // Id 13 stands here twice, once with each client class, so the id alone cannot decide the page.
  // A null class makes a frame without a client.
  const struct {
    USHORT id;
    PCSZ client_class;
    USHORT panel;
  } cases[] = {
      {kWindowMain, nullptr, kPanelMainWindow},
      {12, kTranslationClientClass, kPanelTranslationWindow},
      {13, kTranslationClientClass, kPanelTranslationWindow},
      {14, kTranslationClientClass, kPanelTranslationWindow},
      {13, kResultsClientClass, kPanelSearchResults},
      {1500, nullptr, kPanelJumpTo},
      {1600, nullptr, kPanelSearchConcordance},
      {1900, nullptr, kPanelFolder},
      {2300, nullptr, kPanelFileOpen},
      {6000, nullptr, kPanelProductInfo},
      {7000, nullptr, kPanelSelectTranslation},
      {8000, nullptr, kPanelEditConfiguration},
  };
  for (const auto& c : cases) {
    ULONG flags = FCF_TITLEBAR;
    HWND client = NULLHANDLE;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, c.client_class, "w", 0, 0, c.id,
                                          c.client_class != nullptr ? &client : nullptr);
    ASSERT_NE(frame, NULLHANDLE);
    // The lookup starts at the client where there is one, so it has to find its way from there to
    // the frame's id.
    const HWND focus = client != NULLHANDLE ? client : frame;
    // Help for the window as a whole and help for the focus must agree when the focus is on the
    // window itself.
    EXPECT_EQ(pm::ExtendedHelpPanel(kHelpTable, focus), c.panel) << c.id;
    EXPECT_EQ(pm::HelpPanelForFocus(kHelpTable, focus), c.panel) << c.id;
    EXPECT_TRUE(HasPage(c.panel)) << c.panel;
    WinDestroyWindow(frame);
  }
  // Subtable 1500: every control of the Jump To dialog, 1501 to 1514.
  ULONG flags = FCF_TITLEBAR;
  const HWND dialog =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "Jump To", 0, 0, kWindowJumpTo, nullptr);
  for (USHORT id = 1501; id <= 1514; ++id) {
    const HWND control = WinCreateWindow(dialog, WC_STATIC, "", 0, 0, 0, 0, 0, dialog, HWND_TOP, id,
                                         nullptr, nullptr);
    EXPECT_EQ(pm::HelpPanelForFocus(kHelpTable, control), kPanelJumpTo) << id;
  }
}

TEST_F(HelpPagesTest, TheKeysPageNamesEveryAcceleratorKey) {
  const pm::HelpPage* keys = pm::FindHelpPage(kLibraryName, library_->keys_panel);
  ASSERT_NE(keys, nullptr);
  for (ULONG table : {IDA_MAIN, IDA_TRANSLATION, IDA_SEARCHLIST}) {
    ULONG flags = FCF_TITLEBAR;
    // Each table gets a frame of its own, so the keys read back below come from this table and not
    // from an earlier round.
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "k", 0, 0, 1, nullptr);
    ASSERT_TRUE(WinSetAccelTable(0, WinLoadAccelTable(0, 0, table), frame)) << table;
    const std::vector<ACCEL> accels = pm::AccelTableOf(frame);
    // Without this check an empty table would pass, since the loop below would have nothing to
    // compare.
    EXPECT_FALSE(accels.empty()) << table;
    for (const ACCEL& a : accels) {
      EXPECT_TRUE(NamesKey(keys->text, KeyName(a))) << "table " << table << ": " << KeyName(a);
    }
    WinDestroyWindow(frame);
  }
}

}  // namespace
}  // namespace qv
