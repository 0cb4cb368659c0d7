// Dialogs: loading from a template, WM_INITDLG, the default dialog procedure,
// the modal loop (driven headless by queued actions, or waiting for a screen
// backend's input), nesting, and WM_QUIT arriving while a dialog runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_dlg.h"
#include "platform/core/pm_gpi.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_testing.h"
#include "platform/tests/test_support.h"

namespace {

using pm_test::Events;
using pm_test::EventsOf;

// Each id serves twice: a template is registered and loaded by it, and queued actions find their
// dialog by it. The loaded frame carries it as its window id too.
constexpr ULONG kDlg = 9100;
constexpr USHORT kLabel = 9101, kEntry = 9102, kList = 9103, kOther = 9104;
constexpr ULONG kOuterDlg = 9200;
constexpr USHORT kOpenInner = 9201;

// Builds one row of a template's control list. Position and size are in dialog units, not window
// units. An empty font leaves the control to inherit the dialog's font, which the load test checks
// on the entry field.
pm::ControlTemplate Control(PCSZ cls, PCSZ text, USHORT id, ULONG style, SHORT x, SHORT y, SHORT cx,
                            SHORT cy, PCSZ font = "") {
  pm::ControlTemplate c;
  c.cls = cls;
  c.text = text;
  c.id = id;
  c.style = style;
  c.x = x;
  c.y = y;
  c.cx = cx;
  c.cy = cy;
  c.font = font;
  return c;
}

// Runs before each test, from SetUp. The outer dialog sets no position, font or frame flags, so it
// takes the defaults of the template type.
void RegisterTemplates() {
  pm::DialogTemplate d;
  d.id = kDlg;
  d.title = "Jump To";
  d.frame_flags = FCF_TITLEBAR | FCF_DLGBORDER;
  d.x = 10;
  d.y = 20;
  d.cx = 200;
  d.cy = 100;
  d.font = "9.Helv";
  // The order matters to the tests. The first control is the one WM_INITDLG names, the label
  // cannot take the focus so the entry field gets it, and the order also becomes the z-order of
  // the children.
  d.controls = {
      Control(WC_STATIC, "~Reference:", kLabel, WS_VISIBLE | SS_TEXT, 4, 80, 40, 8),
      Control(WC_ENTRYFIELD, "Gen 1:1", kEntry, WS_VISIBLE | ES_MARGIN, 48, 80, 100, 8),
      Control(WC_LISTBOX, "", kList, WS_VISIBLE, 4, 24, 140, 50, "10.System Monospaced"),
      Control(WC_BUTTON, "~OK", DID_OK, WS_VISIBLE | BS_PUSHBUTTON | BS_DEFAULT, 4, 4, 40, 14),
      Control(WC_BUTTON, "Cancel", DID_CANCEL, WS_VISIBLE | BS_PUSHBUTTON, 48, 4, 40, 14),
      Control(WC_BUTTON, "~Other", kOther, WS_VISIBLE | BS_PUSHBUTTON, 92, 4, 40, 14),
  };
  pm::RegisterDialogTemplate(d);

  pm::DialogTemplate outer;
  outer.id = kOuterDlg;
  outer.title = "Outer";
  outer.cx = 100;
  outer.cy = 60;
  outer.controls = {
      Control(WC_BUTTON, "Open", kOpenInner, WS_VISIBLE | BS_PUSHBUTTON, 4, 4, 40, 14),
  };
  pm::RegisterDialogTemplate(outer);
}

// What the procedure saw at its last WM_INITDLG. SetUp clears it, so a dlg that is still
// NULLHANDLE means that no dialog got as far as being initialised.
struct InitSeen {
  HWND dlg = NULLHANDLE;
  HWND first = NULLHANDLE;
  PVOID params = nullptr;
  std::string entry_text;  // the controls exist at WM_INITDLG
};
// These are globals because a window procedure is a plain function and cannot carry a test's own
// state. They outlive a test, so whatever is added here must also be reset in SetUp.
InitSeen init_seen;
// What TestDlgProc returns from WM_INITDLG. A TRUE value also makes it move the focus to the list
// first.
MRESULT init_answer = FALSE;
// Ids of the WM_COMMAND messages that reached the procedure, in order of arrival, whether or not
// the default then ended the dialog.
std::vector<USHORT> commands_seen;
// Makes the procedure handle the Other button itself instead of letting the default end the dialog
// with that id.
bool swallow_other = false;

// Records WM_INITDLG and WM_COMMAND, leaves the rest to the default.
MRESULT TestDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG: {
      init_seen.dlg = hwnd;
      init_seen.first = HWNDFROMMP(mp1);
      init_seen.params = PVOIDFROMMP(mp2);
      char text[64];
      WinQueryDlgItemText(hwnd, kEntry, sizeof text, text);
      init_seen.entry_text = text;
      // The focus has to be moved before TRUE is returned, since that answer says the procedure
      // has placed it. With FALSE the loader picks the first control that takes it.
      if (init_answer) WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, kList));
      return init_answer;
    }
    case WM_COMMAND:
      commands_seen.push_back(SHORT1FROMMP(mp1));
      // Returning here skips WinDefDlgProc, which would dismiss the dialog with the command's id.
      // Other commands are recorded and then still end the dialog.
      if (swallow_other && SHORT1FROMMP(mp1) == kOther) return 0;
      break;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// The two flags start at the opposite of what the nesting test expects, so the test fails if the
