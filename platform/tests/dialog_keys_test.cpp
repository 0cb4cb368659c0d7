// The keyboard in a dialog and on controls, headless: Tab and Shift+Tab go
// through the controls in template order (statics, disabled and hidden
// controls passed over, a radio group one stop entered at its checked
// button), the arrows move and check within a group of auto radio buttons,
// a backend can ask which keys the core acts on, and a value typed into a
// spin button is taken when it is within the limits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_dlg.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_testing.h"
#include "platform/tests/test_support.h"

namespace {

using pm_test::Events;
using pm_test::EventsOf;

constexpr ULONG kDlg = 9300;
constexpr USHORT kPrompt = 9301, kFirst = 9302, kSecond = 9303, kThird = 9304, kName = 9305,
                 kHidden = 9306, kOff = 9307, kCheck = 9308, kSpin = 9309, kGroup = 9310,
                 kPlainRadio = 9311;
constexpr ULONG kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr USHORT kVirtual = KC_VIRTUALKEY;

pm::ControlTemplate Control(PCSZ cls, USHORT id, ULONG style) {
  pm::ControlTemplate c;
  c.cls = cls;
  c.text = "";
  c.id = id;
  c.style = style;
  c.cx = 40;
  c.cy = 10;
  return c;
}

// The group box comes after the buttons it frames, as in the reader's
// templates; the hidden and the disabled field take no focus.
void RegisterTemplate() {
  pm::DialogTemplate d;
  d.id = kDlg;
  d.title = "Keys";
  d.cx = 200;
  d.cy = 120;
  d.controls = {
      Control(WC_STATIC, kPrompt, WS_VISIBLE | SS_TEXT),
      Control(WC_BUTTON, kFirst, kRadio),
      Control(WC_BUTTON, kSecond, kRadio),
      Control(WC_BUTTON, kThird, kRadio),
      Control(WC_ENTRYFIELD, kName, WS_VISIBLE | ES_MARGIN),
      Control(WC_ENTRYFIELD, kHidden, ES_MARGIN),
      Control(WC_ENTRYFIELD, kOff, WS_VISIBLE | WS_DISABLED | ES_MARGIN),
      Control(WC_BUTTON, kCheck, WS_VISIBLE | BS_AUTOCHECKBOX),
      Control(WC_SPINBUTTON, kSpin, WS_VISIBLE | SPBS_MASTER | SPBS_NUMERICONLY),
      Control(WC_STATIC, kGroup, WS_VISIBLE | SS_GROUPBOX),
      Control(WC_BUTTON, DID_OK, WS_VISIBLE | BS_PUSHBUTTON | BS_DEFAULT),
      Control(WC_BUTTON, DID_CANCEL, WS_VISIBLE | BS_PUSHBUTTON),
  };
  pm::RegisterDialogTemplate(d);
}

MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Events().push_back(pm_test::Event{hwnd, msg, mp1, mp2});
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class DialogKeysTest : public pm_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    RegisterTemplate();
    dlg_ = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, 0, kDlg, nullptr);
    ASSERT_NE(dlg_, NULLHANDLE);
  }

  HWND Item(USHORT id) const { return WinWindowFromID(dlg_, id); }
  USHORT FocusId() const {
    return static_cast<USHORT>(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID));
  }
  // A key as the backend gives it, handled as the loop would.
  static void Press(USHORT fs, USHORT vk, USHORT ch = 0) {
    pm::InputKey(static_cast<USHORT>(fs | kVirtual), ch, vk);
    pm::DispatchPending();
  }
  // The ids the focus visits over count presses of the key.
  std::vector<USHORT> Walk(USHORT fs, USHORT vk, int count) const {
    std::vector<USHORT> ids;
    for (int i = 0; i < count; ++i) {
      Press(fs, vk);
      ids.push_back(FocusId());
    }
    return ids;
  }
  bool Checked(USHORT id) const {
    return SHORT1FROMMR(WinSendMsg(Item(id), BM_QUERYCHECK, 0, 0)) != 0;
  }
  // BN_CLICKED notices the dialog got from the radio buttons, by id.
  std::vector<USHORT> ClickedRadios() const {
    std::vector<USHORT> ids;
    for (const pm_test::Event& e : EventsOf(WM_CONTROL)) {
      if (e.hwnd == dlg_ && SHORT2FROMMP(e.mp1) == BN_CLICKED) ids.push_back(SHORT1FROMMP(e.mp1));
    }
    return ids;
  }

  HWND dlg_ = NULLHANDLE;
};

TEST_F(DialogKeysTest, TabGoesThroughTheControlsInTemplateOrderAndRound) {
  ASSERT_EQ(FocusId(), kFirst) << "the first control that takes the focus has it at the start";
  EXPECT_EQ(Walk(0, VK_TAB, 6),
            (std::vector<USHORT>{kName, kCheck, kSpin, DID_OK, DID_CANCEL, kFirst}));
  // Back the same way, from the radio group's stop to the last control.
  EXPECT_EQ(Walk(KC_SHIFT, VK_TAB, 6),
            (std::vector<USHORT>{DID_CANCEL, DID_OK, kSpin, kCheck, kName, kFirst}));
  EXPECT_EQ(Walk(0, VK_BACKTAB, 1), (std::vector<USHORT>{DID_CANCEL}));
  EXPECT_TRUE(EventsOf(WM_COMMAND).empty()) << "moving the focus pressed nothing";
}

