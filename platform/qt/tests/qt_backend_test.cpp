// The Qt widgets mirror the core's windows, and what the user does on them
// reaches the window procedures: frames, menus and tool bars, child frames,
// painting (a rendered image), keys through an accelerator table, and a
// dialog from a template.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_backend.h"
#include "platform/core/pm_dlg.h"
#include "platform/core/pm_gpi.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_testing.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_menus.h"
#include "platform/qt/qt_widgets.h"

namespace pm::qt {
namespace {

constexpr ULONG kToolBarMenu = 900;
constexpr ULONG kTextMenu = 901;
constexpr ULONG kAccelTable = 50;
constexpr ULONG kDialog = 77;
constexpr USHORT kToolOpen = 5101;
constexpr USHORT kToolFind = 5102;
constexpr USHORT kFileMenu = 100;
constexpr USHORT kCmdOpen = 101;
constexpr USHORT kCmdClose = 102;
constexpr USHORT kHelpMenu = 110;
constexpr USHORT kCmdNext = 103;
constexpr USHORT kList = 10;
// The main client is known by its class's style, not by the name the
// program gives it.
constexpr PCSZ kMainClass = "QT_TEST_MAIN";
constexpr PCSZ kTextClass = "QT_TEST_TEXT";

constexpr const char* kSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
    R"(<rect x="4" y="4" width="24" height="24" fill="#2060c0"/></svg>)";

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

std::vector<Received> LogOf(ULONG msg) {
  std::vector<Received> out;
  for (const Received& r : Log()) {
    if (r.msg == msg) out.push_back(r);
  }
  return out;
}

// The colour the text client draws its words in.
LONG& TextColor() {
  static LONG color = CLR_BLUE;
  return color;
}

MRESULT MainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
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

// Paints a line of words at the bottom of a white window.
MRESULT TextProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().push_back({hwnd, msg, mp1, mp2});
  if (msg == WM_PAINT) {
    RECTL rcl;
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rcl);
    WinQueryWindowRect(hwnd, &rcl);
    WinFillRect(hps, &rcl, CLR_WHITE);
    WinDrawText(hps, -1, "In the beginning God created", &rcl, TextColor(), CLR_WHITE,
                DT_LEFT | DT_BOTTOM);
    WinEndPaint(hps);
    return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The main frame's formatting: the text menu bar goes under the frame's own
// menu (the tool bar), as wide as the client, which gets shorter by it.
PFNWP& OldFrameProc() {
  static PFNWP proc = nullptr;
  return proc;
}
HWND& TextMenuBar() {
  static HWND menu = NULLHANDLE;
  return menu;
}

MRESULT MainFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_QUERYFRAMECTLCOUNT) return OldFrameProc()(hwnd, msg, mp1, mp2) + 1;
  if (msg != WM_FORMATFRAME || TextMenuBar() == NULLHANDLE) {
    return OldFrameProc()(hwnd, msg, mp1, mp2);
  }
  const LONG n = static_cast<LONG>(OldFrameProc()(hwnd, msg, mp1, mp2));
  if (n < 2) return n;
  SWP* swps = static_cast<SWP*>(PVOIDFROMMP(mp1));
  SWP& client = swps[n - 1];
  const SWP& above = swps[n - 2];
  SWP& menu = swps[n];
  menu = client;
  menu.hwnd = TextMenuBar();
  menu.hwndInsertBehind = HWND_TOP;
  WinSendMsg(menu.hwnd, WM_ADJUSTWINDOWPOS, MPFROMP(&menu), 0);
  menu.x = above.x;
  menu.y = above.y - menu.cy;
  menu.fl = above.fl;
  client.cy -= menu.cy;
  return n + 1;
}