// inner dialog never runs.
struct OuterSeen {
  ULONG inner_result = 0;
  bool outer_enabled_during_inner = true;
  bool outer_enabled_after_inner = false;
};
OuterSeen outer_seen;

// Runs a second modal dialog from inside a message of the first. The call to WinDlgBox does not
// return until the inner dialog is dismissed, so the outer window's state can be sampled both
// during and after it.
MRESULT OuterDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == kOpenInner) {
    // Must be queued before WinDlgBox, which blocks. Without an action the inner dialog would be
    // cancelled and its result would not be 7.
    pm::QueueDialogAction(kDlg, [hwnd](HWND inner) {
      outer_seen.outer_enabled_during_inner = WinIsWindowEnabled(hwnd) != FALSE;
      WinDismissDlg(inner, 7);
    });
    outer_seen.inner_result = WinDlgBox(HWND_DESKTOP, hwnd, TestDlgProc, 0, kDlg, nullptr);
    outer_seen.outer_enabled_after_inner = WinIsWindowEnabled(hwnd) != FALSE;
    // The inner result is carried in the outer one: 100 + 7 = 107 shows that both values came back
    // through both loops.
    WinDismissDlg(hwnd, 100 + outer_seen.inner_result);
    return 0;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// The key is posted, not sent, so it passes through the queue and the dialog's loop as typed input
// would. The low half of mp2 is the character, 0 here, and the high half is the virtual key.
void PostKey(HWND hwnd, USHORT vk) {
  WinPostMsg(hwnd, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY), MPFROM2SHORT(0, vk));
}

// Gives each test fresh templates, cleared records and an owner window. Tests either load a dialog
// and inspect it, or call Run and check the modal result.
class DialogTest : public pm_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    RegisterTemplates();
    init_seen = InitSeen{};
    init_answer = FALSE;
    commands_seen.clear();
    swallow_other = false;
    outer_seen = OuterSeen{};
    owner_ = MakeWindow();
    // A fatal failure in SetUp makes gtest skip the test body, so tests can use owner_ without
    // checking it.
    ASSERT_NE(owner_, NULLHANDLE);
  }
  void TearDown() override {
    // The metrics are shared by the whole program and one test changes them. Left at 8 x 20 they
    // would upset the sizes that other tests expect.
    pm::SetDialogFontMetrics(6, 16);
    WindowTest::TearDown();
  }
  // Runs a dialog modally over owner_ and returns its result. Anything that should end it has to
  // be queued beforehand, as the call blocks until the dialog is over.
  ULONG Run(ULONG id = kDlg, PFNWP proc = TestDlgProc, PVOID params = nullptr) {
    return WinDlgBox(HWND_DESKTOP, owner_, proc, 0, id, params);
  }
  HWND owner_ = NULLHANDLE;
};

