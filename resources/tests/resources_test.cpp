// The registered resources as the reader's windows load them: menus through
// WinLoadMenu, accelerator tables through WinTranslateAccel, dialog
// templates and pictures by id.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_testing.h"
#include "platform/core/pm_win.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace qv {
namespace {

// Layout puts this value where a separator stands, so a real item in the expected tables must not
// have the id 0.
constexpr USHORT kSep = 0;  // a separator in an expected item list

// Registers the resources afresh for each test and supplies a bare frame, which the menus are
// loaded for and the accelerator keys are translated for.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pm::ResetWindowing();
    RegisterResources();
    ULONG flags = FCF_TITLEBAR;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "test", 0, 0, 1, nullptr);
    ASSERT_NE(frame_, NULLHANDLE);
  }
  void TearDown() override { pm::ResetWindowing(); }

  // The null check is an EXPECT because a fatal assertion can only be used in a function that
  // returns void.
  std::vector<pm::MenuItemState> LoadMenu(ULONG id) {
    const HWND menu = WinLoadMenu(frame_, 0, id);
    EXPECT_NE(menu, NULLHANDLE) << "menu " << id;
    return pm::MenuItems(menu);
  }

  HWND frame_ = NULLHANDLE;
};

// ---- menus ---------------------------------------------------------------------------

struct MenuText {
  USHORT id;
  const char* text;
};

// Every item of a menu tree by id (separators left out).
void CollectItems(const std::vector<pm::MenuItemState>& items,
                  std::map<USHORT, const pm::MenuItemState*>* by_id) {
  // The map keeps pointers into the items, so the menu vector must outlive it. The recursion ends
  // at items whose submenu is empty.
  for (const pm::MenuItemState& item : items) {
    // Separators carry no command, and several with the same id would trip the duplicate check
    // below.
    if (item.style & MIS_SEPARATOR) continue;
    EXPECT_EQ(by_id->count(item.id), 0u) << "id " << item.id << " twice";
    (*by_id)[item.id] = &item;
    CollectItems(item.submenu, by_id);
  }
}

// The ids of one level in order, kSep for a separator.
std::vector<USHORT> Layout(const std::vector<pm::MenuItemState>& items) {
  std::vector<USHORT> ids;
  for (const pm::MenuItemState& item : items) {
    // Separators keep their place in the list, so a missing or misplaced one changes the result:
    // three items, a line and a fourth item give {21, 22, 29, 0, 23}.
    ids.push_back((item.style & MIS_SEPARATOR) ? kSep : item.id);
  }
  return ids;
}