MRESULT DialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Log().push_back({hwnd, msg, mp1, mp2});
  switch (msg) {
    case WM_INITDLG:
      WinSendDlgItemMsg(hwnd, kList, LM_INSERTITEM, static_cast<MPARAM>(LIT_END), MPFROMP("Beta"));
      WinSendDlgItemMsg(hwnd, kList, LM_INSERTITEM, static_cast<MPARAM>(LIT_SORTASCENDING),
                        MPFROMP("Alpha"));
      return 0;
    case WM_CONTROL:
      return 0;
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

MenuItemTemplate Item(USHORT id, ULONG style, const char* text,
                      std::vector<MenuItemTemplate> submenu = {}) {
  MenuItemTemplate item;
  item.id = id;
  item.style = style;
  item.text = text;
  item.submenu = std::move(submenu);
  return item;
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

void RegisterTemplates() {
  RegisterPicture(kToolOpen, kSquareSvg);
  RegisterPicture(kToolFind, kSquareSvg);
  MenuTemplate tools;
  tools.id = kToolBarMenu;
  tools.items = {Item(kToolOpen, MIS_BITMAP, "Open Translation"),
                 Item(kToolFind, MIS_BITMAP, "Search for Text")};
  RegisterMenuTemplate(tools);
  MenuTemplate text;
  text.id = kTextMenu;
  text.items = {Item(kFileMenu, MIS_TEXT | MIS_SUBMENU, "~File",
                     {Item(kCmdOpen, MIS_TEXT, "~Open\t^O"), Item(0, MIS_SEPARATOR, ""),
                      Item(kCmdClose, MIS_TEXT, "~Close")}),
                Item(kHelpMenu, MIS_TEXT | MIS_SUBMENU | MIS_BUTTONSEPARATOR, "F1=Help",
                     {Item(111, MIS_TEXT, "Help ~Index")})};
  RegisterMenuTemplate(text);
  RegisterAccelTable(kAccelTable,
                     {{AF_CHAR | AF_CONTROL, 'o', kCmdOpen}, {AF_VIRTUALKEY, VK_DOWN, kCmdNext}});
  DialogTemplate dialog;
  dialog.id = kDialog;
  dialog.title = "Choose One";
  dialog.frame_flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
  dialog.x = 20;
  dialog.y = 20;
  dialog.cx = 160;
  dialog.cy = 100;
  dialog.controls = {
      // Listed first, so on top of the list it frames.
      Control(WC_STATIC, "Choices", 12, WS_VISIBLE | SS_GROUPBOX, 4, 26, 110, 70),
      Control(WC_LISTBOX, "", kList, WS_VISIBLE, 8, 30, 100, 60),
      Control(WC_BUTTON, "~OK", DID_OK, WS_VISIBLE | BS_PUSHBUTTON | BS_DEFAULT, 8, 6, 40, 14),
      Control(WC_BUTTON, "Cancel", DID_CANCEL, WS_VISIBLE | BS_PUSHBUTTON, 56, 6, 40, 14),
  };
  RegisterDialogTemplate(dialog);
}

class QtBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowing();
    Log().clear();
    TextMenuBar() = NULLHANDLE;
    TextColor() = CLR_BLUE;
    RegisterTemplates();
    ASSERT_NE(QtBackend::Current(), nullptr);
    ASSERT_TRUE(WinRegisterClass(0, kMainClass, MainProc, CS_MAINCLIENT, 4));
    ASSERT_TRUE(WinRegisterClass(0, kTextClass, TextProc, 0, 4));
  }
  void TearDown() override {
    ResetWindowing();
    backend().FlushDeletes();
  }

  static QtBackend& backend() { return *QtBackend::Current(); }
  static QWidget* Widget(HWND hwnd) { return backend().WidgetOf(hwnd); }

  // The main window: title, tool bar, text menu bar and the child-frame area.
  HWND MakeMainFrame(HWND* client) {
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX;
    const HWND frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kMainClass, "Quorvela", 0, 0, 1, client);
    OldFrameProc() = WinSubclassWindow(frame, MainFrameProc);
    text_menu_ = WinLoadMenu(frame, 0, kTextMenu);
    TextMenuBar() = text_menu_;
    toolbar_ = WinLoadMenu(frame, 0, kToolBarMenu);
    WinSetWindowPos(frame, HWND_TOP, 10, 10, 640, 480, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    return frame;
  }

  HWND MakeTextFrame(HWND parent, PCSZ title, HWND* client) {
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_VERTSCROLL;
    const HWND frame = WinCreateStdWindow(parent, 0, &flags, kTextClass, title, 0, 0, 12, client);
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 360, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    return frame;
  }

  HWND text_menu_ = NULLHANDLE;
  HWND toolbar_ = NULLHANDLE;
};

