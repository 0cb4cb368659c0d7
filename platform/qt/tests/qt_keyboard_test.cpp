// The keyboard on the Qt backend, pressed on the widget that has Qt's
// focus: keys of a frame's accelerator table reach the frame from a control
// inside it (an entry field keeps the keys it edits with); Tab, Shift+Tab
// and the arrows of a radio group move a dialog's focus in the template's
// order; a number typed into a spin button is its value in the core.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_dlg.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_testing.h"
#include "platform/qt/qt_backend.h"

namespace pm::qt {
namespace {

// The backend shows a frame inside a window of this class (CS_MAINCLIENT) as
// a sub-window.
constexpr PCSZ kMainClass = "QT_KEYS_MAIN";
constexpr PCSZ kResultsClass = "QT_KEYS_RESULTS";
constexpr ULONG kMainTable = 60, kResultsTable = 61;
constexpr USHORT kCmdExit = 201, kCmdCopy = 202, kCmdAdd = 203;
constexpr USHORT kList = 20, kOk = 21, kPhrase = 22;

constexpr ULONG kDialog = 78;
constexpr USHORT kTyped = 31, kChosen = 32, kReference = 33, kChapter = 34, kHelp = 35, kLabel = 36,
                 kModeGroup = 37;

struct Received {
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
};

std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

// The commands (id) that reached a window.
std::vector<USHORT> CommandsAt(HWND hwnd) {
  std::vector<USHORT> ids;
  for (const Received& r : Log()) {
    if (r.hwnd == hwnd && r.msg == WM_COMMAND) ids.push_back(SHORT1FROMMP(r.mp1));
  }
  return ids;
}

size_t Count(ULONG msg) {
  size_t n = 0;
  for (const Received& r : Log()) n += r.msg == msg ? 1 : 0;
  return n;
}

MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().push_back({hwnd, msg, mp1, mp2});
  if (msg == WM_PAINT) {
    RECTL rcl;
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rcl);
    GpiErase(hps);
    WinEndPaint(hps);
    return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().push_back({hwnd, msg, mp1, mp2});
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

ControlTemplate Control(PCSZ cls, const char* text, USHORT id, ULONG style, SHORT x, SHORT y,
                        SHORT cx, SHORT cy) {
  ControlTemplate control;
  control.cls = cls;
  control.text = text;
  control.id = id;
  control.style = style;
  control.x = x;
  control.y = y;
  control.cx = cx;
  control.cy = cy;
  return control;
}

// Laid out as the Jump To dialog is: the mode buttons, then a field and a
// spin button, the buttons, and the group box last, above what it frames.
void RegisterResources() {
  RegisterAccelTable(kMainTable, {{AF_VIRTUALKEY, VK_F3, kCmdExit}});
  RegisterAccelTable(kResultsTable,
                     {{AF_VIRTUALKEY | AF_CONTROL, VK_INSERT, kCmdCopy}, {AF_CHAR, 'A', kCmdAdd}});
  DialogTemplate dialog;
  dialog.id = kDialog;
  dialog.title = "Jump";
  dialog.frame_flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
  dialog.x = 20;
  dialog.y = 20;
  dialog.cx = 200;
  dialog.cy = 120;
  constexpr ULONG kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  dialog.controls = {
      Control(WC_BUTTON, "Typed", kTyped, kRadio, 10, 100, 60, 10),
      Control(WC_BUTTON, "Chosen", kChosen, kRadio, 10, 88, 60, 10),
      Control(WC_STATIC, "Reference", kLabel, WS_VISIBLE | SS_TEXT, 10, 66, 40, 8),
      Control(WC_ENTRYFIELD, "Gen 1:1", kReference, WS_VISIBLE | ES_MARGIN, 54, 64, 100, 12),
      Control(WC_SPINBUTTON, "", kChapter, WS_VISIBLE | SPBS_MASTER | SPBS_NUMERICONLY, 54, 44, 48,
              12),
      Control(WC_BUTTON, "OK", DID_OK, WS_VISIBLE | BS_PUSHBUTTON | BS_DEFAULT, 10, 6, 40, 14),
      Control(WC_BUTTON, "Cancel", DID_CANCEL, WS_VISIBLE | BS_PUSHBUTTON, 56, 6, 40, 14),
      Control(WC_BUTTON, "Help", kHelp, WS_VISIBLE | BS_PUSHBUTTON | BS_HELP, 102, 6, 40, 14),
      Control(WC_STATIC, "", kModeGroup, WS_VISIBLE | SS_GROUPBOX, 6, 84, 80, 30),
  };
  RegisterDialogTemplate(dialog);
}

class QtKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowing();
    Log().clear();
    RegisterResources();
    ASSERT_NE(QtBackend::Current(), nullptr);
    ASSERT_TRUE(WinRegisterClass(0, kMainClass, RecordingProc, CS_MAINCLIENT, 4));
    ASSERT_TRUE(WinRegisterClass(0, kResultsClass, RecordingProc, 0, 4));
  }
  void TearDown() override {
    ResetWindowing();
    backend().FlushDeletes();
  }

