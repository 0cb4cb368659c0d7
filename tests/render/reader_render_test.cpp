// The reader on Qt's offscreen screen: the program restores a saved window,
// the window paints the tiny translation, and a marked verse's label is
// blue in the rendered pixels; marked verses copied reach the desktop's
// clipboard.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QClipboard>
#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QWidget>
#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include "config/config.h"
#include "folder/folder.h"
#include "platform/core/pm.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_surface.h"
#include "search/results_internal.h"
#include "search/search.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"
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
  const QRect box(label.rclPos.xLeft, height - label.rclPos.yTop,
                  label.rclPos.xRight - label.rclPos.xLeft,
                  label.rclPos.yTop - label.rclPos.yBottom);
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

// ---- the results list on screen ----------------------------------------------

// Deuteronomy to chapter 32 and 1 Corinthians to 13:13, a verse each but
// the last chapters, whose verses hold the searched word.
qv::ImageInput LongReferences() {
  std::vector<qv::testing::FixtureVerse> verses;
  for (UCHAR c = 1; c <= 32; ++c) {
    verses.push_back({1, c, c < 32 ? "These be the words." : "Give ear, O ye heavens."});
  }
  for (int v = 0; v < 3; ++v) {
    verses.push_back({1, 32, "They are children in whom is no faith, saith the LORD."});
  }
  for (UCHAR c = 1; c <= 13; ++c) verses.push_back({2, c, "Grace be unto you."});
  for (int v = 0; v < 12; ++v) {
    verses.push_back({2, 13, "And now abideth faith, hope, charity, these three."});
  }
  return qv::testing::MakeInput("Long References", "LNG",
                                {{"Deuteronomy", "Deut", 'O'}, {"1 Corinthians", "1 Cor", 'N'}},
                                verses);
}

// Handles what is queued, in the program and in Qt, without waiting.
void Drain() {
  QMSG qmsg;
  for (int round = 0; round < 10; ++round) {
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &qmsg);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  pm::qt::QtBackend::Current()->FlushDeletes();
}

// The program's globals as at its start, for another run in this process
// (its windows are gone; the translations they showed are closed here).
void ResetProgram() {
  for (SHORT k = 0; k < kNumSlots; ++k) {
    if (Wn[k].fActive) fnFreeWin(k);
    std::memset(&Wn[k], 0, sizeof Wn[k]);
    std::memset(&Tr[k], 0, sizeof Tr[k]);
  }
  if (Sr.paSearchList != nullptr) DosFreeMem(Sr.paSearchList);
  std::memset(&Sr, 0, sizeof Sr);
  sActiveTransOffset = 0;
  qv::ResetShellState();
  qv::ResetTranswinState();
  qv::ResetSearchState();
  qv::ResetFolderState();
  qv::ResetConfigState();
}

bool IsInk(QColor c, QColor background) {
  return std::abs(c.red() - background.red()) > 60 ||
         std::abs(c.green() - background.green()) > 60 ||
         std::abs(c.blue() - background.blue()) > 60;
}