// Looks at the given level only, not into submenus; the pointer is good as long as the vector is.
const pm::MenuItemState* FindTop(const std::vector<pm::MenuItemState>& items, USHORT id) {
  for (const pm::MenuItemState& item : items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// Compares the whole tree with a flat table. If the table's ids differ, equal counts and a hit for
// each row together rule out items that are not listed.
void ExpectTexts(const std::vector<pm::MenuItemState>& menu, const std::vector<MenuText>& texts) {
  std::map<USHORT, const pm::MenuItemState*> by_id;
  CollectItems(menu, &by_id);
  EXPECT_EQ(by_id.size(), texts.size()) << "items beyond the table";
  for (const MenuText& row : texts) {
    SCOPED_TRACE(row.id);
    auto it = by_id.find(row.id);
    // A fatal failure leaves only this helper; the calling test still goes on to its layout
    // checks.
    ASSERT_NE(it, by_id.end());
    EXPECT_EQ(it->second->text, row.text);
    EXPECT_EQ(it->second->attribute & MIA_DISABLED, 0u);
  }
}

struct SubmenuLayout {
  USHORT id;
  std::vector<USHORT> items;
};

// Checks order and separators, which the flat comparison by id in ExpectTexts cannot see. A
// submenu without a row in the table is not looked into.
void ExpectLayout(const std::vector<pm::MenuItemState>& menu, const std::vector<USHORT>& top,
                  const std::vector<SubmenuLayout>& submenus) {
  EXPECT_EQ(Layout(menu), top);
  for (const SubmenuLayout& row : submenus) {
    SCOPED_TRACE(row.id);
    const pm::MenuItemState* item = FindTop(menu, row.id);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->style & MIS_SUBMENU);
    EXPECT_EQ(Layout(item->submenu), row.items);
  }
}

// Within one submenu no two items share a mnemonic letter, so each letter
// reaches exactly one item.
void ExpectDistinctMnemonics(const std::vector<pm::MenuItemState>& items) {
  // The set is new for each call, so a letter may return in another submenu: "~Edit" on the bar
  // does not clash with an "e" further down.
  std::set<char> letters;
  for (const pm::MenuItemState& item : items) {
    // An item such as "Cascade Windows" has no tilde and is passed over; a tilde at the very end
    // has no letter after it to read.
    const size_t tilde = item.text.find('~');
    if (tilde != std::string::npos && tilde + 1 < item.text.size()) {
      // Lower case makes "~C" and "~c" count as the same letter: "Clos~e Translation" gives 'e'
      // and "~Close Output File" gives 'c', so these two can share a submenu.
      const char letter = static_cast<char>(std::tolower(item.text[tilde + 1]));
      EXPECT_TRUE(letters.insert(letter).second) << "mnemonic '" << letter << "' twice";
    }
    ExpectDistinctMnemonics(item.submenu);
  }
}

TEST_F(ResourcesTest, MainMenuHoldsEveryCommandWithItsText) {
  const std::vector<pm::MenuItemState> menu = LoadMenu(IDM_MAINMENU);
  ExpectTexts(menu, {
                        {20, "~File"},
                        {21, "Open ~Translation...\t^T"},
                        {22, "Clos~e Translation\t^E"},
                        {29, "~Add Translation...\t^B"},
                        {23, "Cascade Windows"},
                        {24, "Tile Windows"},
                        {25, "Open Output ~File...\t^F"},
                        {26, "~Close Output File\t^C"},
                        {58, "~Product Info..."},
                        {27, "E~xit"},
                        {28, "E~xit\tF3"},
                        {8999, "F1=Help"},
                        {9000, "~Using Help"},
                        {9001, "~General Help"},
                        {9002, "Help ~Keys"},
                        {9003, "Help ~Index"},
                    });
  // Item 27 is on the bar and opens a submenu whose one item, 28, has the same words plus the key
  // hint, so they need different ids.
  ExpectLayout(menu, {20, 27, 8999},
               {
                   {20, {21, 22, 29, kSep, 23, 24, kSep, 25, 26, kSep, 58}},
                   {27, {28}},
                   {8999, {9000, 9001, 9002, 9003}},
               });
  ExpectDistinctMnemonics(menu);
}

TEST_F(ResourcesTest, HelpStandsApartAtTheRightEndOfTheMainMenu) {
  const std::vector<pm::MenuItemState> menu = LoadMenu(IDM_MAINMENU);
  for (const pm::MenuItemState& item : menu) {
    SCOPED_TRACE(item.id);
    // Comparing two truth values tests both sides: the Help item must have the style, and each
    // other item must lack it.
    EXPECT_EQ((item.style & MIS_BUTTONSEPARATOR) != 0, item.id == IDM_HELPMENU);
  }
}

TEST_F(ResourcesTest, TranslationMenuHoldsEveryCommandWithItsText) {
  const std::vector<pm::MenuItemState> menu = LoadMenu(IDM_TRANSLATION);
  ExpectTexts(menu, {
                        {30, "~Edit"},
                        {1400, "Copy Verse(s)\t^Ins"},
                        {32, "Add Verse(s) to Folder\tA"},
                        {33, "Write Verse(s) to File\tW"},
                        {34, "Select a Font"},
                        {40, "~Navigate"},
                        {41, "~Jump To Reference...\t^J"},
                        {42, "Next ~Book\tEnd"},
                        {43, "Previous B~ook\tHome"},
                        {44, "Next ~Chapter\t+"},
                        {45, "Prev C~hapter\t-"},
                        {46, "Next ~Verse\tDown"},
                        {47, "Prev V~erse\tUp"},
                        {49, "Page ~Down\tPgDn"},
                        {48, "Page ~Up\tPgUp"},
                        {52, "~Next Verse in Search Results\tRight"},
                        {53, "~Prev Verse in Search Results\tLeft"},
                        {55, "~Keep Windows in Step\t^K"},
                        {50, "~Search"},
                        {51, "~Search for Text...\t^S"},
                        {70, "~Folder"},
                        {75, "Open Folder..."},
                        {76, "~View Folder Contents..."},
                    });
  // The rows give the order on screen, not that of the numbers: 49 stands before 48, and 1400
  // before 32.
  ExpectLayout(
      menu, {30, 40, 50, 70},
      {
          {30, {1400, 32, 33, kSep, 34}},
          {40,
           {41, kSep, 42, 43, kSep, 44, 45, kSep, 46, 47, kSep, 49, 48, kSep, 52, 53, kSep, 55}},
          {50, {51}},
          {70, {75, 76}},
      });
  ExpectDistinctMnemonics(menu);
}

TEST_F(ResourcesTest, ToolBarShowsThirteenPicturesInButtonOrder) {
  const std::vector<pm::MenuItemState> bar = LoadMenu(IDM_TOOLBAR);
  std::vector<USHORT> expected;
  // Counts 5001 to 5013 with both ends included, thirteen ids; the layout check then also proves
  // that the bar has no separators.
  for (USHORT id = 5001; id <= 5013; ++id) expected.push_back(id);
  EXPECT_EQ(Layout(bar), expected);
  for (const pm::MenuItemState& item : bar) {
    SCOPED_TRACE(item.id);
    EXPECT_TRUE(item.style & MIS_BITMAP);
    EXPECT_FALSE(item.style & MIS_SUBMENU);
    // A tool bar item has no picture field here; its own id is the key under which the picture is
    // registered.
    EXPECT_FALSE(pm::PictureOf(item.id).empty());
  }
}

TEST_F(ResourcesTest, RegisteringAgainLeavesTheSameResources) {
  // Index 1 is the second item of the bar, id 40, whose submenu has the most separators and items
  // and so would show a change well.
  const std::vector<USHORT> before = Layout(LoadMenu(IDM_TRANSLATION)[1].submenu);
  // There is no reset in between, so this second registration meets the first one's entries and
  // must replace them rather than add to them.
  RegisterResources();
  EXPECT_EQ(Layout(LoadMenu(IDM_TRANSLATION)[1].submenu), before);
  EXPECT_EQ(pm::PictureOf(IDB_SEARCH), ToolbarPictureSvg(IDB_SEARCH));
}

// ---- accelerator tables ------------------------------------------------------------------

struct KeyCase {
  // Becomes part of the test's name, so it must be unique in the table and hold letters, digits or
  // underscores only.
  const char* name;
  ULONG table;
  USHORT fs;  // KC_ flags of the WM_CHAR
  USHORT ch;
  USHORT vk;
  USHORT cmd;  // 0: the table does not take the key
};

// Inherits the fixture so that each key case starts with fresh resources and a frame to translate
// for.
class AccelTest : public ResourcesTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AccelTest, KeyGivesItsCommand) {
  const KeyCase& c = GetParam();
  const HACCEL haccel = WinLoadAccelTable(0, 0, c.table);
  ASSERT_NE(haccel, 0u);
  // Built as a window would receive the key: the flags in the low half of mp1 with a repeat count
  // of 1 beside them, the character in the low half of mp2 and the virtual key in the high half.
  QMSG qmsg{};
  qmsg.hwnd = frame_;
  qmsg.msg = WM_CHAR;
  qmsg.mp1 = MPFROM2SHORT(c.fs, 1);
  qmsg.mp2 = MPFROM2SHORT(c.ch, c.vk);
  const BOOL translated = WinTranslateAccel(0, frame_, haccel, &qmsg);
  // A key the table does not take must leave the message untouched, because it is still to be
  // offered to the next table as a WM_CHAR.
  if (c.cmd == 0) {
    EXPECT_FALSE(translated);
    EXPECT_EQ(qmsg.msg, WM_CHAR);
    return;
  }
  // A hit rewrites the message in place: the command goes into mp1 and its source into mp2. The
  // check is fatal because the fields mean nothing without a translation.
  ASSERT_TRUE(translated);
  EXPECT_EQ(qmsg.msg, WM_COMMAND);
  EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), c.cmd);
  EXPECT_EQ(SHORT1FROMMP(qmsg.mp2), CMDSRC_ACCELERATOR);
}

