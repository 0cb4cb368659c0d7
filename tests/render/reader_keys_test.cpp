// The reader's keys on screen, pressed where Qt has the focus: with the
// Search Results list or its OK button focused, the results window's keys
// (Ctrl+Insert copies the results, A adds them to the folder) and the main
// window's (F3 saves and ends) reach their frames, as they do from the
// translation window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "folder/folder.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_platform.h"
#include "resources/results_ids.h"
#include "search/results_internal.h"
#include "search/search.h"
#include "shell/program.h"
#include "shell/reader_state.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace {

using qv::testing::TempDir;

constexpr int kWaitMs = 8000;
constexpr int kTickMs = 20;

// Runs the program's messages until `done` holds or the time is up; a
// ticking timer wakes the wait when nothing else arrives.
bool RunUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  QTimer tick;
  tick.start(kTickMs);
  QMSG qmsg;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (WinPeekMsg(qv::Shell().hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
      WinDispatchMsg(qv::Shell().hab, &qmsg);
    } else if (!pm::qt::QtBackend::Current()->WaitForEvents()) {
      return done();
    }
  }
  return true;
}

// One window on the tiny translation and a search for "earth" to repeat.
void WriteSession() {
  SAVEAPP state{};
  state.rclMain = RECTL{0, 0, 900, 700};
  state.rclTrWindows[0] = RECTL{10, 10, 610, 510};
  std::snprintf(state.szTrPrefix[0], sizeof state.szTrPrefix[0], "TNY");
  state.usTrCurrVerse[0] = 1;
  std::snprintf(state.szTrFontname, sizeof state.szTrFontname, "12.Helv");
  std::snprintf(state.szSRString, sizeof state.szSRString, "earth");
  state.usSRFirstVerse = 1;
  state.usSRLastVerse = 0xFFFF;  // the whole translation
  std::vector<std::uint8_t> bytes;
  qv::EncodeSaveApp(state, &bytes);
  qv::testing::WriteFile(kStateFileName, bytes);
}

HWND ResultsChild(USHORT id) {
  return WinWindowFromID(qv::SearchWindows().hwndList, id);
}

// The core gives the control the focus, as a click into it would, in the
// main window made active on the screen.
bool FocusOnScreen(HWND hwnd) {
  QWidget* widget = pm::qt::QtBackend::Current()->WidgetOf(hwnd);
  if (widget == nullptr) return false;
  widget->window()->activateWindow();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (!widget->window()->isActiveWindow()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  WinSetFocus(HWND_DESKTOP, hwnd);
  return QApplication::focusWidget() == widget;
}

// A key pressed where Qt has the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(QApplication::focusWidget(), &press);
}

TEST(ReaderKeys, ResultsAndMainWindowKeysWorkFromTheResultsList) {
  TempDir dir;
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
  WriteSession();
  ASSERT_EQ(qv::StartProgram(), 0);
  ASSERT_TRUE(RunUntil([] {
    const HWND list =
        qv::SearchWindows().hwndList != NULLHANDLE ? ResultsChild(IDC_RESULTS_LIST) : 0;
    return list != NULLHANDLE && WinIsWindowVisible(list) &&
           !pm::ControlStateOf(list).items.empty();
  })) << "the saved search did not come back with its results";
  const USHORT found = qv::Slots().Sr.usVersesInSearchList;
  ASSERT_GT(found, 1u);

  const HWND list = ResultsChild(IDC_RESULTS_LIST);
  ASSERT_TRUE(FocusOnScreen(list));
  ASSERT_NE(qobject_cast<QListWidget*>(QApplication::focusWidget()), nullptr);

  // Ctrl+Insert copies every result, not the focused row's label.
  QGuiApplication::clipboard()->clear();
  Press(Qt::Key_Insert, Qt::ControlModifier);
  ASSERT_TRUE(RunUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }))
      << "nothing reached the clipboard";
  // One entry a result, each its reference and the verse, continued on
  // indented lines.
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  size_t entries = 0;
  for (size_t at = 0; at < copied.size(); at = copied.find("\r\n", at) + 2) {
    if (copied[at] != ' ') ++entries;
    if (copied.find("\r\n", at) == std::string::npos) break;
  }
  EXPECT_EQ(entries, found) << copied;
  for (USHORT i = 0; i < found; ++i) {
    std::string text;
    ASSERT_EQ(
        fnGetWholeVerseText(qv::Slots().Wn[0].hwndClient, qv::Slots().Sr.paSearchList[i], &text),
        0);
    const std::string start = text.substr(0, text.find(' ', 20));
    EXPECT_NE(copied.find(start), std::string::npos) << start;
  }

  // A adds the results to the folder.
  const SHORT before = qv::Folder().sNumFolderItems;
  Press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  ASSERT_TRUE(RunUntil([before] { return qv::Folder().sNumFolderItems > before; }))
      << "the results did not reach the folder";
  EXPECT_EQ(qv::Folder().sNumFolderItems, before + static_cast<SHORT>(found));

  // F3 from the OK button saves the session and ends the program.
  ASSERT_TRUE(FocusOnScreen(ResultsChild(IDC_RESULTS_OK)));
  Press(Qt::Key_F3, Qt::NoModifier);
  EXPECT_TRUE(RunUntil([] { return pm::QuitPosted() != FALSE; })) << "F3 did not end the program";
  WinDestroyWindow(qv::Shell().hwndMainFrame);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  ::testing::InitGoogleTest(&argc, argv);
  // The reader's state, made before the platform as the program makes it.
  const auto state = std::make_unique<qv::ReaderState>();
  pm::qt::QtPlatform platform(argc, argv);
  return RUN_ALL_TESTS();
}