  static QtBackend& backend() { return *QtBackend::Current(); }
  static QWidget* Widget(HWND hwnd) { return backend().WidgetOf(hwnd); }

  // The core gives hwnd the focus, in a window active on the screen.
  static void Focus(HWND hwnd) {
    QWidget* widget = Widget(hwnd);
    ASSERT_NE(widget, nullptr);
    widget->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
    WinSetFocus(HWND_DESKTOP, hwnd);
    ASSERT_EQ(QApplication::focusWidget(), widget);
  }
  // A key pressed where Qt has the focus; then what it posted is handled.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    DispatchPending();
  }
  static void Type(const char* text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QString::fromLatin1(text));
    DispatchPending();
  }
  // The id of the window whose widget has Qt's focus.
  static USHORT FocusId() {
    const HWND hwnd = backend().HwndOf(QApplication::focusWidget());
    return static_cast<USHORT>(WinQueryWindowUShort(hwnd, QWS_ID));
  }
  static std::string TextOf(HWND hwnd) {
    char text[64] = {};
    WinQueryWindowText(hwnd, sizeof text, text);
    return text;
  }

  // The results window's arrangement: a main frame whose table has F3, a
  // frame inside it whose table has Ctrl+Insert and A, and in that frame's
  // client a list, a push button and an entry field.
  void MakeResults() {
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    main_frame_ =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kMainClass, "Main", 0, 0, 1, &main_client_);
    WinSetAccelTable(0, WinLoadAccelTable(0, 0, kMainTable), main_frame_);
    WinSetWindowPos(main_frame_, HWND_TOP, 10, 10, 640, 480, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    results_frame_ = WinCreateStdWindow(main_client_, 0, &flags, kResultsClass, "Search Results", 0,
                                        0, 2, &results_client_);
    WinSetAccelTable(0, WinLoadAccelTable(0, 0, kResultsTable), results_frame_);
    WinSetWindowPos(results_frame_, HWND_TOP, 10, 10, 400, 300, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    list_ = WinCreateWindow(results_client_, WC_LISTBOX, "", WS_VISIBLE, 10, 60, 300, 150,
                            results_client_, HWND_TOP, kList, nullptr, nullptr);
    for (const char* row : {"1 Cor  8:1 ", "1 Cor  8:2 ", "1 Cor  8:3 "}) {
      WinSendMsg(list_, LM_INSERTITEM, static_cast<MPARAM>(LIT_END), MPFROMP(row));
    }
    WinSendMsg(list_, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    ok_ = WinCreateWindow(results_client_, WC_BUTTON, "OK", WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60,
                          24, results_client_, HWND_TOP, kOk, nullptr, nullptr);
    phrase_ = WinCreateWindow(results_client_, WC_ENTRYFIELD, "", WS_VISIBLE | ES_MARGIN, 80, 10,
                              200, 24, results_client_, HWND_TOP, kPhrase, nullptr, nullptr);
    ASSERT_NE(Widget(list_), nullptr);
    ASSERT_NE(Widget(ok_), nullptr);
    ASSERT_NE(Widget(phrase_), nullptr);
  }

  HWND main_frame_ = NULLHANDLE, main_client_ = NULLHANDLE;
  HWND results_frame_ = NULLHANDLE, results_client_ = NULLHANDLE;
  HWND list_ = NULLHANDLE, ok_ = NULLHANDLE, phrase_ = NULLHANDLE;
};

// The frames' procedures pass their commands to their clients.
TEST_F(QtKeyboardTest, FrameKeysReachTheFrameFromAnyControlInsideIt) {
  MakeResults();
  struct Case {
    const char* name;
    HWND* control;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    HWND* frame_client;  // where the command goes; nullptr: the control keeps the key
    USHORT command;
  };
  const Case cases[] = {
      {"F3 in the list", &list_, Qt::Key_F3, Qt::NoModifier, &main_client_, kCmdExit},
      {"Ctrl+Insert in the list", &list_, Qt::Key_Insert, Qt::ControlModifier, &results_client_,
       kCmdCopy},
      {"A in the list", &list_, Qt::Key_A, Qt::NoModifier, &results_client_, kCmdAdd},
      {"F3 on OK", &ok_, Qt::Key_F3, Qt::NoModifier, &main_client_, kCmdExit},
      {"Ctrl+Insert on OK", &ok_, Qt::Key_Insert, Qt::ControlModifier, &results_client_, kCmdCopy},
      {"A on OK", &ok_, Qt::Key_A, Qt::NoModifier, &results_client_, kCmdAdd},
      {"F3 in the field", &phrase_, Qt::Key_F3, Qt::NoModifier, &main_client_, kCmdExit},
      {"A typed in the field", &phrase_, Qt::Key_A, Qt::NoModifier, nullptr, 0},
      {"Ctrl+Insert copies in the field", &phrase_, Qt::Key_Insert, Qt::ControlModifier, nullptr,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Focus(*c.control);
    Log().clear();
    Press(c.key, c.modifiers);
    if (c.frame_client != nullptr) {
      EXPECT_EQ(CommandsAt(*c.frame_client), std::vector<USHORT>{c.command});
    } else {
      EXPECT_EQ(Count(WM_COMMAND), 0u);
    }
    EXPECT_EQ(Count(WM_CHAR), 0u) << "the key reached the core as a character";
  }
  EXPECT_EQ(TextOf(phrase_), "a") << "the field kept the letter it was typed";

  // A key no frame has stays the control's: Down moves the list's selection.
  Focus(list_);
  Log().clear();
  Press(Qt::Key_Down);
  EXPECT_EQ(Count(WM_COMMAND), 0u);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list_, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0)), 1);
}