TEST_F(QtBackendTest, MainFrameShowsTitleToolBarAndMenuBar) {
  HWND client;
  const HWND frame = MakeMainFrame(&client);
  ASSERT_NE(frame, NULLHANDLE);
  ASSERT_NE(Widget(frame), nullptr);
  EXPECT_TRUE(Widget(frame)->isWindow());
  EXPECT_EQ(Widget(frame)->windowTitle(), QStringLiteral("Quorvela"));
  EXPECT_TRUE(Widget(frame)->isVisible());
  EXPECT_NE(qobject_cast<QMdiArea*>(Widget(client)), nullptr);

  auto* tools = dynamic_cast<MenuHost*>(Widget(toolbar_));
  ASSERT_NE(tools, nullptr);
  ASSERT_TRUE(tools->IsToolBar());
  ASSERT_EQ(tools->ToolBar()->actions().size(), 2);
  EXPECT_FALSE(tools->ActionOf(kToolOpen)->icon().isNull());
  EXPECT_EQ(tools->ActionOf(kToolFind)->toolTip(), QStringLiteral("Search for Text"));

  auto* menu = dynamic_cast<MenuHost*>(Widget(text_menu_));
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->IsToolBar());
  ASSERT_FALSE(menu->MenuBar()->actions().isEmpty());
  EXPECT_EQ(menu->MenuBar()->actions().first()->text(), QStringLiteral("&File"));
  EXPECT_EQ(menu->ActionOf(kCmdOpen)->text(), QStringLiteral("&Open\tCtrl+O"));
  EXPECT_TRUE(menu->ActionOf(kCmdOpen)->shortcut().isEmpty());  // the core's table has the keys
  // The item set apart sits at the right end, not among the others.
  EXPECT_EQ(menu->MenuBar()->actions().size(), 1);
  EXPECT_NE(menu->ActionOf(kHelpMenu), nullptr);

  // Top to bottom: tool bar, menu bar, client, filling the window (its
  // border is the window manager's) with nothing between them.
  QWidget* window = Widget(frame);
  const QRect tool_rect = Widget(toolbar_)->geometry();
  const QRect menu_rect = Widget(text_menu_)->geometry();
  const QRect client_rect = Widget(client)->geometry();
  EXPECT_EQ(tool_rect.top(), 0);
  EXPECT_EQ(menu_rect.top(), tool_rect.bottom() + 1);
  EXPECT_EQ(client_rect.top(), menu_rect.bottom() + 1);
  EXPECT_EQ(client_rect.bottom() + 1, window->height());
  EXPECT_EQ(client_rect.left(), 0);
  EXPECT_EQ(client_rect.width(), window->width());
  EXPECT_EQ(tool_rect.height(), CurrentFrameMetrics().toolbar_cy);
}

TEST_F(QtBackendTest, MenuItemStateFollowsTheCore) {
  HWND client;
  MakeMainFrame(&client);
  auto* menu = dynamic_cast<MenuHost*>(Widget(text_menu_));
  ASSERT_NE(menu, nullptr);
  QAction* close = menu->ActionOf(kCmdClose);
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->isEnabled());

  WinSendMsg(text_menu_, MM_SETITEMATTR, MPFROM2SHORT(kCmdClose, TRUE),
             MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  EXPECT_FALSE(menu->ActionOf(kCmdClose)->isEnabled());
  WinSendMsg(text_menu_, MM_SETITEMATTR, MPFROM2SHORT(kCmdOpen, TRUE),
             MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
  EXPECT_TRUE(menu->ActionOf(kCmdOpen)->isChecked());
  WinSendMsg(text_menu_, MM_SETITEMTEXT, MPFROMSHORT(kCmdOpen), MPFROMP("~Open Again"));
  EXPECT_EQ(menu->ActionOf(kCmdOpen)->text(), QStringLiteral("&Open Again"));

  auto* tools = dynamic_cast<MenuHost*>(Widget(toolbar_));
  WinSendMsg(toolbar_, MM_SETITEMATTR, MPFROM2SHORT(kToolFind, TRUE),
             MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  EXPECT_FALSE(tools->ActionOf(kToolFind)->isEnabled());
}

TEST_F(QtBackendTest, ChosenItemsReachTheOwnerAsCommands) {
  HWND client;
  MakeMainFrame(&client);
  auto* menu = dynamic_cast<MenuHost*>(Widget(text_menu_));
  auto* tools = dynamic_cast<MenuHost*>(Widget(toolbar_));
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(tools, nullptr);
  menu->ActionOf(kCmdOpen)->trigger();
  tools->ActionOf(kToolFind)->trigger();
  // A disabled item does nothing.
  WinSendMsg(text_menu_, MM_SETITEMATTR, MPFROM2SHORT(kCmdClose, TRUE),
             MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  menu->ActionOf(kCmdClose)->trigger();
  DispatchPending();
  const std::vector<Received> commands = LogOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].hwnd, client);
  EXPECT_EQ(SHORT1FROMMP(commands[0].mp1), kCmdOpen);
  EXPECT_EQ(SHORT1FROMMP(commands[0].mp2), CMDSRC_MENU);
  EXPECT_EQ(SHORT1FROMMP(commands[1].mp1), kToolFind);

  // Opening a menu asks its owner first.
  QMenu* file = menu->ActionOf(kFileMenu)->menu();
  ASSERT_NE(file, nullptr);
  emit file->aboutToShow();
  const std::vector<Received> inits = LogOf(WM_INITMENU);
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(SHORT1FROMMP(inits[0].mp1), kFileMenu);
}

TEST_F(QtBackendTest, ChildFrameIsASubWindowOfTheMainClient) {
  HWND main_client;
  MakeMainFrame(&main_client);
  HWND client;
  const HWND frame = MakeTextFrame(main_client, "King James Version", &client);
  ASSERT_NE(frame, NULLHANDLE);
  auto* sub = qobject_cast<QMdiSubWindow*>(Widget(frame));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->windowTitle(), QStringLiteral("King James Version"));
  EXPECT_EQ(sub->mdiArea(), Widget(main_client));
  EXPECT_TRUE(sub->isVisible());

  // The client and scroll bar fill the sub-window inside its title bar and
  // border, side by side.
  const QWidget* inner = sub->widget();
  ASSERT_NE(inner, nullptr);
  const QRect client_rect = Widget(client)->geometry();
  const QRect bar_rect = Widget(WinWindowFromID(frame, FID_VERTSCROLL))->geometry();
  EXPECT_EQ(Widget(client)->parentWidget(), inner);
  EXPECT_EQ(client_rect.topLeft(), QPoint(0, 0));
  EXPECT_EQ(client_rect.bottom() + 1, inner->height());
  EXPECT_EQ(bar_rect.left(), client_rect.right() + 1);
  EXPECT_EQ(bar_rect.right() + 1, inner->width());

  // The system menu's Close item follows the core's.
  auto* core_sub = dynamic_cast<CoreSubWindow*>(sub);
  ASSERT_NE(core_sub, nullptr);
  EXPECT_TRUE(core_sub->CloseEnabled());
  WinSendMsg(WinWindowFromID(frame, FID_SYSMENU), MM_SETITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE),
             MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  EXPECT_FALSE(core_sub->CloseEnabled());
}