TEST_F(DialogKeysTest, TabEntersARadioGroupAtItsCheckedButton) {
  WinSendMsg(Item(kThird), BM_SETCHECK, MPFROMSHORT(1), 0);
  WinSetFocus(HWND_DESKTOP, Item(kName));
  EXPECT_EQ(Walk(KC_SHIFT, VK_TAB, 1), (std::vector<USHORT>{kThird}));
  EXPECT_EQ(Walk(0, VK_TAB, 1), (std::vector<USHORT>{kName})) << "the group is one stop";
  // A control that became usable joins the round in its template place.
  WinEnableWindow(Item(kOff), TRUE);
  EXPECT_EQ(Walk(0, VK_TAB, 2), (std::vector<USHORT>{kOff, kCheck}));
}

TEST_F(DialogKeysTest, ArrowsMoveWithinTheRadioGroupAndCheckWhatTheyReach) {
  WinEnableWindow(Item(kSecond), FALSE);
  EXPECT_EQ(Walk(0, VK_DOWN, 3), (std::vector<USHORT>{kThird, kFirst, kThird}))
      << "a disabled button is passed over, and the group goes round";
  EXPECT_TRUE(Checked(kThird));
  EXPECT_FALSE(Checked(kFirst));
  EXPECT_EQ(ClickedRadios(), (std::vector<USHORT>{kThird, kFirst, kThird}))
      << "each button reached is clicked, as the user's click would";
  EXPECT_EQ(Walk(0, VK_LEFT, 1), (std::vector<USHORT>{kFirst}));
  EXPECT_EQ(Walk(0, VK_UP, 1), (std::vector<USHORT>{kThird}));
  EXPECT_EQ(Walk(0, VK_RIGHT, 1), (std::vector<USHORT>{kFirst}));

  // Off the group, an arrow moves nothing.
  WinSetFocus(HWND_DESKTOP, Item(kCheck));
  EXPECT_EQ(Walk(0, VK_DOWN, 1), (std::vector<USHORT>{kCheck}));
}

// What a backend hands to the core rather than to its own widget.
TEST_F(DialogKeysTest, TheCoreSaysWhichKeysMoveTheFocus) {
  struct Case {
    const char* name;
    USHORT id;
    USHORT fs;
    USHORT vk;
    bool moves;
  };
  const Case cases[] = {
      {"Tab in a field", kName, 0, VK_TAB, true},
      {"Shift+Tab on a button", DID_OK, KC_SHIFT, VK_TAB, true},
      {"Backtab on a check box", kCheck, KC_SHIFT, VK_BACKTAB, true},
      {"Ctrl+Tab", kName, KC_CTRL, VK_TAB, false},
      {"Alt+Tab", kName, KC_ALT, VK_TAB, false},
      {"Down on a radio button", kFirst, 0, VK_DOWN, true},
      {"Left on a radio button", kSecond, 0, VK_LEFT, true},
      {"Shift+Down on a radio button", kFirst, KC_SHIFT, VK_DOWN, false},
      {"Down in a spin button", kSpin, 0, VK_DOWN, false},
      {"Down on a push button", DID_OK, 0, VK_DOWN, false},
      {"Space on a radio button", kFirst, 0, VK_SPACE, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pm::KeyMovesDialogFocus(Item(c.id), static_cast<USHORT>(c.fs | kVirtual), c.vk),
              c.moves)
        << c.name;
  }
  // A control in a window that is no dialog: its owner has the keys.
  const HWND window = pm_test::WindowTest::MakeWindow();
  const HWND radio = WinCreateWindow(window, WC_BUTTON, "", kRadio, 0, 0, 10, 10, window, HWND_TOP,
                                     1, nullptr, nullptr);
  EXPECT_FALSE(pm::KeyMovesDialogFocus(radio, kVirtual, VK_TAB));
  EXPECT_FALSE(pm::KeyMovesDialogFocus(radio, kVirtual, VK_DOWN));
}