TEST_F(QtKeyboardTest, TabAndTheArrowsMoveTheDialogsFocusInTemplateOrder) {
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, 0, kDialog, nullptr);
  ASSERT_NE(dlg, NULLHANDLE);
  Focus(WinWindowFromID(dlg, kTyped));
  std::vector<USHORT> forward, backward;
  for (int i = 0; i < 6; ++i) {
    Press(Qt::Key_Tab);
    forward.push_back(FocusId());
  }
  for (int i = 0; i < 6; ++i) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    backward.push_back(FocusId());
  }
  EXPECT_EQ(forward,
            (std::vector<USHORT>{kReference, kChapter, DID_OK, DID_CANCEL, kHelp, kTyped}));
  EXPECT_EQ(backward,
            (std::vector<USHORT>{kHelp, DID_CANCEL, DID_OK, kChapter, kReference, kTyped}));

  // Where Qt moves the focus itself, the arrows on a push button, it goes
  // the same way.
  Focus(WinWindowFromID(dlg, DID_OK));
  Press(Qt::Key_Right);
  EXPECT_EQ(FocusId(), DID_CANCEL);
  Press(Qt::Key_Left);
  EXPECT_EQ(FocusId(), DID_OK);

  // Down in the mode group moves to the next button and chooses it.
  Focus(WinWindowFromID(dlg, kTyped));
  Press(Qt::Key_Down);
  EXPECT_EQ(FocusId(), kChosen);
  EXPECT_NE(ControlStateOf(WinWindowFromID(dlg, kChosen)).check, 0);
  auto* chosen = qobject_cast<QAbstractButton*>(Widget(WinWindowFromID(dlg, kChosen)));
  ASSERT_NE(chosen, nullptr);
  EXPECT_TRUE(chosen->isChecked());

  // Tab, then typing a reference: it replaces the field's text, also when
  // the dialog rewrote the text as the focus came (as From and To do), and
  // no button was pressed on the way.
  Log().clear();
  Press(Qt::Key_Tab);
  WinSetDlgItemText(dlg, kReference, "Gen 1:1 ");
  Type("Jn 3:16");
  EXPECT_EQ(TextOf(WinWindowFromID(dlg, kReference)), "Jn 3:16");
  EXPECT_EQ(Count(WM_COMMAND), 0u);
  EXPECT_EQ(Count(WM_HELP), 0u);
  WinDestroyWindow(dlg);
}