// None of these combinations has KC_KEYUP, so each case is the press of a key, not its release.
constexpr USHORT kChar = KC_CHAR;
constexpr USHORT kCtrlChar = KC_CHAR | KC_CTRL;
constexpr USHORT kShiftChar = KC_CHAR | KC_SHIFT;
constexpr USHORT kVk = KC_VIRTUALKEY;
constexpr USHORT kCtrlVk = KC_VIRTUALKEY | KC_CTRL;

// Letters come in both cases because Shift or Caps Lock changes the character sent. "CtrlCapsE",
// for instance, sends 'E' with KC_CTRL and no KC_SHIFT, and must give the same command as 'e'.
// Cases ending in 0 pin keys that a table must leave alone.
const KeyCase kKeyCases[] = {
    {"CtrlT", IDA_MAIN, kCtrlChar, 't', 0, IDM_OPENTRANS},
    {"CtrlShiftT", IDA_MAIN, kCtrlChar | KC_SHIFT, 'T', 0, IDM_OPENTRANS},
    {"CtrlE", IDA_MAIN, kCtrlChar, 'e', 0, IDM_CLOSETRANS},
    {"CtrlCapsE", IDA_MAIN, kCtrlChar, 'E', 0, IDM_CLOSETRANS},
    {"CtrlB", IDA_MAIN, kCtrlChar, 'b', 0, IDM_ADDTRANS},
    {"CtrlCapsB", IDA_MAIN, kCtrlChar, 'B', 0, IDM_ADDTRANS},
    {"CtrlF", IDA_MAIN, kCtrlChar, 'f', 0, IDM_OPENOUTPUT},
    {"CtrlCapsF", IDA_MAIN, kCtrlChar, 'F', 0, IDM_OPENOUTPUT},
    {"CtrlC", IDA_MAIN, kCtrlChar, 'c', 0, IDM_CLOSEOUTPUT},
    {"CtrlCapsC", IDA_MAIN, kCtrlChar, 'C', 0, IDM_CLOSEOUTPUT},
    {"F3", IDA_MAIN, kVk, 0, VK_F3, IDM_EXIT},
    {"PlainTIsNoCommand", IDA_MAIN, kChar, 't', 0, 0},

    {"CtrlInsert", IDA_TRANSLATION, kCtrlVk, 0, VK_INSERT, IDM_COPYVERSES},
    {"InsertAloneIsNoCommand", IDA_TRANSLATION, kVk, 0, VK_INSERT, 0},
    {"A", IDA_TRANSLATION, kChar, 'a', 0, IDM_ADDTOFOLDER},
    {"ShiftA", IDA_TRANSLATION, kShiftChar, 'A', 0, IDM_ADDTOFOLDER},
    {"W", IDA_TRANSLATION, kChar, 'w', 0, IDM_WRITEVERSES},
    {"CapsW", IDA_TRANSLATION, kChar, 'W', 0, IDM_WRITEVERSES},
    {"CtrlJ", IDA_TRANSLATION, kCtrlChar, 'j', 0, IDM_JUMPTO},
    {"CtrlCapsJ", IDA_TRANSLATION, kCtrlChar, 'J', 0, IDM_JUMPTO},
    {"CtrlK", IDA_TRANSLATION, kCtrlChar, 'k', 0, IDM_KEEPINSTEP},
    {"End", IDA_TRANSLATION, kVk, 0, VK_END, IDM_NEXTBOOK},
    {"Home", IDA_TRANSLATION, kVk, 0, VK_HOME, IDM_PREVBOOK},
    {"Plus", IDA_TRANSLATION, kChar, '+', 0, IDM_NEXTCHAPTER},
    {"ShiftPlus", IDA_TRANSLATION, kShiftChar, '+', 0, IDM_NEXTCHAPTER},
    {"Minus", IDA_TRANSLATION, kChar, '-', 0, IDM_PREVCHAPTER},
    {"Down", IDA_TRANSLATION, kVk, 0, VK_DOWN, IDM_NEXTVERSE},
    {"Up", IDA_TRANSLATION, kVk, 0, VK_UP, IDM_PREVVERSE},
    {"PageDown", IDA_TRANSLATION, kVk, 0, VK_PAGEDOWN, IDM_PAGEDOWN},
    {"PageUp", IDA_TRANSLATION, kVk, 0, VK_PAGEUP, IDM_PAGEUP},
    {"Right", IDA_TRANSLATION, kVk, 0, VK_RIGHT, IDM_NEXTRESULT},
    {"Left", IDA_TRANSLATION, kVk, 0, VK_LEFT, IDM_PREVRESULT},
    {"CtrlS", IDA_TRANSLATION, kCtrlChar, 's', 0, IDM_SEARCH},
    {"CtrlCapsS", IDA_TRANSLATION, kCtrlChar, 'S', 0, IDM_SEARCH},
    {"CtrlR", IDA_TRANSLATION, kCtrlChar, 'r', 0, IDM_SHOWRESULTS},
    {"F", IDA_TRANSLATION, kChar, 'f', 0, IDM_COPYFOLDER},
    {"CapsF", IDA_TRANSLATION, kChar, 'F', 0, IDM_COPYFOLDER},
    // The translation frame is asked first; these keys must reach the main
    // frame's table, so the plain letters must not take them with Ctrl.
    {"CtrlFPassesToMain", IDA_TRANSLATION, kCtrlChar, 'f', 0, 0},
    {"CtrlAPassesOn", IDA_TRANSLATION, kCtrlChar, 'a', 0, 0},
    {"CtrlWPassesOn", IDA_TRANSLATION, kCtrlChar, 'w', 0, 0},
    {"CtrlTPassesToMain", IDA_TRANSLATION, kCtrlChar, 't', 0, 0},
    {"F3PassesToMain", IDA_TRANSLATION, kVk, 0, VK_F3, 0},
    {"PlainSIsNoCommand", IDA_TRANSLATION, kChar, 's', 0, 0},
};