bool IsRed(QColor c) {
  return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

// In every row the excerpt starts past the widest reference of the page (as
// the list's font draws it) and a blank, never over a reference; on the
// selected row a searched word is red on the list's light background, not
// on the highlight.
TEST(ReaderRender, ResultRowsKeepTheirReferencesClearAndASelectedHitReadable) {
  for (const char* font : {"10.Helv", "14.System Monospaced"}) {
    SCOPED_TRACE(font);
    ResetProgram();
    TempDir dir;
    qv::testing::WriteTranslation(LongReferences(), dir.path());
    SAVEAPP state{};
    state.rclMain = RECTL{0, 0, 1000, 760};
    state.rclTrWindows[0] = RECTL{10, 10, 410, 510};
    std::snprintf(state.szTrPrefix[0], sizeof state.szTrPrefix[0], "LNG");
    state.usTrCurrVerse[0] = 1;
    std::snprintf(state.szTrFontname, sizeof state.szTrFontname, "10.Helv");
    std::snprintf(state.szSRFontname, sizeof state.szSRFontname, "%s", font);
    state.rclSR = RECTL{420, 10, 980, 500};
    std::vector<std::uint8_t> bytes;
    qv::EncodeSaveApp(state, &bytes);
    qv::testing::WriteFile(kStateFileName, bytes);
    ASSERT_EQ(qv::StartProgram(), 0);
    ASSERT_TRUE(RunUntil([] { return Wn[0].fActive && WinIsWindowVisible(Wn[0].hwndFrame); }));

    std::snprintf(Sr.szOriginalSearchPhrase, sizeof Sr.szOriginalSearchPhrase, "| faith charity");
    ASSERT_NE(
        MakeSearchList(Wn[0].hwndClient, Sr.szOriginalSearchPhrase, 1, Tr[0].sNumVersesInBible + 1),
        0);
    // The active verse is 1 Cor 13:13's, so its row is the one selected.
    const USHORT last = Sr.paSearchList[Sr.usVersesInSearchList - 1];
    Wn[0].usCurrVerse = last;
    fnSelectFromList(Wn[0].hwndClient);
    const HWND list_hwnd = WinWindowFromID(qv::results::hwndList, 1703);
    ASSERT_TRUE(RunUntil([&] {
      return WinIsWindowVisible(Sr.hwndListFrame) &&
             LONGFROMMR(WinSendMsg(list_hwnd, LM_QUERYITEMCOUNT, 0, 0)) == Sr.usVersesInSearchList;
    }));
    auto* list = qobject_cast<QListWidget*>(pm::qt::QtBackend::Current()->WidgetOf(list_hwnd));
    ASSERT_NE(list, nullptr);
    list->scrollToBottom();
    QCoreApplication::processEvents();
    const QImage image = list->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();

    const QFontMetrics metrics(pm::qt::FontFromString(font));
    int column = 0;
    std::vector<QString> labels;
    for (int i = 0; i < list->count(); ++i) {
      const QString label = list->item(i)->text().left(11).trimmed();
      labels.push_back(label);
      column = std::max(column, metrics.horizontalAdvance(label));
    }
    column += metrics.horizontalAdvance(QLatin1Char(' '));

    int rows_checked = 0;
    bool selected_seen = false;
    for (int i = 0; i < list->count(); ++i) {
      const QRect r = list->visualItemRect(list->item(i));
      if (r.bottom() < 0 || r.top() >= list->viewport()->height()) continue;
      SCOPED_TRACE(labels[static_cast<size_t>(i)].toStdString());
      const bool selected = list->item(i)->isSelected();
      const QColor background = selected ? QColor(0x38, 0x74, 0xD8) : QColor(0xFC, 0xFC, 0xFC);
      // The leftmost ink after the reference's own end is the excerpt's.
      const int reference_end = metrics.horizontalAdvance(labels[static_cast<size_t>(i)]) + 2;
      int excerpt = -1;
      for (int x = reference_end; x < r.width() && excerpt < 0; ++x) {
        for (int y = r.top() + 1; y < r.bottom(); ++y) {
          const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
          if (image.valid(at) && IsInk(image.pixelColor(at), background)) {
            excerpt = x;
            break;
          }
        }
      }
      ASSERT_GE(excerpt, 0) << "the row shows no excerpt";
      EXPECT_GE(excerpt, column - 1) << "the excerpt runs into the reference column";
      ++rows_checked;
      if (!selected) continue;
      selected_seen = true;
      // The searched word's red lies on light pixels that span the row.
      int red = 0, red_on_light = 0;
      for (int x = column; x < r.width(); ++x) {
        bool red_here = false;
        for (int y = r.top(); y <= r.bottom(); ++y) {
          const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
          if (image.valid(at) && IsRed(image.pixelColor(at))) red_here = true;
        }
        if (!red_here) continue;
        ++red;
        const QPoint top(static_cast<int>(x * ratio), static_cast<int>((r.top() + 1) * ratio));
        if (!IsInk(image.pixelColor(top), QColor(0xFC, 0xFC, 0xFC))) ++red_on_light;
      }
      EXPECT_GT(red, 0) << "no searched word in red on the selected row";
      EXPECT_EQ(red_on_light, red) << "the red word is on the highlight";
    }
    EXPECT_GE(rows_checked, 3);
    EXPECT_TRUE(selected_seen);
    WinDestroyWindow(hwndMainFrame);
    Drain();
  }
  ResetProgram();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  ::testing::InitGoogleTest(&argc, argv);
  pm::qt::QtPlatform platform(argc, argv);
  return RUN_ALL_TESTS();
}