// Without the style a client is a plain window, whatever its class's name,
// and a frame inside it a plain child widget, not a sub-window.
TEST_F(QtBackendTest, OnlyAClassWithTheMainClientStyleHoldsSubWindows) {
  constexpr PCSZ kOldMainName = "BIBLE_MAIN";
  ASSERT_TRUE(WinRegisterClass(0, kOldMainName, MainProc, CS_SIZEREDRAW | CS_SYNCPAINT, 4));
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
  HWND main_client = NULLHANDLE;
  const HWND main =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kOldMainName, "Plain", 0, 0, 1, &main_client);
  ASSERT_NE(main, NULLHANDLE);
  WinSetWindowPos(main, HWND_TOP, 10, 10, 640, 480, SWP_MOVE | SWP_SIZE | SWP_SHOW);
  EXPECT_EQ(qobject_cast<QMdiArea*>(Widget(main_client)), nullptr);
  HWND client;
  const HWND frame = MakeTextFrame(main_client, "King James Version", &client);
  ASSERT_NE(Widget(frame), nullptr);
  EXPECT_EQ(qobject_cast<QMdiSubWindow*>(Widget(frame)), nullptr);
  EXPECT_EQ(Widget(frame)->parentWidget(), Widget(main_client));
}

// The caption is the title bar's text, where the program sets it; a frame
// without an icon of its own shows the program's (picture 1).
TEST_F(QtBackendTest, ChildFrameShowsItsTitleBarTextAndTheProgramsIcon) {
  RegisterPicture(1, kSquareSvg);
  HWND main_client;
  MakeMainFrame(&main_client);
  HWND client;
  const HWND frame = MakeTextFrame(main_client, "Quorvela", &client);
  QWidget* sub = Widget(frame);
  ASSERT_NE(sub, nullptr);
  WinSetWindowText(WinWindowFromID(frame, FID_TITLEBAR), "KJV - King James Version");
  EXPECT_EQ(sub->windowTitle(), QStringLiteral("KJV - King James Version"));
  WinSendMsg(frame, WM_SETICON, MPFROMLONG(WinLoadFileIcon("NOSUCH.ICO", FALSE)), 0);
  EXPECT_FALSE(sub->windowIcon().isNull());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  const QImage shown = sub->windowIcon().pixmap(32, 32).toImage();
  EXPECT_EQ(shown.pixelColor(16, 16), QColor(0x20, 0x60, 0xc0));
}