// ---- loading --------------------------------------------------------------------
TEST_F(DialogTest, LoadBuildsTheFrameAndControlsFromTheTemplate) {
  // WinLoadDlg builds the dialog and returns without running a loop, so the test can look at the
  // live windows.
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, owner_, TestDlgProc, 0, kDlg, nullptr);
  ASSERT_NE(dlg, NULLHANDLE);
  char cls[8];
  WinQueryClassName(dlg, sizeof cls, cls);
  EXPECT_STREQ(cls, WC_FRAME);
  EXPECT_EQ(WinQueryWindowUShort(dlg, QWS_ID), kDlg);
  EXPECT_EQ(WinQueryWindow(dlg, QW_PARENT), HWND_DESKTOP);
  EXPECT_EQ(WinQueryWindow(dlg, QW_OWNER), owner_);
  char title[32];
  WinQueryWindowText(dlg, sizeof title, title);
  EXPECT_STREQ(title, "Jump To");
  EXPECT_TRUE(WinIsWindowVisible(dlg));
  SWP swp;
  WinQueryWindowPos(dlg, &swp);
  // 6 / 4 window units across and 16 / 8 up per dialog unit; centred on the
  // 1024 x 768 screen, as the owner has no area to centre over.
  EXPECT_EQ(swp.x, (1024 - 300) / 2);
  EXPECT_EQ(swp.y, (768 - 200) / 2);
  EXPECT_EQ(swp.cx, 300);
  EXPECT_EQ(swp.cy, 200);

  // Expected places in window units, relative to the dialog. The entry field's template has x 48
  // and y 80, giving 48 * 6 / 4 = 72 and 80 * 16 / 8 = 160. Its width of 100 becomes 150.
  struct Row {
    USHORT id;
    const char* text;
    LONG x, y, cx, cy;
  };
  const Row rows[] = {
      {kLabel, "~Reference:", 6, 160, 60, 16},
      {kEntry, "Gen 1:1", 72, 160, 150, 16},
      {kList, "", 6, 48, 210, 100},
      {DID_OK, "~OK", 6, 8, 60, 28},
      {DID_CANCEL, "Cancel", 72, 8, 60, 28},
      {kOther, "~Other", 138, 8, 60, 28},
  };
  // Walks the children from the top downwards, so a control that is missing, extra or out of order
  // shows up at the row where the chain goes wrong.
  HWND child = WinQueryWindow(dlg, QW_TOP);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ASSERT_NE(child, NULLHANDLE);  // template order is z-order, first on top
    EXPECT_EQ(WinQueryWindowUShort(child, QWS_ID), row.id);
    EXPECT_EQ(WinQueryWindow(child, QW_OWNER), dlg);
    WinQueryWindowText(child, sizeof title, title);
    EXPECT_STREQ(title, row.text);
    WinQueryWindowPos(child, &swp);
    EXPECT_EQ(swp.x, row.x);
    EXPECT_EQ(swp.y, row.y);
    EXPECT_EQ(swp.cx, row.cx);
    EXPECT_EQ(swp.cy, row.cy);
    child = WinQueryWindow(child, QW_NEXT);
  }
  // The chain must end after the template's controls: the title bar flag adds no child window of
  // its own.
  EXPECT_EQ(child, NULLHANDLE);
  EXPECT_EQ(pm::FontOf(dlg), "9.Helv");
  EXPECT_EQ(pm::FontOf(WinWindowFromID(dlg, kList)), "10.System Monospaced");
  EXPECT_EQ(pm::FontOf(WinWindowFromID(dlg, kEntry)), "9.Helv");  // inherited
  // The BS_DEFAULT style in the template has to reach the control's state, as this is the button
  // that Enter presses.
  EXPECT_TRUE(pm::ControlStateOf(WinWindowFromID(dlg, DID_OK)).is_default);
}