// Typing in the middle of a field goes where the caret is, keystroke after
// keystroke, while the core learns each edit.
TEST_F(QtKeyboardTest, TypingInsideAFieldKeepsTheCaretWhereItIs) {
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, 0, kDialog, nullptr);
  ASSERT_NE(dlg, NULLHANDLE);
  const HWND reference = WinWindowFromID(dlg, kReference);
  Focus(reference);
  auto* edit = qobject_cast<QLineEdit*>(Widget(reference));
  ASSERT_NE(edit, nullptr);
  edit->setCursorPosition(3);  // "Gen| 1:1"
  Type("esis");
  EXPECT_EQ(TextOf(reference), "Genesis 1:1");
  EXPECT_EQ(edit->cursorPosition(), 7);
  WinDestroyWindow(dlg);
}

// What is typed into a spin button within its range is its value, kept when
// the focus leaves it; a keystroke that leaves the range is refused.
TEST_F(QtKeyboardTest, ANumberTypedIntoASpinButtonIsItsValue) {
  const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, 0, kDialog, nullptr);
  ASSERT_NE(dlg, NULLHANDLE);
  const HWND chapter = WinWindowFromID(dlg, kChapter);
  WinSendMsg(chapter, SPBM_SETLIMITS, MPFROMLONG(21), MPFROMLONG(1));
  auto value = [chapter] { return ControlStateOf(chapter).value; };
  auto changes = [] {
    size_t n = 0;
    for (const Received& r : Log()) {
      n += r.msg == WM_CONTROL && SHORT1FROMMP(r.mp1) == kChapter &&
           SHORT2FROMMP(r.mp1) == SPBN_CHANGE;
    }
    return n;
  };
  auto* spin = qobject_cast<QSpinBox*>(Widget(chapter));
  ASSERT_NE(spin, nullptr);
  Focus(chapter);
  spin->selectAll();
  Log().clear();
  Type("3");
  EXPECT_EQ(value(), 3);
  EXPECT_GE(changes(), 1u) << "the dialog heard of the change";
  Type("0");  // 30 is beyond 21
  EXPECT_EQ(value(), 3);
  Focus(WinWindowFromID(dlg, kReference));
  EXPECT_EQ(value(), 3) << "leaving the button keeps the typed value";
  EXPECT_EQ(spin->text(), QStringLiteral("3"));

  // Tab into the button selects its text, so that typing replaces it, also
  // when the dialog sets the range again meanwhile (as a chosen book does).
  Focus(WinWindowFromID(dlg, kReference));
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusId(), kChapter);
  WinSendMsg(chapter, SPBM_SETLIMITS, MPFROMLONG(21), MPFROMLONG(1));
  Type("16");
  EXPECT_EQ(value(), 16);
  EXPECT_EQ(spin->text(), QStringLiteral("16"));
  WinDestroyWindow(dlg);
}

}  // namespace
}  // namespace pm::qt