// Qt repaints a window for reasons of its own (activation, exposure); the
// window gets WM_PAINT only when the core has invalidated it, and what it
// painted last shows meanwhile.
TEST_F(QtBackendTest, OnlyAnInvalidatedClientGetsWmPaint) {
  HWND main_client;
  MakeMainFrame(&main_client);
  HWND client;
  MakeTextFrame(main_client, "Kept", &client);
  QWidget* widget = Widget(client);
  ASSERT_NE(widget, nullptr);
  const QImage first = widget->grab().toImage();
  auto paints = [&] {
    size_t n = 0;
    for (const Received& r : LogOf(WM_PAINT)) n += r.hwnd == client ? 1 : 0;
    return n;
  };
  const size_t painted = paints();
  ASSERT_GE(painted, 1u);
  const QImage again = widget->grab().toImage();
  EXPECT_EQ(paints(), painted) << "a repaint of a valid window shows its kept pixels";
  EXPECT_EQ(again, first);
  WinInvalidateRect(client, nullptr, FALSE);
  widget->grab();
  EXPECT_EQ(paints(), painted + 1);
}

TEST_F(QtBackendTest, CloseButtonAsksTheCoreWhichMayRefuse) {
  HWND main_client;
  MakeMainFrame(&main_client);
  HWND client;
  const HWND frame = MakeTextFrame(main_client, "Closing", &client);
  auto* sub = qobject_cast<QMdiSubWindow*>(Widget(frame));
  ASSERT_NE(sub, nullptr);
  sub->close();
  DispatchPending();
  EXPECT_EQ(LogOf(WM_CLOSE).size(), 1u);
  EXPECT_TRUE(WinIsWindow(0, frame));  // the client decides; this one only records
  WinSendMsg(WinWindowFromID(frame, FID_SYSMENU), MM_SETITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE),
             MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  sub->close();
  DispatchPending();
  EXPECT_EQ(LogOf(WM_CLOSE).size(), 1u);
}

TEST_F(QtBackendTest, ActivatingASubWindowActivatesItsFrame) {
  HWND main_client;
  MakeMainFrame(&main_client);
  HWND first_client, second_client;
  const HWND first = MakeTextFrame(main_client, "First", &first_client);
  const HWND second = MakeTextFrame(main_client, "Second", &second_client);
  InputActivate(first);
  auto* area = qobject_cast<QMdiArea*>(Widget(main_client));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->activeSubWindow(), Widget(first));
  area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Widget(second)));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), second_client);
}

TEST_F(QtBackendTest, UserMovesOfAChildFrameReachTheCoreInOldCoordinates) {
  HWND main_client;
  MakeMainFrame(&main_client);
  HWND client;
  const HWND frame = MakeTextFrame(main_client, "Moved", &client);
  QWidget* sub = Widget(frame);
  ASSERT_NE(sub, nullptr);
  sub->setGeometry(30, 40, 300, 180);
  SWP swp;
  WinQueryWindowPos(frame, &swp);
  SWP area;
  WinQueryWindowPos(main_client, &area);
  EXPECT_EQ(swp.x, 30);
  EXPECT_EQ(swp.cx, 300);
  EXPECT_EQ(swp.cy, 180);
  EXPECT_EQ(swp.y, area.cy - (40 + 180));
}

TEST_F(QtBackendTest, ScrollBarMirrorsTheCoreAndReportsLines) {
  HWND main_client;
  MakeMainFrame(&main_client);
  HWND client;
  const HWND frame = MakeTextFrame(main_client, "Scrolled", &client);
  const HWND scroll = WinWindowFromID(frame, FID_VERTSCROLL);
  WinSendMsg(scroll, SBM_SETSCROLLBAR, MPFROMSHORT(5), MPFROM2SHORT(1, 40000));
  auto* bar = qobject_cast<QScrollBar*>(Widget(scroll));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->orientation(), Qt::Vertical);
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 40000);  // unsigned 16-bit, not negative
  EXPECT_EQ(bar->value(), 5);

  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  DispatchPending();
  const std::vector<Received> scrolls = LogOf(WM_VSCROLL);
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].hwnd, client);
  EXPECT_EQ(SHORT2FROMMP(scrolls[0].mp2), SB_LINEDOWN);
  // The owner did not move it, so it stays where the core has it.
  EXPECT_EQ(bar->value(), 5);

  // A wheel notch down over the client is a line down too.
  QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Widget(client), &wheel);
  DispatchPending();
  const std::vector<Received> after_wheel = LogOf(WM_VSCROLL);
  ASSERT_EQ(after_wheel.size(), 2u);
  EXPECT_EQ(SHORT2FROMMP(after_wheel[1].mp2), SB_LINEDOWN);
}