// A dialog opens centred over the frame around its owner (or over the active
// window when the desktop owns it), on the screen's available part, at its
// template's size: 300 x 200 here, on a screen of 1600 x 1000 whose bottom
// 40 are a panel.
TEST_F(DialogTest, OpensCentredOverTheWindowThatOwnsItAndOnTheScreen) {
  // The rectangle is the part of the screen open to windows. Coordinates grow upwards, so the
  // panel along the bottom is the strip from 0 to 40.
  pm::SetDesktopSize(1600, 1000, RECTL{0, 40, 1600, 1000});
  ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
  HWND client = NULLHANDLE;
  WinRegisterClass(0, "DLG_PLACE_CLIENT", WinDefWindowProc, 0, 4);
  const HWND main = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "DLG_PLACE_CLIENT", "", 0,
                                       0, 0, &client);
  ASSERT_NE(main, NULLHANDLE);
  HWND inner_client = NULLHANDLE;
  // The parent is the client of the main frame, so this frame's position is relative to that
  // client and must be added to the main frame's to get its place on the desktop.
  const HWND inner = WinCreateStdWindow(client, WS_VISIBLE, &flags, "DLG_PLACE_CLIENT", "", 0, 0, 0,
                                        &inner_client);
  ASSERT_NE(inner, NULLHANDLE);
  struct Place {
    LONG x, y, cx, cy;
  };
  // Over the main frame, x is 100 + (800 - 300) / 2 = 350 and y is 300 + (600 - 200) / 2 = 500.
  // Near the bottom, centring gives y = 0, which is raised to 40 above the panel. Near the right
  // and top it gives 1550 and 1000, which are pulled back to 1600 - 300 = 1300 and 1000 - 200 =
  // 800.
  struct Case {
    const char* name;
    Place main;   // the main frame on the desktop
    Place inner;  // a frame inside its client
    HWND owner;
    LONG want_x, want_y;
  } cases[] = {
      {"over the main frame", {100, 300, 800, 600}, {}, client, 350, 500},
      // The inner frame is at (150, 360) on the desktop.
      {"over a frame inside it", {100, 300, 800, 600}, {50, 60, 300, 200}, inner_client, 150, 360},
      {"near the screen's bottom", {0, 0, 600, 200}, {}, client, 150, 40},
      {"near its right and top", {1400, 900, 600, 400}, {}, client, 1300, 800},
      {"the desktop's: over the active window", {100, 300, 800, 600}, {}, HWND_DESKTOP, 350, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Activation matters to the desktop's case, where the dialog is placed by the active window
    // and not by an owner.
    WinSetWindowPos(main, NULLHANDLE, c.main.x, c.main.y, c.main.cx, c.main.cy,
                    SWP_MOVE | SWP_SIZE | SWP_ACTIVATE);
    WinSetWindowPos(inner, NULLHANDLE, c.inner.x, c.inner.y, c.inner.cx, c.inner.cy,
                    SWP_MOVE | SWP_SIZE);
    const HWND dlg = WinLoadDlg(HWND_DESKTOP, c.owner, TestDlgProc, 0, kDlg, nullptr);
    ASSERT_NE(dlg, NULLHANDLE);
    SWP swp;
    WinQueryWindowPos(dlg, &swp);
    EXPECT_EQ(swp.x, c.want_x);
    EXPECT_EQ(swp.y, c.want_y);
    EXPECT_EQ(swp.cx, 300);
    EXPECT_EQ(swp.cy, 200);
    // Each dialog goes before the next case, so that it cannot be the active window the desktop's
    // case centres over.
    WinDestroyWindow(dlg);
  }
  // Larger than the screen: its top left corner (the title bar) stays on it.
  pm::SetDesktopSize(1600, 1000, RECTL{0, 40, 250, 150});
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, client, TestDlgProc, 0, kDlg, nullptr);
  SWP swp;
  WinQueryWindowPos(dlg, &swp);
  // Neither 300 fits into a width of 250 nor 200 into a height of 110. The left edge stays at 0
  // and the top at 150, so y is -50 and it is the right and bottom that run off.
  EXPECT_EQ(swp.x, 0);
  EXPECT_EQ(swp.y + swp.cy, 150);
  WinDestroyWindow(dlg);
  // Back to the size that other tests count on: the load test centres its dialog on 1024 x 768.
  pm::SetDesktopSize(1024, 768, RECTL{0, 0, 1024, 768});
}