// The generator puts the row's name in place of a number, so a failure reads
// Keys/AccelTest.KeyGivesItsCommand/CtrlT.
INSTANTIATE_TEST_SUITE_P(Keys, AccelTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- dialogs -----------------------------------------------------------------------------

struct ControlRow {
  USHORT id;
  const char* cls;
  const char* text;  // nullptr: free text, not checked
  ULONG kind;        // the class's primary style (BS_, SS_) to find in style
  ULONG kind_mask;   // bits of style holding it; 0 when the class has none
};

// Returns a pointer into the template, null when the id is absent; with duplicate ids the later
// control is never seen.
const pm::ControlTemplate* FindControl(const pm::DialogTemplate& dlg, USHORT id) {
  for (const pm::ControlTemplate& c : dlg.controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// Equal counts together with a hit for each row mean no unlisted control, provided the rows' ids
// differ.
void ExpectControls(const pm::DialogTemplate& dlg, const std::vector<ControlRow>& rows) {
  EXPECT_EQ(dlg.controls.size(), rows.size());
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.id);
    const pm::ControlTemplate* c = FindControl(dlg, row.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->cls, row.cls);
    if (row.text != nullptr) {
      EXPECT_EQ(c->text, row.text);
    }
    // The mask and not the kind tells whether to check, because BS_PUSHBUTTON is itself 0. A list
    // box row has mask 0 and skips the comparison.
    if (row.kind_mask != 0) {
      EXPECT_EQ(c->style & row.kind_mask, row.kind);
    }
    EXPECT_TRUE(c->style & WS_VISIBLE);
  }
}

// Shared edges count as inside: a control at y 0 with cy 12 fits a dialog of cy 12. The additions
// are done as int, so they cannot overflow a SHORT.
bool Inside(const pm::ControlTemplate& inner, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return inner.x >= x && inner.y >= y && inner.x + inner.cx <= x + cx &&
         inner.y + inner.cy <= y + cy;
}

// Rectangles that merely touch do not overlap: one ending at x 50 and one starting there fail the
// test 50 < 50.
bool Overlap(const pm::ControlTemplate& a, const pm::ControlTemplate& b) {
  return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

// A group box draws only its frame, so the controls inside it are not hidden.
bool Frames(const pm::ControlTemplate& box, const pm::ControlTemplate& c) {
  // The kind is the whole value of the low four bits. Comparing it after masking keeps other
  // static kinds that share a bit with SS_GROUPBOX from passing.
  return box.cls == WC_STATIC && (box.style & 0xF) == SS_GROUPBOX &&
         Inside(c, box.x, box.y, box.cx, box.cy);
}

// Every control lies inside the dialog and none covers another, except what
// a group box frames.
void ExpectLaidOut(const pm::DialogTemplate& dlg) {
  for (const pm::ControlTemplate& c : dlg.controls) {
    SCOPED_TRACE(c.id);
    // A control of no size would pass the Inside check and yet show nothing.
    EXPECT_GT(c.cx, 0);
    EXPECT_GT(c.cy, 0);
    EXPECT_TRUE(Inside(c, 0, 0, dlg.cx, dlg.cy));
  }
  for (size_t i = 0; i < dlg.controls.size(); ++i) {
    // Starting at i + 1 takes each pair once and never compares a control with itself; Overlap
    // gives the same answer either way round.
    for (size_t j = i + 1; j < dlg.controls.size(); ++j) {
      const pm::ControlTemplate& a = dlg.controls[i];
      const pm::ControlTemplate& b = dlg.controls[j];
      // Either of the two may be the group box, so both orders are asked. A control that only
      // partly sticks into a box is not framed and is reported.
      if (Frames(a, b) || Frames(b, a)) continue;
      EXPECT_FALSE(Overlap(a, b)) << a.id << " and " << b.id;
    }
  }
}

TEST_F(ResourcesTest, SelectTranslationDialog) {
  const pm::DialogTemplate* dlg = pm::FindDialogTemplate(IDD_SELECTTRANS);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->title, "Select a Translation");
  EXPECT_TRUE(dlg->frame_flags & FCF_TITLEBAR);
  // This dialog differs from the shared kDialogFrame style: it has a title bar but no system menu
  // to close it from.
  EXPECT_FALSE(dlg->frame_flags & FCF_SYSMENU);
  ExpectControls(*dlg,
                 {
                     {IDC_SELECT_GROUP, WC_STATIC, "Available Translations", SS_GROUPBOX, 0xF},
                     {IDC_SELECT_LIST, WC_LISTBOX, "", 0, 0},
                     {DID_OK, WC_BUTTON, "~OK", BS_PUSHBUTTON, BS_PRIMARYSTYLES},
                     {IDC_SELECT_EDIT, WC_BUTTON, "~Edit...", BS_PUSHBUTTON, BS_PRIMARYSTYLES},
                 });
  // Used without a null check: the row for this id in ExpectControls has already reported a
  // missing list.
  const pm::ControlTemplate* list = FindControl(*dlg, IDC_SELECT_LIST);
  EXPECT_EQ(list->font, "10.System Monospaced");
  EXPECT_FALSE(list->style & LS_MULTIPLESEL);
  // "~OK" is the default and enabled at the start; "~Edit..." waits for a selection.
  EXPECT_TRUE(FindControl(*dlg, DID_OK)->style & BS_DEFAULT);
  EXPECT_FALSE(FindControl(*dlg, DID_OK)->style & WS_DISABLED);
  EXPECT_TRUE(FindControl(*dlg, IDC_SELECT_EDIT)->style & WS_DISABLED);
  EXPECT_FALSE(FindControl(*dlg, IDC_SELECT_EDIT)->style & BS_DEFAULT);
  ExpectLaidOut(*dlg);
  // ExpectLaidOut would also accept a list standing beside the box, so its place inside is checked
  // separately.
  EXPECT_TRUE(Frames(*FindControl(*dlg, IDC_SELECT_GROUP), *list));
}

TEST_F(ResourcesTest, ProductInformationDialog) {
  const pm::DialogTemplate* dlg = pm::FindDialogTemplate(IDD_PRODUCTINFO);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->title, "Product Information");
  ExpectControls(*dlg, {
                           {IDC_PRODUCT_ICON, WC_STATIC, "#1", SS_ICON, 0xF},
                           {IDC_PRODUCT_TITLE, WC_STATIC, "Quorvela", SS_TEXT, 0xF},
                           {IDC_PRODUCT_VERSION, WC_STATIC, kVersionLine, SS_TEXT, 0xF},
                           {IDC_PRODUCT_CONTACT, WC_STATIC, nullptr, SS_TEXT, 0xF},
                           {DID_OK, WC_BUTTON, "OK", BS_PUSHBUTTON, BS_PRIMARYSTYLES},
                       });
  // The row above leaves this text open with nullptr, so the one demand on it is that there is
  // some.
  EXPECT_FALSE(FindControl(*dlg, IDC_PRODUCT_CONTACT)->text.empty());
  EXPECT_EQ(FindControl(*dlg, IDC_PRODUCT_TITLE)->font, "14.Tms Rmn");
  EXPECT_TRUE(FindControl(*dlg, DID_OK)->style & BS_DEFAULT);
  ExpectLaidOut(*dlg);
}