// The words the client paints show in its colour at the bottom, where
// DT_BOTTOM puts them in the old coordinates.
// A read-only slider is shown as a progress bar that follows the core and
// never takes the focus.
TEST_F(QtBackendTest, SliderIsAProgressBarThatFollowsTheCore) {
  HWND main_client;
  MakeMainFrame(&main_client);
  HWND client;
  MakeTextFrame(main_client, "Progress", &client);
  const HWND slider = WinCreateWindow(client, WC_SLIDER, "", WS_VISIBLE | SLS_READONLY, 10, 10, 200,
                                      16, client, HWND_TOP, 7, nullptr, nullptr);
  auto* bar = qobject_cast<QProgressBar*>(Widget(slider));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
  // Before it has a length the bar is empty, not Qt's busy indicator
  // (which a range of 0 to 0 would make it, drawn as a full bar).
  EXPECT_LT(bar->minimum(), bar->maximum());
  EXPECT_EQ(bar->value(), bar->minimum());
  WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SHAFTINCREMENTS, 0), MPFROMSHORT(67));
  WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE),
             MPFROMSHORT(12));
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 66);
  EXPECT_EQ(bar->value(), 12);
}

TEST_F(QtBackendTest, PaintedTextShowsInItsColour) {
  struct Case {
    LONG color;
    int red, green, blue;
  };
  const Case cases[] = {{CLR_BLUE, 0, 0, 255}, {CLR_RED, 255, 0, 0}};
  for (const Case& c : cases) {
    TextColor() = c.color;
    HWND client;
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
    const HWND frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kTextClass, "Painted", 0, 0, 3, &client);
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 400, 120, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    QWidget* widget = Widget(client);
    ASSERT_NE(widget, nullptr);
    const QImage image = widget->grab().toImage();
    ASSERT_FALSE(image.isNull());
    int coloured = 0, top_half = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        const bool like = std::abs(pixel.red() - c.red) < 90 &&
                          std::abs(pixel.green() - c.green) < 90 &&
                          std::abs(pixel.blue() - c.blue) < 90;
        if (!like) continue;
        ++coloured;
        if (y < image.height() / 2) ++top_half;
      }
    }
    EXPECT_GT(coloured, 40) << "colour " << c.color;
    EXPECT_EQ(top_half, 0) << "colour " << c.color;
    // The rest is the white the client filled.
    EXPECT_EQ(image.pixelColor(image.width() / 2, 2), QColor(Qt::white));
    WinDestroyWindow(frame);
  }
}

TEST_F(QtBackendTest, KeysReachTheCoreThroughTheAcceleratorTable) {
  HWND client;
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kTextClass, "Keys", 0, 0, 4, &client);
  WinSetAccelTable(0, WinLoadAccelTable(0, 0, kAccelTable), frame);
  WinSetWindowPos(frame, HWND_TOP, 0, 0, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);
  WinSetFocus(HWND_DESKTOP, client);
  QWidget* widget = Widget(client);
  ASSERT_NE(widget, nullptr);

  QKeyEvent ctrl_o(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier, QStringLiteral("\x0f"));
  QApplication::sendEvent(widget, &ctrl_o);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(widget, &down);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
  QApplication::sendEvent(widget, &letter);
  DispatchPending();

  const std::vector<Received> commands = LogOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(SHORT1FROMMP(commands[0].mp1), kCmdOpen);
  EXPECT_EQ(SHORT1FROMMP(commands[0].mp2), CMDSRC_ACCELERATOR);
  EXPECT_EQ(SHORT1FROMMP(commands[1].mp1), kCmdNext);
  // A key with no accelerator is a character for the focus window.
  const std::vector<Received> chars = LogOf(WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].hwnd, client);
  EXPECT_EQ(SHORT1FROMMP(chars[0].mp2), 'q');
  EXPECT_NE(SHORT1FROMMP(chars[0].mp1) & KC_CHAR, 0);
}