TEST_F(DialogTest, DialogUnitsScaleWithTheDialogFont) {
  // Set before the load, which is when units are turned into window sizes. One unit is now 2
  // across and 2.5 up, so the entry field's height of 8 becomes 20.
  pm::SetDialogFontMetrics(8, 20);
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, owner_, TestDlgProc, 0, kDlg, nullptr);
  SWP swp;
  WinQueryWindowPos(WinWindowFromID(dlg, kEntry), &swp);
  EXPECT_EQ(swp.x, 96);   // 48 * 8 / 4
  EXPECT_EQ(swp.y, 200);  // 80 * 20 / 8
  EXPECT_EQ(swp.cx, 200);
  EXPECT_EQ(swp.cy, 20);
}

TEST_F(DialogTest, InitDialogGetsTheFirstControlAndTheParameters) {
  // Only the address of this variable is compared; its value plays no part.
  int params = 0;
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, owner_, TestDlgProc, 0, kDlg, &params);
  EXPECT_EQ(init_seen.dlg, dlg);
  EXPECT_EQ(init_seen.first, WinWindowFromID(dlg, kLabel));
  EXPECT_EQ(init_seen.params, &params);
  EXPECT_EQ(init_seen.entry_text, "Gen 1:1");
  // FALSE from WM_INITDLG: the focus goes to the first control that takes it
  // (the static text before it does not).
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, kEntry));
}

TEST_F(DialogTest, InitDialogThatSetsTheFocusKeepsIt) {
  // Has to be set before the load, because WM_INITDLG arrives while WinLoadDlg is still running.
  init_answer = TRUE;
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, owner_, TestDlgProc, 0, kDlg, nullptr);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, kList));
}

// No template has the id 4242. The loader reports this as a null handle and the modal call as
// DID_ERROR, and the procedure is never told of a dialog.
TEST_F(DialogTest, MissingTemplateIsAnError) {
  EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, owner_, TestDlgProc, 0, 4242, nullptr), NULLHANDLE);
  EXPECT_EQ(Run(4242), DID_ERROR);
  EXPECT_EQ(init_seen.dlg, NULLHANDLE);
}

// ---- the default dialog procedure and the modal result -------------------------------
struct KeyCase {
  const char* name;
  // Runs with the dialog's handle once the dialog is up, in place of a user. The handle does not
  // exist before Run, so it cannot be captured.
  std::function<void(HWND)> action;
  ULONG result;
};

TEST_F(DialogTest, KeysButtonsAndCloseEndTheDialog) {
  // Each case gives one way to end a dialog and the result it must yield. Keys go to a control and
  // not to the dialog, so the cases also cover controls passing on Esc and Enter.
  const std::vector<KeyCase> cases = {
      {"Esc in the entry field cancels",
       [](HWND dlg) { PostKey(WinWindowFromID(dlg, kEntry), VK_ESC); }, DID_CANCEL},
      {"Enter presses the default button",
       [](HWND dlg) { PostKey(WinWindowFromID(dlg, kEntry), VK_ENTER); }, DID_OK},
      {"Enter follows BM_SETDEFAULT",
       [](HWND dlg) {
         // Moves the default from OK to Other. The key then goes to the list and is VK_NEWLINE, so
         // both Enter keys and a second kind of control are covered.
         WinSendDlgItemMsg(dlg, kOther, BM_SETDEFAULT, TRUE, 0);
         PostKey(WinWindowFromID(dlg, kList), VK_NEWLINE);
       },
       kOther},
      {"a push button ends it with its id",
       [](HWND dlg) { pm::InputButton(WinWindowFromID(dlg, kOther)); }, kOther},
      {"WM_CLOSE cancels", [](HWND dlg) { WinPostMsg(dlg, WM_CLOSE, 0, 0); }, DID_CANCEL},
      {"WinDismissDlg gives any result", [](HWND dlg) { WinDismissDlg(dlg, 42); }, 42},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One action is queued for each run and used up by it, so no case can leave an action behind
    // for the next.
    pm::QueueDialogAction(kDlg, c.action);
    EXPECT_EQ(Run(), c.result);
    EXPECT_FALSE(WinIsWindow(0, init_seen.dlg));  // WinDlgBox destroys it
  }
}