// ---- pictures ---------------------------------------------------------------------------

// The elements every SVG Tiny renderer draws; anything else (filters, masks,
// text needing a font) could be left out on screen without a word.
const std::set<std::string> kDrawableElements = {
    "svg",      "g",       "path", "rect",           "circle",         "ellipse", "line",
    "polyline", "polygon", "defs", "linearGradient", "radialGradient", "stop",    "title"};

// What CheckXml found: error keeps the first failure only, root_attributes belong to the outermost
// tag, and elements holds each opened name once. After a failure the other fields cover just the
// part read so far.
struct XmlCheck {
  bool ok = true;
  std::string error;
  std::string root;
  std::map<std::string, std::string> root_attributes;
  std::set<std::string> elements;
};

// A small well-formedness check: balanced tags with valid names, quoted
// attributes, one root element, nothing after it but space.
XmlCheck CheckXml(std::string_view doc) {
  XmlCheck r;
  // The first reason is kept, since later ones would often be its consequences. The lambda returns
  // nothing, so the early exits below use the comma operator to record the reason and return r in
  // one statement.
  auto fail = [&](const std::string& why) {
    if (r.ok) r.error = why;
    r.ok = false;
  };
  // A stack of the elements still open, innermost last. Empty means outside the root, both before
  // it starts and after it ends; root_closed tells these two apart.
  std::vector<std::string> open;
  bool root_closed = false;
  size_t i = 0;
  auto is_name_char = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
  };
  // Each round takes one character of text, one comment, one declaration or one tag, and i moves
  // forward in each, so the loop ends.
  while (i < doc.size() && r.ok) {
    if (doc[i] != '<') {
      // Outside the root only white space may stand; inside an element text is skipped without a
      // look.
      if (open.empty() && !std::isspace(static_cast<unsigned char>(doc[i]))) fail("text outside");
      ++i;
      continue;
    }
    if (doc.substr(i, 4) == "<!--") {
      const size_t end = doc.find("-->", i);
      // A comment is skipped whole, so tags within it are neither balanced nor listed among the
      // elements.
      if (end == std::string_view::npos) return fail("open comment"), r;
      i = end + 3;
      continue;
    }
    if (doc.substr(i, 2) == "<?") {
      const size_t end = doc.find("?>", i);
      // A declaration may stand only at the very start. For the 21 characters of <?xml
      // version="1.0"?> the end is found at 19 and reading goes on at 21.
      if (end == std::string_view::npos || i != 0) return fail("misplaced declaration"), r;
      i = end + 2;
      continue;
    }
    const bool closing = doc.substr(i, 2) == "</";
    i += closing ? 2 : 1;
    const size_t name_start = i;
    while (i < doc.size() && is_name_char(doc[i])) ++i;
    const std::string name(doc.substr(name_start, i - name_start));
    // An exclamation mark is no name character, so a DOCTYPE also ends here and is refused.
    if (name.empty()) return fail("empty tag name"), r;
    if (closing) {
      // In "<svg><path></svg>" the stack is svg, path when </svg> comes; its top is path, so the
      // tag is refused.
      if (open.empty() || open.back() != name) return fail("unbalanced </" + name + ">"), r;
      open.pop_back();
      // Stricter than XML, which allows a space before the closing bracket.
      if (i >= doc.size() || doc[i] != '>') return fail("bad closing tag"), r;
      ++i;
      if (open.empty()) root_closed = true;
      continue;
    }
    if (root_closed) return fail("second root"), r;
    // The tag is not on the stack yet, so an empty stack means this is the root.
    if (open.empty()) r.root = name;
    r.elements.insert(name);
    std::set<std::string> seen;
    // Each round skips space and then either stops at the end of the tag or reads one name="value"
    // pair. The end mark is left unread for the code after the loop.
    for (;;) {
      while (i < doc.size() && std::isspace(static_cast<unsigned char>(doc[i]))) ++i;
      if (i >= doc.size()) return fail("open tag <" + name), r;
      if (doc[i] == '>' || doc.substr(i, 2) == "/>") break;
      const size_t attr_start = i;
      while (i < doc.size() && is_name_char(doc[i])) ++i;
      const std::string attr(doc.substr(attr_start, i - attr_start));
      // The length test comes first so that neither character is read past the end. "<svg x=1>"
      // fails here because '1' stands where the double quote must be; single quotes are refused
      // too.
      if (attr.empty() || i + 1 >= doc.size() || doc[i] != '=' || doc[i + 1] != '"') {
        return fail("bad attribute in <" + name + ">"), r;
      }
      // The search starts behind the opening quote, which is at i + 1, and would otherwise find
      // that one.
      const size_t value_end = doc.find('"', i + 2);
      if (value_end == std::string_view::npos) return fail("open attribute value"), r;
      if (!seen.insert(attr).second) return fail("attribute " + attr + " twice"), r;
      const std::string value(doc.substr(i + 2, value_end - i - 2));
      if (value.find('<') != std::string::npos) return fail("'<' in a value"), r;
      // Works because a tag is pushed only after its attributes: while the root's are read, the
      // stack is still empty.
      if (open.empty()) r.root_attributes[attr] = value;
      i = value_end + 1;
    }
    // A self-closing tag never goes on the stack. As the outermost one, as in "<svg/>", it opens
    // and closes the root at once.
    if (doc[i] == '/') {
      i += 2;
      if (open.empty()) root_closed = true;
    } else {
      ++i;
      open.push_back(name);
    }
  }
  // Text that ends too early is noticed here: after "<svg><path d=\"M0 0\"/>" the stack still
  // holds svg.
  if (r.ok && !open.empty()) fail("unclosed <" + open.back() + ">");
  // Catches an empty document, which passes the loop without a single round.
  if (r.ok && !root_closed) fail("no root element");
  return r;
}