TEST_F(QtBackendTest, ClicksArriveInOldCoordinates) {
  HWND client;
  ULONG flags = FCF_TITLEBAR;
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kTextClass, "Clicks", 0, 0, 5, &client);
  WinSetWindowPos(frame, HWND_TOP, 0, 0, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);
  QWidget* widget = Widget(client);
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::ControlModifier, QPoint(12, 10));
  QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, QPoint(40, widget->height() - 1));
  DispatchPending();
  const std::vector<Received> left = LogOf(WM_BUTTON1CLICK);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(SHORT1FROMMP(left[0].mp1), 12);
  EXPECT_EQ(SHORT2FROMMP(left[0].mp1), widget->height() - 1 - 10);
  EXPECT_NE(SHORT2FROMMP(left[0].mp2) & KC_CTRL, 0);
  const std::vector<Received> right = LogOf(WM_BUTTON2CLICK);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(SHORT2FROMMP(right[0].mp1), 0);  // the bottom row is y 0
}

// The dialog runs in the core's modal loop; the user's actions are played
// on its widgets from inside that loop.
TEST_F(QtBackendTest, DialogShowsTheCoresControlsAndReportsClicks) {
  HWND client;
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kTextClass, "Owner", 0, 0, 6, &client);
  WinSetWindowPos(frame, HWND_TOP, 100, 100, 400, 300, SWP_MOVE | SWP_SIZE | SWP_SHOW);

  QStringList items;
  QStringList buttons;
  bool owner_disabled = false;
  bool list_under_mouse = false;
  QTimer::singleShot(0, [&] {
    QDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QDialog*>(top); d != nullptr && d->isVisible()) dialog = d;
    }
    if (dialog == nullptr) return;
    owner_disabled = !Widget(frame)->isEnabled();
    auto* list = dialog->findChild<QListWidget*>();
    if (list == nullptr) return;
    // What the mouse finds over the list is the list, not the group box
    // stacked above it.
    QWidget* hit = dialog->childAt(list->mapTo(dialog, list->rect().center()));
    list_under_mouse = hit != nullptr && (hit == list || list->isAncestorOf(hit));
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) buttons << button->text();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("&OK")) QTest::mouseClick(button, Qt::LeftButton);
    }
  });
  const ULONG result = WinDlgBox(HWND_DESKTOP, client, DialogProc, 0, kDialog, nullptr);

  EXPECT_EQ(result, DID_OK);
  EXPECT_EQ(items, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
  EXPECT_TRUE(buttons.contains(QStringLiteral("&OK")));
  EXPECT_TRUE(buttons.contains(QStringLiteral("Cancel")));
  EXPECT_TRUE(owner_disabled);
  EXPECT_TRUE(list_under_mouse);
  EXPECT_TRUE(Widget(frame)->isEnabled());
  bool selected_beta = false;
  for (const Received& r : LogOf(WM_CONTROL)) {
    if (SHORT1FROMMP(r.mp1) == kList && SHORT2FROMMP(r.mp1) == LN_SELECT) selected_beta = true;
  }
  EXPECT_TRUE(selected_beta);
}

// A page of rows reaches the list in one step, and a row the program
// selects (the results window's row of the active verse) is scrolled into
// view; a selection the user made is not moved.
TEST_F(QtBackendTest, AListTakesItsRowsAtOnceAndShowsTheRowTheProgramSelects) {
  HWND client;
  ULONG flags = FCF_TITLEBAR;
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kTextClass, "Rows", 0, 0, 10, &client);
  WinSetWindowPos(frame, HWND_TOP, 50, 50, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);
  const HWND list = WinCreateWindow(client, WC_LISTBOX, "", WS_VISIBLE, 10, 10, 200, 120, client,
                                    HWND_TOP, kList, nullptr, nullptr);
  auto* widget = qobject_cast<QListWidget*>(Widget(list));
  ASSERT_NE(widget, nullptr);
  int inserted = 0;
  QObject::connect(widget->model(), &QAbstractItemModel::rowsInserted, widget,
                   [&](const QModelIndex&, int first, int last) { inserted += last >= first; });
  WinEnableWindowUpdate(list, FALSE);
  for (int i = 0; i < 300; ++i) {
    const std::string row = "Row " + std::to_string(i);
    WinSendMsg(list, LM_INSERTITEM, static_cast<MPARAM>(LIT_END), MPFROMP(row.c_str()));
  }
  WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(250), MPFROMSHORT(TRUE));
  EXPECT_EQ(widget->count(), 0) << "nothing shown while the list's drawing is off";
  WinEnableWindowUpdate(list, TRUE);
  ASSERT_EQ(widget->count(), 300);
  EXPECT_EQ(inserted, 1) << "the rows came in one step";
  ASSERT_TRUE(widget->item(250)->isSelected());
  EXPECT_TRUE(widget->viewport()->rect().intersects(widget->visualItemRect(widget->item(250))));
  // The user scrolls away; a change that leaves the selection as it was
  // keeps the user's place.
  widget->scrollToTop();
  WinSendMsg(list, LM_SETITEMHEIGHT, MPFROMLONG(18), 0);
  EXPECT_FALSE(widget->viewport()->rect().intersects(widget->visualItemRect(widget->item(250))));
  WinDestroyWindow(frame);
}