TEST_F(DialogTest, EnterWithTheDefaultButtonDisabledDoesNothing) {
  pm::QueueDialogAction(kDlg, [](HWND dlg) {
    // OK is still the default button, only disabled. Enter must neither press it nor fall through
    // to another button.
    WinEnableControl(dlg, DID_OK, FALSE);
    PostKey(WinWindowFromID(dlg, kEntry), VK_ENTER);
  });
  EXPECT_EQ(Run(), DID_CANCEL);  // still open when nothing was left: cancelled
  // No command at all was seen, not even DID_CANCEL: a dialog that is cancelled because nothing is
  // left to do ends without a WM_COMMAND.
  EXPECT_TRUE(commands_seen.empty());
}

TEST_F(DialogTest, CommandTheProcedureHandlesKeepsTheDialogOpen) {
  swallow_other = true;
  bool open_after_click = false;
  // Capturing by reference is sound here because the action runs inside Run, while these locals
  // still exist.
  pm::QueueDialogAction(kDlg, [&](HWND dlg) {
    // Sent, not posted, so the procedure has dealt with the command by the time the next line asks
    // whether the dialog was dismissed.
    WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(kOther), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    open_after_click = !pm::IsDialogDismissed(dlg);
    WinSetDlgItemText(dlg, kEntry, "Exo 3:14");
    pm::InputButton(WinWindowFromID(dlg, DID_OK));
  });
  EXPECT_EQ(Run(), DID_OK);
  EXPECT_TRUE(open_after_click);
  EXPECT_EQ(commands_seen, (std::vector<USHORT>{kOther, DID_OK}));
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnersFrameAndGivesTheFocusBack) {
  // The dialog will be owned by this child, yet it is the frame around it, owner_, that must be
  // disabled while the dialog runs.
  const HWND focus = MakeWindow(owner_, 5);
  // Puts the focus somewhere known first, so that the last check can tell a restored focus from a
  // lost one.
  WinSetFocus(HWND_DESKTOP, focus);
  bool owner_enabled_during = true;
  pm::QueueDialogAction(kDlg, [&](HWND dlg) {
    owner_enabled_during = WinIsWindowEnabled(owner_) != FALSE;
    WinDismissDlg(dlg, DID_OK);
  });
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, focus, TestDlgProc, 0, kDlg, nullptr), DID_OK);
  EXPECT_FALSE(owner_enabled_during);
  EXPECT_TRUE(WinIsWindowEnabled(owner_));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), focus);
}

// ---- headless driving -----------------------------------------------------------------
TEST_F(DialogTest, ActionsRunInOrderAndADialogWithoutOneIsCancelled) {
  // Actions for the same id form a queue. The first run takes 5, the second 6, and the third finds
  // none left and is cancelled.
  pm::QueueDialogAction(kDlg, [](HWND dlg) { WinDismissDlg(dlg, 5); });
  pm::QueueDialogAction(kDlg, [](HWND dlg) { WinDismissDlg(dlg, 6); });
  EXPECT_EQ(Run(), 5u);
  EXPECT_EQ(Run(), 6u);
  EXPECT_EQ(Run(), DID_CANCEL);
  EXPECT_NE(init_seen.dlg, NULLHANDLE);  // it was built and initialised all the same
  // Runs are logged by template id, including the one that had no action. Clearing the actions
  // empties this log as well.
  EXPECT_EQ(pm::DialogsRun(), (std::vector<ULONG>{kDlg, kDlg, kDlg}));
  pm::ClearDialogActions();
  EXPECT_TRUE(pm::DialogsRun().empty());
}

