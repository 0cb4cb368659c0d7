// The reader on Qt's offscreen screen: the program restores a saved window,
// the window paints the tiny translation, and a marked verse's label is
// blue in the rendered pixels; marked verses copied reach the desktop's
// clipboard.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/core/pm.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_platform.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/textstore.h"
#include "textstore/testing/fixture.h"
#include "transwin/transwin.h"

namespace {

using qv::testing::TempDir;

constexpr int kWaitMs = 8000;

// Runs the program's messages until `done` holds or the time is up.
bool RunUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  QMSG qmsg;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
      WinDispatchMsg(hab, &qmsg);
    } else if (!pm::qt::QtBackend::Current()->WaitForEvents()) {
      return done();
    }
  }
  return true;
}

void WriteSession(USHORT verse) {
  SAVEAPP state{};
  state.rclMain = RECTL{0, 0, 900, 700};
  state.rclTrWindows[0] = RECTL{10, 10, 610, 510};
  std::snprintf(state.szTrPrefix[0], sizeof state.szTrPrefix[0], "TNY");
  state.usTrCurrVerse[0] = verse;
  std::snprintf(state.szTrFontname, sizeof state.szTrFontname, "12.Helv");
  std::vector<std::uint8_t> bytes;
  qv::EncodeSaveApp(state, &bytes);
  qv::testing::WriteFile(kStateFileName, bytes);
}

int CountNear(const QImage& image, const QRect& area, QColor colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!image.valid(x, y)) continue;
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60 &&
          std::abs(c.blue() - colour.blue()) < 60) {
        ++n;
      }
    }
  }
  return n;
}

TEST(ReaderRender, ARestoredWindowPaintsMarksInBlueAndCopiesToTheDesktopClipboard) {
  TempDir dir;
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
  WriteSession(1);
  ASSERT_EQ(qv::StartProgram(), 0);
  ASSERT_TRUE(RunUntil([] {
    return Wn[0].fActive && WinIsWindowVisible(Wn[0].hwndFrame) && Wn[0].usWordsInArray > 0 &&
           Wn[0].dwDisplay[0].rclPos.xRight > Wn[0].dwDisplay[0].rclPos.xLeft;
  })) << "the saved window did not come back and paint";

  QWidget* client = pm::qt::QtBackend::Current()->WidgetOf(Wn[0].hwndClient);
  ASSERT_NE(client, nullptr);
  const DISPLAYED_WORD label = Wn[0].dwDisplay[0];
  ASSERT_TRUE(label.fStartsVerse);
  // The label's box in Qt's coordinates (origin top left).
  const int height = client->height();
  const QRect box(label.rclPos.xLeft, height - label.rclPos.yTop, label.rclPos.xRight -
                  label.rclPos.xLeft, label.rclPos.yTop - label.rclPos.yBottom);
  const QImage before = client->grab().toImage();
  EXPECT_GT(CountNear(before, box, QColor(0x20, 0x20, 0x20)), 0) << "no text where the label is";
  EXPECT_EQ(CountNear(before, box, QColor(0, 0, 255)), 0);

  // A click on the label marks the verse and selects the label: the paint
  // that follows redraws the selection only, in the selection colours.
  pm::InputClick(Wn[0].hwndClient, label.rclPos.xLeft + 2, label.rclPos.yBottom + 2, 1, 0);
  ASSERT_TRUE(RunUntil([] { return Wn[0].usFirstMarkedVerse == 1; }));
  const QImage selected = client->grab().toImage();
  EXPECT_GT(CountNear(selected, box, QColor(0x38, 0x74, 0xD8)), 0) << "the label is not selected";
  // The next full paint draws the marked label blue.
  WinInvalidateRect(Wn[0].hwndClient, nullptr, FALSE);
  const QImage after = client->grab().toImage();
  EXPECT_GT(CountNear(after, box, QColor(0, 0, 255)), 0) << "the marked label is not blue";

  // Ctrl+Click on the next label extends the marks; Ctrl+Insert copies the
  // marked verses, and the desktop's clipboard holds them as export lines.
  const DISPLAYED_WORD* second = nullptr;
  for (USHORT i = 1; i < Wn[0].usWordsInArray && second == nullptr; ++i) {
    if (Wn[0].dwDisplay[i].fStartsVerse) second = &Wn[0].dwDisplay[i];
  }
  ASSERT_NE(second, nullptr);
  pm::InputClick(Wn[0].hwndClient, second->rclPos.xLeft + 2, second->rclPos.yBottom + 2, 1,
                 KC_CTRL);
  ASSERT_TRUE(RunUntil([] { return Wn[0].usLastMarkedVerse == 2; }));
  QGuiApplication::clipboard()->clear();
  pm::InputKey(KC_VIRTUALKEY | KC_CTRL, 0, VK_INSERT);
  ASSERT_TRUE(RunUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }))
      << "nothing reached the clipboard";
  std::string expected;
  for (USHORT v = 1; v <= 2; ++v) {
    std::string text;
    ASSERT_EQ(fnGetWholeVerseText(Wn[0].hwndClient, v, &text), 0);
    expected += "Gen  1:" + std::to_string(v) + " " + text + "\r\n";
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
  WinDestroyWindow(hwndMainFrame);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  ::testing::InitGoogleTest(&argc, argv);
  pm::qt::QtPlatform platform(argc, argv);
  return RUN_ALL_TESTS();
}