// Windows made again and again (the results window before each search) keep
// nothing of the ones before: their controls share one palette, so the
// style's pixmaps of the last window's buttons serve the next, and a
// picture's icon is made once.
TEST_F(QtBackendTest, WindowsMadeAgainShareThePaletteAndThePictureIcons) {
  HWND client;
  ULONG flags = FCF_TITLEBAR;
  std::vector<qint64> palettes;
  for (int i = 0; i < 2; ++i) {
    const HWND frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kTextClass, "Again", 0, 0, 9, &client);
    WinSetWindowPos(frame, HWND_TOP, 50, 50, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    const HWND button = WinCreateWindow(client, WC_BUTTON, "OK", WS_VISIBLE | BS_PUSHBUTTON, 10, 10,
                                        80, 24, client, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(Widget(button), nullptr);
    Widget(button)->grab();
    palettes.push_back(Widget(button)->palette().cacheKey());
    palettes.push_back(Widget(client)->palette().cacheKey());
    WinDestroyWindow(frame);
  }
  EXPECT_EQ(std::count(palettes.begin(), palettes.end(), palettes.front()),
            static_cast<long>(palettes.size()));
  pm::RegisterPicture(4344, kSquareSvg);
  EXPECT_EQ(PictureIcon(4344).cacheKey(), PictureIcon(4344).cacheKey());
}

// A list a window makes itself (not from a dialog template) keeps its
// styles on screen: an owner-drawn one asks its owner for every row.
TEST_F(QtBackendTest, AnOwnerDrawnListMadeByAWindowAsksItsOwnerForItsRows) {
  HWND client;
  ULONG flags = FCF_TITLEBAR;
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kTextClass, "Rows", 0, 0, 8, &client);
  WinSetWindowPos(frame, HWND_TOP, 50, 50, 400, 300, SWP_MOVE | SWP_SIZE | SWP_SHOW);
  const HWND list = WinCreateWindow(client, WC_LISTBOX, "", WS_VISIBLE | LS_OWNERDRAW, 10, 10, 300,
                                    200, client, HWND_TOP, kList, nullptr, nullptr);
  ASSERT_NE(list, NULLHANDLE);
  EXPECT_NE(WindowStyleOf(list) & LS_OWNERDRAW, 0u);
  for (const char* row : {"Gen  1:1", "Gen  1:2", "Gen  1:3"}) {
    WinSendMsg(list, LM_INSERTITEM, static_cast<MPARAM>(LIT_END), MPFROMP(row));
  }
  Log().clear();
  auto* widget = qobject_cast<QListWidget*>(Widget(list));
  ASSERT_NE(widget, nullptr);
  widget->grab();
  int rows_asked = 0;
  for (const Received& r : LogOf(WM_DRAWITEM)) rows_asked += r.hwnd == client ? 1 : 0;
  EXPECT_GE(rows_asked, 3) << "the owner drew no rows";
  WinDestroyWindow(frame);
}

}  // namespace
}  // namespace pm::qt

namespace pm::qt {
namespace {

TEST_F(QtBackendTest, ClipboardTextReachesTheDesktop) {
  ASSERT_TRUE(WinOpenClipbrd(0));
  WinEmptyClipbrd(0);
  static const char kText[] = "John 3:16 For God so loved the world";
  WinSetClipbrdData(0, reinterpret_cast<std::uintptr_t>(kText), CF_TEXT, CFI_POINTER);
  WinCloseClipbrd(0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(kText));
}

// The core's loop waits in Qt's: a due timer wakes it, and with no window
// and no timer left nothing can arrive.
TEST_F(QtBackendTest, MessageLoopWakesForTimersAndEndsWithNothingLeft) {
  HWND client;
  ULONG flags = FCF_TITLEBAR;
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kTextClass, "Timer", 0, 0, 7, &client);
  ASSERT_EQ(WinStartTimer(0, client, 1, 1), 1u);
  // Should the wake-up be lost, this ends the wait instead of hanging.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0); });
  guard.start(10000);
  QMSG qmsg;
  ASSERT_TRUE(WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_TIMER);
  EXPECT_EQ(qmsg.hwnd, client);
  WinStopTimer(0, client, 1);
  WinDestroyWindow(frame);
  EXPECT_FALSE(WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0));
}

}  // namespace
}  // namespace pm::qt