TEST_F(DialogTest, ActionSeesWhatInitDialogPostedHandled) {
  // The dialog posts itself a message at WM_INITDLG, as a dialog that fills
  // itself later does; the action comes after it.
  static bool handled_before_action;
  handled_before_action = false;
  // Static, because the procedure below must convert to a plain function pointer and so can
  // capture nothing. Statics keep their value between repeated runs, hence the separate resets.
  static bool posted_handled;
  posted_handled = false;
  constexpr ULONG kFill = WM_USER + 1;
  PFNWP proc = [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
    if (msg == WM_INITDLG) WinPostMsg(hwnd, WM_USER + 1, 0, 0);
    if (msg == WM_USER + 1) posted_handled = true;
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
  };
  pm::QueueDialogAction(kDlg, [](HWND dlg) {
    // Copies the flag at the moment the action runs. Checking posted_handled after Run would not
    // show which of the two came first.
    handled_before_action = posted_handled;
    WinDismissDlg(dlg, DID_OK);
  });
  EXPECT_EQ(Run(kDlg, proc), DID_OK);
  EXPECT_TRUE(handled_before_action);
  (void)kFill;
}

TEST_F(DialogTest, NestedDialogRunsInsideTheOuterOne) {
  // The click sends the outer procedure into WinDlgBox for the inner dialog, so this action starts
  // the whole chain.
  pm::QueueDialogAction(kOuterDlg,
                        [](HWND dlg) { pm::InputButton(WinWindowFromID(dlg, kOpenInner)); });
  EXPECT_EQ(Run(kOuterDlg, OuterDlgProc), 107u);
  EXPECT_EQ(outer_seen.inner_result, 7u);
  EXPECT_FALSE(outer_seen.outer_enabled_during_inner);
  EXPECT_TRUE(outer_seen.outer_enabled_after_inner);
  // Listed in the order they started, not the order they ended: the outer dialog comes first
  // although the inner one finished before it.
  EXPECT_EQ(pm::DialogsRun(), (std::vector<ULONG>{kOuterDlg, kDlg}));
}

TEST_F(DialogTest, QuitDuringADialogIsKeptForTheOuterLoop) {
  pm::QueueDialogAction(kDlg, [](HWND dlg) {
    // The quit is posted ahead of the command on purpose. The loop has to stop at it, so the
    // command behind it never reaches the procedure.
    WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0);
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(kOther), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  });
  EXPECT_EQ(Run(), DID_CANCEL);
  EXPECT_TRUE(commands_seen.empty());  // the loop ended at the quit
  EXPECT_TRUE(pm::QuitPosted());
  QMSG qmsg;
  // WinGetMsg returns FALSE for WM_QUIT. Getting it here shows that the dialog's loop left the
  // quit for the program's own loop instead of using it up.
  EXPECT_FALSE(WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_QUIT);
}

TEST_F(DialogTest, ModelessDialogIsHiddenByDismissAndKeepsItsResult) {
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, owner_, TestDlgProc, 0, kDlg, nullptr);
  EXPECT_FALSE(pm::IsDialogDismissed(dlg));
  EXPECT_TRUE(WinDismissDlg(dlg, 3));
  EXPECT_TRUE(pm::IsDialogDismissed(dlg));
  EXPECT_FALSE(WinIsWindowVisible(dlg));
  EXPECT_TRUE(WinIsWindow(0, dlg));
  // The dialog is already dismissed, so its loop returns the stored result at once. The window
  // still exists for this, as a dismissal only hides it.
  EXPECT_EQ(WinProcessDlg(dlg), 3u);
  EXPECT_FALSE(WinDismissDlg(owner_, 1));  // not a dialog
}

// ---- with a screen backend: the loop waits for real input ---------------------------------
class ScreenBackend : public pm::Backend {
 public:
  // Installed for exactly as long as the object lives. A test must declare it before running the
  // dialog, and it is taken out again before TearDown.
  ScreenBackend() { pm::SetBackend(this); }
  ~ScreenBackend() override { pm::SetBackend(nullptr); }
  bool PaintsItself() const override { return true; }
  void DialogStarted(HWND dlg, bool modal) override {
    notices.push_back(std::string("started ") + (modal ? "modal" : "modeless"));
  }
  void DialogEnded(HWND) override { notices.push_back("ended"); }
  // The user presses Esc on the second wait; nothing more arrives after the third.
  bool WaitForEvents() override {
    ++waits;
    // The key goes to whichever control has the focus, as a real key press would. The first wait
    // brings nothing, which shows that the loop waits again after an empty wake-up.
    if (waits == 2 && press_esc) PostKey(WinQueryFocus(HWND_DESKTOP), VK_ESC);
    // FALSE on the third wait tells the loop that no input can arrive any more.
    return waits < 3;
  }
  bool press_esc = true;
  int waits = 0;
  std::vector<std::string> notices;
};