// Well-formedness is a fatal check, because the root and the elements of a broken document are
// incomplete and would only add misleading failures.
void ExpectDrawableSvg(std::string_view svg) {
  const XmlCheck xml = CheckXml(svg);
  ASSERT_TRUE(xml.ok) << xml.error;
  EXPECT_EQ(xml.root, "svg");
  auto attribute = [&](const std::string& name) {
    // A missing attribute comes back as an empty string and so fails the comparisons below with a
    // plain message.
    auto it = xml.root_attributes.find(name);
    return it == xml.root_attributes.end() ? std::string() : it->second;
  };
  // One common coordinate square lets the pictures be scaled alike wherever they are drawn.
  EXPECT_EQ(attribute("viewBox"), "0 0 32 32");
  EXPECT_EQ(attribute("xmlns"), "http://www.w3.org/2000/svg");
  for (const std::string& element : xml.elements) {
    EXPECT_TRUE(kDrawableElements.count(element)) << "<" << element << ">";
  }
}

// Guards the checker itself, since one that accepted everything would make the picture tests
// worthless. Each document breaks one rule; "text<svg/>", for instance, fails at its first
// character.
TEST(XmlCheckTest, RefusesBrokenDocuments) {
  const char* const broken[] = {
      "<svg><path></svg>",
      "<svg><path d=\"M0 0\"/>",
      "<svg x=1></svg>",
      "<svg></svg><svg></svg>",
      "<svg><g></path></g></svg>",
      "<svg d=\"1\" d=\"2\"/>",
      "text<svg/>",
  };
  for (const char* doc : broken) {
    EXPECT_FALSE(CheckXml(doc).ok) << doc;
  }
  // The counterpart: declaration, comment, nesting, a self-closing tag and the line breaks around
  // the root must all be let through.
  EXPECT_TRUE(
      CheckXml("<?xml version=\"1.0\"?>\n<svg a=\"1\"><!-- c --><g><path/></g></svg>\n").ok);
}