// Typed text is a spin button's value when it is one the button can hold.
TEST_F(DialogKeysTest, TypedSpinValuesWithinTheLimitsAreTakenAndOthersRefused) {
  const HWND spin = Item(kSpin);
  struct Case {
    const char* text;
    LONG lower, upper;
    LONG value;  // what the button holds afterwards
    bool taken;
  };
  const Case cases[] = {
      {"3", 1, 21, 3, true},   {" 16 ", 1, 36, 16, true},
      {"21", 1, 21, 21, true}, {"-4", -5, 5, -4, true},
      {"+2", 1, 5, 2, true},   {"0", 1, 21, 1, false},
      {"22", 1, 21, 1, false}, {"99999999999", 1, 21, 1, false},
      {"3a", 1, 21, 1, false}, {"", 1, 21, 1, false},
      {"-", 1, 21, 1, false},  {"1 6", 1, 21, 1, false},
  };
  for (const Case& c : cases) {
    WinSendMsg(spin, SPBM_SETLIMITS, MPFROMLONG(static_cast<ULONG>(c.upper)),
               MPFROMLONG(static_cast<ULONG>(c.lower)));
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(static_cast<ULONG>(c.lower)), 0);
    Events().clear();
    pm::InputText(spin, c.text);
    LONG value = 0;
    WinSendMsg(spin, SPBM_QUERYVALUE, MPFROMP(&value), 0);
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    const std::vector<pm_test::Event> notices = EventsOf(WM_CONTROL);
    ASSERT_EQ(notices.size(), c.taken ? 1u : 0u) << '"' << c.text << '"';
    if (c.taken) {
      EXPECT_EQ(SHORT1FROMMP(notices[0].mp1), kSpin);
      EXPECT_EQ(SHORT2FROMMP(notices[0].mp1), SPBN_CHANGE);
      char shown[16] = {};
      WinQueryWindowText(spin, sizeof shown, shown);
      EXPECT_EQ(std::string(shown), std::to_string(c.value)) << "the button shows its value";
    }
  }

  // Over an array of texts the value is the index of the text typed.
  static const char* const kTexts[] = {"One", "Two", "Three"};
  WinSendMsg(spin, SPBM_SETARRAY, MPFROMP(kTexts), MPFROMLONG(3));
  pm::InputText(spin, "Three");
  pm::InputText(spin, "Four");
  LONG index = -1;
  WinSendMsg(spin, SPBM_QUERYVALUE, MPFROMP(&index), 0);
  EXPECT_EQ(index, 2);

  // A spin button the user cannot reach takes nothing.
  WinSendMsg(spin, SPBM_SETLIMITS, MPFROMLONG(21), MPFROMLONG(1));
  WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(1), 0);
  WinEnableWindow(spin, FALSE);
  pm::InputText(spin, "7");
  WinSendMsg(spin, SPBM_QUERYVALUE, MPFROMP(&index), 0);
  EXPECT_EQ(index, 1);
}

// Keys a frame's accelerator table takes, asked from a control inside it.
TEST(AcceleratorQueryTest, KeysOfTheTablesOfFramesAboveTheControl) {
  pm::ResetWindowing();
  constexpr ULONG kOuterTable = 9401, kInnerTable = 9402;
  pm::RegisterAccelTable(kOuterTable, {{AF_VIRTUALKEY, VK_F3, 1}});
  pm::RegisterAccelTable(kInnerTable,
                         {{AF_CHAR, 'A', 2}, {AF_VIRTUALKEY | AF_CONTROL, VK_INSERT, 3}});
  const HWND outer = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", WS_VISIBLE, 0, 0, 300, 200,
                                     NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
  const HWND inner = WinCreateWindow(outer, WC_FRAME, "", WS_VISIBLE, 0, 0, 200, 100, outer,
                                     HWND_TOP, 2, nullptr, nullptr);
  const HWND list = WinCreateWindow(inner, WC_LISTBOX, "", WS_VISIBLE, 0, 0, 100, 50, inner,
                                    HWND_TOP, 3, nullptr, nullptr);
  ASSERT_TRUE(WinSetAccelTable(0, WinLoadAccelTable(0, 0, kOuterTable), outer));
  ASSERT_TRUE(WinSetAccelTable(0, WinLoadAccelTable(0, 0, kInnerTable), inner));
  EXPECT_TRUE(pm::KeyIsAccelerator(list, KC_VIRTUALKEY, 0, VK_F3));
  EXPECT_TRUE(pm::KeyIsAccelerator(list, KC_CHAR, 'a', 0));
  EXPECT_TRUE(pm::KeyIsAccelerator(list, KC_VIRTUALKEY | KC_CTRL, 0, VK_INSERT));
  EXPECT_FALSE(pm::KeyIsAccelerator(list, KC_VIRTUALKEY, 0, VK_INSERT)) << "Insert alone";
  EXPECT_FALSE(pm::KeyIsAccelerator(list, KC_VIRTUALKEY, 0, VK_DOWN));
  EXPECT_FALSE(pm::KeyIsAccelerator(list, KC_CHAR | KC_CTRL, 'a', 0));
  EXPECT_FALSE(pm::KeyIsAccelerator(outer, KC_CHAR, 'a', 0)) << "the inner table is not above";
  EXPECT_FALSE(pm::KeyIsAccelerator(0x7FFFFFF, KC_VIRTUALKEY, 0, VK_F3)) << "no such window";
  // Asking posts nothing.
  EXPECT_FALSE(pm::QuitPosted());
  QMSG q;
  EXPECT_FALSE(WinPeekMsg(0, &q, NULLHANDLE, 0, 0, PM_NOREMOVE));
  pm::ResetWindowing();
}

}  // namespace