TEST_F(DialogTest, ScreenDialogWaitsForTheUsersInput) {
  ScreenBackend backend;
  pm::QueueDialogAction(kDlg, [](HWND dlg) { WinDismissDlg(dlg, 99); });  // not used on screen
  EXPECT_EQ(Run(), DID_CANCEL);
  // Two waits are enough: the Esc posted in the second ends the dialog before a third is asked
  // for. A result of 99 would have meant that the queued action was used.
  EXPECT_EQ(backend.waits, 2);
  EXPECT_EQ(backend.notices, (std::vector<std::string>{"started modal", "ended"}));
  EXPECT_FALSE(pm::QuitPosted());
}

TEST_F(DialogTest, ScreenDialogEndsWhenNothingCanArriveAndKeepsTheQuit) {
  ScreenBackend backend;
  backend.press_esc = false;
  EXPECT_EQ(Run(), DID_CANCEL);
  EXPECT_EQ(backend.waits, 3);
  // With no Esc the third wait fails. The dialog is cancelled, and a quit is left so that the loop
  // outside it ends too.
  EXPECT_TRUE(pm::QuitPosted());
}

// ---- dialog item helpers --------------------------------------------------------------------
struct ShortCase {
  const char* text;
  BOOL is_signed;
  BOOL ok;
  // Holds the 16 bits as a signed number, so an unsigned 65535 is expected as -1. It is 0 where
  // the text is refused.
  SHORT value;
};

TEST_F(DialogTest, DialogItemShortsReadOnlyNumbersInRange) {
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, owner_, TestDlgProc, 0, kDlg, nullptr);
  WinSendDlgItemMsg(dlg, kEntry, EM_SETTEXTLIMIT, MPFROMSHORT(64), 0);
  // The limits depend on the sign flag: 65535 is the largest unsigned value and -32769 is one
  // below the smallest signed one. Blanks around a number are accepted, while a trailing letter or
  // an empty field is not.
  const ShortCase cases[] = {
      {"42", FALSE, TRUE, 42},    {"-7", TRUE, TRUE, -7},     {"-7", FALSE, FALSE, 0},
      {"70000", FALSE, FALSE, 0}, {"65535", FALSE, TRUE, -1}, {"-32769", TRUE, FALSE, 0},
      {"", TRUE, FALSE, 0},       {"12x", TRUE, FALSE, 0},    {" 5 ", FALSE, TRUE, 5},
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.text);
    WinSetDlgItemText(dlg, kEntry, c.text);
    SHORT value = 0;
    EXPECT_EQ(WinQueryDlgItemShort(dlg, kEntry, &value, c.is_signed), c.ok);
    EXPECT_EQ(value, c.value);
  }
  // The same 16 bits are written twice. The flag alone decides whether they appear as -12 or as
  // 65536 - 12 = 65524.
  WinSetDlgItemShort(dlg, kEntry, static_cast<USHORT>(-12), TRUE);
  char text[16];
  // The returned length leaves out the terminating zero.
  EXPECT_EQ(WinQueryDlgItemText(dlg, kEntry, sizeof text, text), 3u);
  EXPECT_STREQ(text, "-12");
  WinSetDlgItemShort(dlg, kEntry, static_cast<USHORT>(-12), FALSE);
  WinQueryDlgItemText(dlg, kEntry, sizeof text, text);
  EXPECT_STREQ(text, "65524");
  // There is no control 1234. The buffer still holds "65524" from the call before, so the empty
  // string shows that it is cleared even on failure.
  EXPECT_EQ(WinQueryDlgItemText(dlg, 1234, sizeof text, text), 0u);
  EXPECT_STREQ(text, "");
}

}  // namespace