TEST_F(ResourcesTest, EveryToolbarPictureIsADrawableSvgOfItsOwn) {
  // string_view compares the characters and not the addresses, so two buttons with equal drawings
  // are caught even when each has its own copy.
  std::set<std::string_view> seen;
  for (USHORT id = kFirstToolbarButton; id <= kLastToolbarButton; ++id) {
    SCOPED_TRACE(id);
    const std::string_view svg = ToolbarPictureSvg(id);
    ExpectDrawableSvg(svg);
    EXPECT_TRUE(seen.insert(svg).second) << "the same picture as another button";
    EXPECT_EQ(pm::PictureOf(id), svg);
  }
  // The ids just outside the range must give an empty view rather than a neighbour's picture.
  EXPECT_TRUE(ToolbarPictureSvg(kFirstToolbarButton - 1).empty());
  EXPECT_TRUE(ToolbarPictureSvg(kLastToolbarButton + 1).empty());
}

TEST_F(ResourcesTest, ProgramIconIsPictureOneAndTheDesktopFile) {
  ExpectDrawableSvg(ProgramIconSvg());
  EXPECT_EQ(pm::PictureOf(ID_MAINWND), ProgramIconSvg());
  // Binary mode keeps line ends as they are in the file, which the exact comparison below depends
  // on.
  std::ifstream file(QV_PROGRAM_ICON_FILE, std::ios::binary);
  ASSERT_TRUE(file) << QV_PROGRAM_ICON_FILE;
  std::ostringstream text;
  text << file.rdbuf();
  // The desktop's file and the built-in text must match to the byte, a final line break included,
  // so a change to one has to be made in the other.
  EXPECT_EQ(text.str(), ProgramIconSvg());
}

}  // namespace
}  // namespace qv
