// The reader on Qt's offscreen screen: the program restores a saved window,
// the window paints the tiny translation, and a marked verse's label is
// blue in the rendered pixels; marked verses copied reach the desktop's
// clipboard.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "config/config.h"
#include "folder/folder.h"
#include "platform/core/pm.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_font_dialog.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_widgets.h"
#include "resources/addtrans_ids.h"
#include "resources/filepick_ids.h"
#include "resources/ids.h"
#include "resources/search_ids.h"
#include "search/results_internal.h"
#include "search/search.h"
#include "shell/reader_state.h"
#include "shell/saveapp.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "tests/render/window_hints.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/testing/book_tables.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"
#include "transwin/handlers.h"
#include "transwin/instep.h"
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
    if (WinPeekMsg(qv::Shell().hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
      WinDispatchMsg(qv::Shell().hab, &qmsg);
    } else if (!pm::qt::QtBackend::Current()->WaitForEvents()) {
      return done();
    }
  }
  return true;
}

// Forgets the program an earlier test ran; the Qt services stay.
void ResetProgram() {
  pm::UserServices* services = &pm::CurrentUserServices();
  qv::testing::ResetReaderWindows();
  pm::SetUserServices(services);
}

bool RestoredAndPainted() {
  return qv::Slots().Wn[0].fActive && WinIsWindowVisible(qv::Slots().Wn[0].hwndFrame) &&
         qv::Slots().Wn[0].usWordsInArray > 0 &&
         qv::Slots().Wn[0].dwDisplay[0].rclPos.xRight > qv::Slots().Wn[0].dwDisplay[0].rclPos.xLeft;
}

void WriteSession(USHORT verse, RECTL window = RECTL{10, 10, 610, 510},
                  const char* font = "12.Helv") {
  SAVEAPP state{};
  state.rclMain = RECTL{0, 0, 900, 700};
  state.rclTrWindows[0] = window;
  std::snprintf(state.szTrPrefix[0], sizeof state.szTrPrefix[0], "TNY");
  state.usTrCurrVerse[0] = verse;
  std::snprintf(state.szTrFontname, sizeof state.szTrFontname, "%s", font);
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
  ASSERT_TRUE(RunUntil(RestoredAndPainted)) << "the saved window did not come back and paint";

  QWidget* client = pm::qt::QtBackend::Current()->WidgetOf(qv::Slots().Wn[0].hwndClient);
  ASSERT_NE(client, nullptr);
  const DISPLAYED_WORD label = qv::Slots().Wn[0].dwDisplay[0];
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
  pm::InputClick(qv::Slots().Wn[0].hwndClient, label.rclPos.xLeft + 2, label.rclPos.yBottom + 2, 1,
                 0);
  ASSERT_TRUE(RunUntil([] { return qv::Slots().Wn[0].usFirstMarkedVerse == 1; }));
  const QImage selected = client->grab().toImage();
  EXPECT_GT(CountNear(selected, box, QColor(0x38, 0x74, 0xD8)), 0) << "the label is not selected";
  // The next full paint draws the marked label blue.
  WinInvalidateRect(qv::Slots().Wn[0].hwndClient, nullptr, FALSE);
  const QImage after = client->grab().toImage();
  EXPECT_GT(CountNear(after, box, QColor(0, 0, 255)), 0) << "the marked label is not blue";

  // Ctrl+Click on the next label extends the marks; Ctrl+Insert copies the
  // marked verses, and the desktop's clipboard holds them as export lines.
  const DISPLAYED_WORD* second = nullptr;
  for (USHORT i = 1; i < qv::Slots().Wn[0].usWordsInArray && second == nullptr; ++i) {
    if (qv::Slots().Wn[0].dwDisplay[i].fStartsVerse) second = &qv::Slots().Wn[0].dwDisplay[i];
  }
  ASSERT_NE(second, nullptr);
  pm::InputClick(qv::Slots().Wn[0].hwndClient, second->rclPos.xLeft + 2, second->rclPos.yBottom + 2,
                 1, KC_CTRL);
  ASSERT_TRUE(RunUntil([] { return qv::Slots().Wn[0].usLastMarkedVerse == 2; }));
  QGuiApplication::clipboard()->clear();
  pm::InputKey(KC_VIRTUALKEY | KC_CTRL, 0, VK_INSERT);
  ASSERT_TRUE(RunUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }))
      << "nothing reached the clipboard";
  std::string expected;
  for (USHORT v = 1; v <= 2; ++v) {
    std::string text;
    ASSERT_EQ(fnGetWholeVerseText(qv::Slots().Wn[0].hwndClient, v, &text), 0);
    expected += "Gen  1:" + std::to_string(v) + " " + text + "\r\n";
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
  WinDestroyWindow(qv::Shell().hwndMainFrame);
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
    while (WinPeekMsg(qv::Shell().hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE))
      WinDispatchMsg(qv::Shell().hab, &qmsg);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  pm::qt::QtBackend::Current()->FlushDeletes();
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
    ASSERT_TRUE(RunUntil([] {
      return qv::Slots().Wn[0].fActive && WinIsWindowVisible(qv::Slots().Wn[0].hwndFrame);
    }));

    std::snprintf(qv::Slots().Sr.szOriginalSearchPhrase,
                  sizeof qv::Slots().Sr.szOriginalSearchPhrase, "| faith charity");
    ASSERT_NE(MakeSearchList(qv::Slots().Wn[0].hwndClient, qv::Slots().Sr.szOriginalSearchPhrase, 1,
                             qv::Slots().Tr[0].sNumVersesInBible + 1),
              0);
    // The active verse is 1 Cor 13:13's, so its row is the one selected.
    const USHORT last = qv::Slots().Sr.paSearchList[qv::Slots().Sr.usVersesInSearchList - 1];
    qv::Slots().Wn[0].usCurrVerse = last;
    fnSelectFromList(qv::Slots().Wn[0].hwndClient);
    const HWND list_hwnd = WinWindowFromID(qv::SearchWindows().hwndList, 1703);
    ASSERT_TRUE(RunUntil([&] {
      return WinIsWindowVisible(qv::Slots().Sr.hwndListFrame) &&
             LONGFROMMR(WinSendMsg(list_hwnd, LM_QUERYITEMCOUNT, 0, 0)) ==
                 qv::Slots().Sr.usVersesInSearchList;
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
    WinDestroyWindow(qv::Shell().hwndMainFrame);
    Drain();
  }
  ResetProgram();
}

// The box of an entry in Qt's coordinates (origin top left), one pixel
// wider each way for the antialiased edges.
QRect BoxOf(const DISPLAYED_WORD& e, int height) {
  return QRect(e.rclPos.xLeft, height - e.rclPos.yTop, e.rclPos.xRight - e.rclPos.xLeft,
               e.rclPos.yTop - e.rclPos.yBottom)
      .adjusted(-1, -1, 1, 1);
}

// Pixels of two pictures of the same size that differ outside the boxes.
int DifferOutside(const QImage& a, const QImage& b, const std::vector<QRect>& boxes) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      bool inside = false;
      for (const QRect& box : boxes) inside = inside || box.contains(x, y);
      if (!inside && a.pixel(x, y) != b.pixel(x, y)) ++n;
    }
  }
  return n;
}

// The first word entry after entry `from` that the last full paint drew.
USHORT DrawnWordAfter(USHORT from) {
  for (USHORT i = from + 1; i < qv::Slots().Wn[0].usWordsInArray; ++i) {
    const DISPLAYED_WORD& e = qv::Slots().Wn[0].dwDisplay[i];
    if (!e.fStartsVerse && e.rclPos.xRight > e.rclPos.xLeft && std::strlen(e.szText) > 1) return i;
  }
  return 0;
}

USHORT RowHeightOf(USHORT i) {
  return static_cast<USHORT>(qv::Slots().Wn[0].dwDisplay[i].rclPos.yTop -
                             qv::Slots().Wn[0].dwDisplay[i].rclPos.yBottom);
}

// Gives the window a font as the font timer does, and waits for the paint
// that measures it.
void ChangeFont(const char* font, QWidget* client) {
  const USHORT before = RowHeightOf(0);
  std::snprintf(qv::Settings().SaveApp.szTrFontname, sizeof qv::Settings().SaveApp.szTrFontname,
                "%s", font);
  SetFont(qv::Slots().Wn[0].hwndClient, font);
  WinPostMsg(qv::Slots().Wn[0].hwndClient, WM_PRESPARAMCHANGED, MPFROMLONG(PP_FONTNAMESIZE), 0);
  ASSERT_TRUE(RunUntil([&] {
    client->grab();
    return RowHeightOf(0) != before;
  })) << "the window did not paint in "
      << font;
}

// After a font change the window's picture is the new layout's only: a
// click (on a label, then on a word, whose partial paint redraws every
// label) changes nothing but the clicked entries, and a click that comes
// before the repaint of a font change does not keep the old picture.
TEST(ReaderRender, AfterAFontChangeEveryPaintDrawsTheNewLayoutOnly) {
  ResetProgram();
  TempDir dir;
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
  WriteSession(1, RECTL{10, 10, 410, 330}, "9.Helv");
  ASSERT_EQ(qv::StartProgram(), 0);
  ASSERT_TRUE(RunUntil(RestoredAndPainted)) << "the saved window did not come back and paint";
  QWidget* client = pm::qt::QtBackend::Current()->WidgetOf(qv::Slots().Wn[0].hwndClient);
  ASSERT_NE(client, nullptr);
  const int height = client->height();

  ChangeFont("20.Helv", client);
  const USHORT word = DrawnWordAfter(0);
  ASSERT_GT(word, 0);
  const DISPLAYED_WORD label = qv::Slots().Wn[0].dwDisplay[0];
  pm::InputClick(qv::Slots().Wn[0].hwndClient, label.rclPos.xLeft + 2, label.rclPos.yBottom + 2, 1,
                 0);
  ASSERT_TRUE(RunUntil([] { return qv::Slots().Wn[0].usFirstMarkedVerse == 1; }));
  client->grab();
  const DISPLAYED_WORD clicked = qv::Slots().Wn[0].dwDisplay[word];
  pm::InputClick(qv::Slots().Wn[0].hwndClient, clicked.rclPos.xLeft + 2, clicked.rclPos.yBottom + 2,
                 1, 0);
  ASSERT_TRUE(RunUntil([&] { return qv::Transwin().usItemSelected == word; }));
  const QImage partial = client->grab().toImage();
  // The same state drawn whole: only the clicked entries may differ (the
  // selection and the marked label's colour).
  WinInvalidateRect(qv::Slots().Wn[0].hwndClient, nullptr, FALSE);
  const QImage whole = client->grab().toImage();
  ASSERT_EQ(partial.size(), whole.size());
  EXPECT_EQ(DifferOutside(partial, whole, {BoxOf(label, height), BoxOf(clicked, height)}), 0)
      << "the partial paint drew what the new layout does not show";

  // A click between a font change and its repaint.
  std::snprintf(qv::Settings().SaveApp.szTrFontname, sizeof qv::Settings().SaveApp.szTrFontname,
                "%s", "11.Helv");
  SetFont(qv::Slots().Wn[0].hwndClient, "11.Helv");
  const USHORT other = DrawnWordAfter(word);
  ASSERT_GT(other, 0);
  const DISPLAYED_WORD next = qv::Slots().Wn[0].dwDisplay[other];
  pm::InputClick(qv::Slots().Wn[0].hwndClient, next.rclPos.xLeft + 2, next.rclPos.yBottom + 2, 1,
                 0);
  ASSERT_TRUE(RunUntil([&] { return qv::Transwin().usItemSelected == other; }));
  const QImage after_click = client->grab().toImage();
  WinInvalidateRect(qv::Slots().Wn[0].hwndClient, nullptr, FALSE);
  const QImage redrawn = client->grab().toImage();
  EXPECT_EQ(
      DifferOutside(after_click, redrawn, {BoxOf(qv::Slots().Wn[0].dwDisplay[other], height)}), 0)
      << "the click's paint kept the picture of the old font";
  WinDestroyWindow(qv::Shell().hwndMainFrame);
}

// The font chooser offers the installed families: one chosen through the
// Select a Font command reaches the window, is saved as its font string and
// comes back at the next start.
TEST(ReaderRender, AnInstalledFamilyChosenComesBackAtTheNextStart) {
  ResetProgram();
  // An installed family that a font string holds whole, not the default's.
  std::string family;
  for (const QString& installed : pm::qt::InstalledFamilies()) {
    if (installed.size() > 40) continue;
    if (installed.compare(pm::qt::FamilyForFace("Helv"), Qt::CaseInsensitive) == 0) continue;
    family = installed.toStdString();
    break;
  }
  if (family.empty()) GTEST_SKIP() << "no installed family other than the default's";
  const std::string font = "12." + family;
  TempDir dir;
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
  WriteSession(1);
  ASSERT_EQ(qv::StartProgram(), 0);
  ASSERT_TRUE(RunUntil(RestoredAndPainted)) << "the saved window did not come back and paint";

  // The user picks the family and 12 points in the chooser and presses OK.
  bool chosen = false;
  QTimer pick;
  QObject::connect(&pick, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* dialog = dynamic_cast<pm::qt::FontDialog*>(window);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      chosen = dialog->Choose(family, 12);
      if (chosen)
        dialog->accept();
      else
        dialog->reject();
    }
  });
  pick.start(20);
  WinPostMsg(qv::Slots().Wn[0].hwndClient, WM_COMMAND, MPFROMSHORT(IDM_SELECTFONT),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
  ASSERT_TRUE(RunUntil([&] { return pm::FontOf(qv::Slots().Wn[0].hwndClient) == font; }))
      << family << " chosen: " << chosen;
  pick.stop();
  EXPECT_EQ(pm::FontInEffect(qv::Slots().Wn[0].hwndClient), font) << "the window is drawn in it";

  // Exit saves it; the next start gives it to the restored window.
  ASSERT_EQ(fnSaveApp(0), 0);
  SAVEAPP saved{};
  ASSERT_TRUE(qv::DecodeSaveApp(qv::testing::ReadFile(kStateFileName), &saved).ok());
  EXPECT_EQ(std::string(saved.szTrFontname), font);
  WinDestroyWindow(qv::Shell().hwndMainFrame);
  ResetProgram();
  ASSERT_EQ(qv::StartProgram(), 0);
  ASSERT_TRUE(RunUntil(RestoredAndPainted)) << "the saved window did not come back";
  EXPECT_EQ(pm::FontOf(qv::Slots().Wn[0].hwndClient), font);
  EXPECT_EQ(pm::FontInEffect(qv::Slots().Wn[0].hwndClient), font);
  WinDestroyWindow(qv::Shell().hwndMainFrame);
}

// Runs the program's messages (and Qt's events) for ms milliseconds.
void RunFor(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  QTimer wake;  // the wait for events ends in time
  wake.start(ms);
  RunUntil([&] { return std::chrono::steady_clock::now() > until; });
}

// with_window_manager.sh runs the tests with a window manager, which frames
// top-level windows.
bool WithWindowManager() {
  return qEnvironmentVariableIsSet("QV_WINDOW_MANAGER");
}

// The core's main frame is where the widget is (the frame is the widget
// grown by its sizing border).
bool CoreKnowsFrame(const QWidget* main) {
  SWP swp{};
  WinQueryWindowPos(qv::Shell().hwndMainFrame, &swp);
  const QRect widget = main->geometry();
  const int inset = widget.left() - swp.x;
  const int screen_cy = QGuiApplication::primaryScreen()->geometry().height();
  return screen_cy - (swp.y + swp.cy) == widget.top() - inset &&
         swp.cx == widget.width() + 2 * inset && swp.cy == widget.height() + 2 * inset;
}

// Starts the program on a state file of the tiny translation's window and
// the given main frame; the main frame's widget once it shows (framed by
// the window manager, when there is one).
QWidget* StartWithMainFrame(RECTL main_frame, RECTL window = RECTL{10, 10, 610, 510}) {
  WriteSession(1, window);
  SAVEAPP state{};
  EXPECT_TRUE(qv::DecodeSaveApp(qv::testing::ReadFile(kStateFileName), &state).ok());
  state.rclMain = main_frame;
  std::vector<std::uint8_t> bytes;
  qv::EncodeSaveApp(state, &bytes);
  qv::testing::WriteFile(kStateFileName, bytes);
  if (qv::StartProgram() != 0) return nullptr;
  QWidget* main = pm::qt::QtBackend::Current()->WidgetOf(qv::Shell().hwndMainFrame);
  if (main == nullptr) return nullptr;
  const bool with_wm = WithWindowManager();
  RunUntil([&] {
    return main->isVisible() && (!with_wm || (main->windowHandle() != nullptr &&
                                              !main->windowHandle()->frameMargins().isNull()));
  });
  // The window manager's moves, and the backend's answer to them.
  if (with_wm) RunFor(300);
  RunUntil([&] { return CoreKnowsFrame(main); });
  return main;
}

// The decorated window lies on the available screen, and the core knows
// where its frame is.
void ExpectOnScreen(const QWidget* main) {
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = main->frameGeometry();
  EXPECT_TRUE(avail.contains(frame)) << "decorated window at " << frame.x() << "," << frame.y()
                                     << " " << frame.width() << "x" << frame.height();
  EXPECT_TRUE(CoreKnowsFrame(main));
}

// Whatever the state file holds for the main frame, it comes back with its
// title bar (the window manager's, where there is one) on the available
// screen, the whole decorated window on it; one that filled the screen (a
// session saved maximized) comes back maximized.
TEST(ReaderRender, TheMainFrameComesBackWithItsTitleBarOnTheScreen) {
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  const LONG w = avail.width(), h = avail.height();
  struct Case {
    const char* name;
    RECTL main;
  };
  std::vector<Case> cases = {
      {"at the very top", {100, h - 400, 700, h}},
      {"above the screen", {100, h + 500, 700, h + 900}},
      {"from a larger screen", {0, h / 3, w * 2, h * 2}},
  };
  std::mt19937 gen(1316);
  std::uniform_int_distribution<LONG> any(-3 * w, 3 * w);
  for (int i = 0; i < 4; ++i) cases.push_back({"random", {any(gen), any(gen), any(gen), any(gen)}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgram();
    TempDir dir;
    qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
    QWidget* main = StartWithMainFrame(c.main);
    ASSERT_NE(main, nullptr);
    ExpectOnScreen(main);
    WinDestroyWindow(qv::Shell().hwndMainFrame);
  }

  // Maximized, saved on Exit, started again: maximized, on the screen. (A
  // bare X server has no one to maximize a window.)
  if (QGuiApplication::platformName() == QLatin1String("xcb") && !WithWindowManager()) return;
  ResetProgram();
  TempDir dir;
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
  QWidget* main = StartWithMainFrame(RECTL{0, 0, 800, 600});
  ASSERT_NE(main, nullptr);
  main->showMaximized();
  if (WithWindowManager()) RunFor(400);
  const QSize screen_size = QGuiApplication::primaryScreen()->availableGeometry().size();
  ASSERT_TRUE(RunUntil([&] {
    const QSize now = main->frameGeometry().size();
    return main->isMaximized() && now.width() >= screen_size.width() - 16 &&
           now.height() >= screen_size.height() - 16 && CoreKnowsFrame(main);
  }));
  ASSERT_EQ(fnSaveApp(0), 0);
  WinDestroyWindow(qv::Shell().hwndMainFrame);
  ResetProgram();
  SAVEAPP saved{};
  ASSERT_TRUE(qv::DecodeSaveApp(qv::testing::ReadFile(kStateFileName), &saved).ok());
  main = StartWithMainFrame(saved.rclMain);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isMaximized());
  ExpectOnScreen(main);
  WinDestroyWindow(qv::Shell().hwndMainFrame);
}

// A translation window maximized inside the main window: the core lays its
// text out in the whole area, follows the main window's resizing while it
// stays maximized, and gets the window's own size back when it is restored.
TEST(ReaderRender, AMaximizedTranslationWindowIsLaidOutInTheWholeArea) {
  ResetProgram();
  TempDir dir;
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget* main = StartWithMainFrame(RECTL{0, 0, avail.width() * 2 / 3, avail.height() * 2 / 3},
                                     RECTL{10, 10, 310, 250});
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(RunUntil(RestoredAndPainted));
  auto* sub = qobject_cast<QMdiSubWindow*>(
      pm::qt::QtBackend::Current()->WidgetOf(qv::Slots().Wn[0].hwndFrame));
  ASSERT_NE(sub, nullptr);
  const SWP normal = [] {
    SWP swp{};
    WinQueryWindowPos(qv::Slots().Wn[0].hwndFrame, &swp);
    return swp;
  }();
  const auto core_matches = [&] {
    SWP swp{};
    WinQueryWindowPos(qv::Slots().Wn[0].hwndFrame, &swp);
    return swp.cx == sub->width() && swp.cy == sub->height();
  };
  sub->showMaximized();
  ASSERT_TRUE(RunUntil([&] { return sub->isMaximized() && core_matches(); }))
      << "the core kept the window's old size";
  EXPECT_GT(sub->width(), normal.cx);
  // The main window grows; the window stays maximized, and the core knows.
  const int before = sub->width();
  pm::InputFramePos(qv::Shell().hwndMainFrame, 0, 0, avail.width() - 40, avail.height() - 40);
  ASSERT_TRUE(RunUntil([&] { return core_matches() && sub->width() > before; }));
  EXPECT_TRUE(sub->isMaximized());
  sub->showNormal();
  ASSERT_TRUE(RunUntil([&] { return !sub->isMaximized() && core_matches(); }));
  SWP back{};
  WinQueryWindowPos(qv::Slots().Wn[0].hwndFrame, &back);
  EXPECT_EQ(back.cx, normal.cx);
  EXPECT_EQ(back.cy, normal.cy);
  WinDestroyWindow(qv::Shell().hwndMainFrame);
}

// The visible top-level widget of that type and title, nullptr when none.
template <typename T>
T* ShownWindow(const QString& title) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* found = qobject_cast<T*>(window);
    if (found != nullptr && found->isVisible() && found->windowTitle() == title) return found;
  }
  return nullptr;
}

// The Jump To dialog and a message box of the desktop's open centred over
// the main window, on the screen, and the dialog's book list opens on it.
TEST(ReaderRender, DialogsAndMessageBoxesOpenCentredOverTheirWindow) {
  ResetProgram();
  TempDir dir;
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  // The main frame in the screen's upper left part (old coordinates).
  QWidget* main = StartWithMainFrame(RECTL{40, avail.height() - 560, 840, avail.height() - 60});
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(RunUntil(RestoredAndPainted));
  const QPoint centre = main->frameGeometry().center();

  QRect dialog_at, popup_at, box_at;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (auto* dialog = ShownWindow<QDialog>(QStringLiteral("Jump To"))) {
      dialog_at = dialog->frameGeometry();
      if (auto* books = dialog->findChild<QComboBox*>()) {
        books->showPopup();
        popup_at = books->view()->window()->frameGeometry();
        books->hidePopup();
      }
      // As its Cancel button does.
      WinPostMsg(pm::qt::HwndProperty(dialog), WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                 MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    }
    if (auto* box = ShownWindow<QMessageBox>(QStringLiteral("Info"))) {
      box_at = box->frameGeometry();
      box->button(QMessageBox::Ok)->click();
    }
  });
  look.start(WithWindowManager() ? 300 : 20);
  WinPostMsg(qv::Slots().Wn[0].hwndClient, WM_COMMAND, MPFROMSHORT(IDM_JUMPTO),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
  ASSERT_TRUE(RunUntil([&] { return !dialog_at.isNull(); })) << "no Jump To dialog";
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "A box of the desktop's.", "Info", 0, MB_OK);
  look.stop();
  ASSERT_FALSE(box_at.isNull()) << "no message box";

  for (const QRect& at : {dialog_at, box_at}) {
    EXPECT_TRUE(avail.contains(at))
        << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    // Centred (its decorated window over the main window's).
    EXPECT_LE(std::abs(at.center().x() - centre.x()), 3) << at.center().x() << " " << centre.x();
    EXPECT_LE(std::abs(at.center().y() - centre.y()), 4) << at.center().y() << " " << centre.y();
  }
  EXPECT_FALSE(popup_at.isNull());
  EXPECT_TRUE(avail.contains(popup_at)) << "the book list goes off the screen";
  WinDestroyWindow(qv::Shell().hwndMainFrame);
}

// ---- dialogs as a desktop of today shows them ----------------------------------

// A window the user meets on the way through the program's dialogs: its
// title, the command that opens it (none when the window before leaves it
// to come), what the user does there, and whether its size is the core's
// (a dialog template's).
struct DialogStep {
  QString title;
  std::function<void()> open;
  std::function<void(QWidget*)> answer;
  bool template_size;
};

// What the test saw of one such window while it was the modal one.
struct DialogSeen {
  bool seen = false;
  Qt::WindowFlags flags;
  Qt::WindowModality modality = Qt::NonModal;
  QSize size, min, max, core;
  qreal ratio = 1;
  qv::testing::WindowHints hints;
};

std::function<void()> Command(HWND hwnd, USHORT id) {
  return [hwnd, id] {
    WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  };
}

// The window is framed and the window manager has said what the user may
// do with it (at once where there is none).
bool Framed(const QWidget* window) {
  if (!WithWindowManager()) return true;
  return window->windowHandle() != nullptr && !window->windowHandle()->frameMargins().isNull() &&
         !qv::testing::HintsOf(window).actions.empty();
}

void ExpectDialogOfToday(const DialogStep& step, const DialogSeen& seen) {
  using namespace qv::testing;
  SCOPED_TRACE(step.title.toStdString());
  ASSERT_TRUE(seen.seen) << "never the modal window";
  EXPECT_EQ(seen.flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(seen.flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(seen.flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  // Its size is fixed, and a template's is the one the core gave it.
  EXPECT_EQ(seen.min, seen.size);
  EXPECT_EQ(seen.max, seen.size);
  if (step.template_size) {
    EXPECT_EQ(seen.size, seen.core);
  }
  const WindowHints& x = seen.hints;
  if (!x.read) return;
  ASSERT_FALSE(x.types.empty());
  EXPECT_EQ(x.types.front(), "_NET_WM_WINDOW_TYPE_DIALOG");
  EXPECT_TRUE(Has(x.states, "_NET_WM_STATE_MODAL"));
  // It asks for a title and a close button, for no minimize or maximize.
  EXPECT_TRUE(x.motif_functions_given);
  EXPECT_TRUE(x.motif_decorations_given);
  for (const unsigned bit : {kMotifFunctionAll, kMotifFunctionMinimize, kMotifFunctionMaximize}) {
    EXPECT_EQ(x.motif_functions & bit, 0u) << "function " << bit;
  }
  EXPECT_NE(x.motif_functions & kMotifFunctionClose, 0u);
  for (const unsigned bit :
       {kMotifDecorationAll, kMotifDecorationMinimize, kMotifDecorationMaximize}) {
    EXPECT_EQ(x.motif_decorations & bit, 0u) << "decoration " << bit;
  }
  EXPECT_NE(x.motif_decorations & kMotifDecorationTitle, 0u);
  const QSize device = seen.size * seen.ratio;
  EXPECT_EQ(x.min_size, device);
  EXPECT_EQ(x.max_size, device);
  if (!WithWindowManager()) return;
  // And the window manager lets it be closed, not sized or maximized.
  EXPECT_TRUE(Has(x.actions, "_NET_WM_ACTION_CLOSE"));
  for (const char* action :
       {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
    EXPECT_FALSE(Has(x.actions, action)) << action;
  }
}

// Every dialog the reader opens (the seven templates, the font chooser and
// a message box) is a dialog with a title and a close button, modal, of a
// fixed size (a template's as the core gives it), on Qt's side and, on an
// X server, in what it tells the window manager and what the window
// manager allows.
TEST(ReaderRender, EveryDialogHasATitleAndACloseButtonAndKeepsItsSize) {
  ResetProgram();
  TempDir dir;
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget* main = StartWithMainFrame(RECTL{40, avail.height() - 760, 1240, avail.height() - 40});
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(RunUntil(RestoredAndPainted));
  const HWND window = qv::Slots().Wn[0].hwndClient;
  const auto close = [](QWidget* w) { w->close(); };
  const std::vector<DialogStep> steps = {
      {QStringLiteral("Jump To"), Command(window, IDM_JUMPTO), close, true},
      {QStringLiteral("Search Concordance"), Command(window, IDM_SEARCH), close, true},
      {QStringLiteral("Folder"), Command(window, IDM_VIEWFOLDER), close, true},
      {QStringLiteral("File Open"), Command(qv::Shell().hwndMainClient, IDM_OPENOUTPUT), close,
       true},
      {QStringLiteral("Product Information"), Command(qv::Shell().hwndMainClient, IDM_PRODUCTINFO),
       close, true},
      {QStringLiteral("Add Translation"), Command(qv::Shell().hwndMainClient, IDM_ADDTRANS), close,
       true},
      {QStringLiteral("Select a Font"), Command(window, IDM_SELECTFONT), close, false},
      {QStringLiteral("Select a Translation"), Command(qv::Shell().hwndMainClient, IDM_OPENTRANS),
       [](QWidget* w) {
         WinPostMsg(pm::qt::HwndProperty(w), WM_COMMAND, MPFROMSHORT(IDC_SELECT_EDIT),
                    MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
       },
       true},
      {QStringLiteral("Edit Translation Configuration"), nullptr, close, true},
      // Back in the selection, closed: "Translation not selected."
      {QStringLiteral("Select a Translation"), nullptr, close, true},
      {QStringLiteral("Info"), nullptr, close, false},
  };
  std::vector<DialogSeen> seen(steps.size());
  size_t at = 0;
  bool opened = false;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (at >= steps.size()) return;
    const DialogStep& step = steps[at];
    if (step.open && !opened) {
      opened = true;
      return step.open();
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || modal->windowTitle() != step.title) return;
    if (!Framed(modal)) return;
    DialogSeen& s = seen[at];
    s.seen = true;
    s.flags = modal->windowFlags();
    s.modality = modal->windowModality();
    s.size = modal->size();
    s.min = modal->minimumSize();
    s.max = modal->maximumSize();
    s.ratio = modal->devicePixelRatioF();
    if (const HWND hwnd = pm::qt::HwndProperty(modal)) {
      SWP swp{};
      WinQueryWindowPos(hwnd, &swp);
      s.core = QSize(swp.cx, swp.cy);
    }
    s.hints = qv::testing::HintsOf(modal);
    ++at;
    opened = false;
    step.answer(modal);
  });
  look.start(WithWindowManager() ? 50 : 10);
  const bool done =
      RunUntil([&] { return at == steps.size() && QApplication::activeModalWidget() == nullptr; });
  look.stop();
  EXPECT_TRUE(done) << "stopped at " << at;
  for (size_t i = 0; i < steps.size(); ++i) ExpectDialogOfToday(steps[i], seen[i]);
  WinDestroyWindow(qv::Shell().hwndMainFrame);
  Drain();
}

// ---- Add Translation -------------------------------------------------------------

std::string DlgText(HWND dlg, USHORT id) {
  char text[1024] = {};
  WinQueryDlgItemText(dlg, id, sizeof text, text);
  return text;
}

// From the File menu's Add Translation a small tab-separated Bible is
// chosen in the file-open dialog, read, built in the background with the
// progress bar moving, and then opened from Select a Translation into a
// window of its own that shows its text. With QV_SHOT_DIR set, the dialog
// as it ends is saved there as add_translation.png.
TEST(ReaderRender, ATranslationAddedFromTheDialogOpensInAWindow) {
  ResetProgram();
  TempDir dir;
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
  const std::string tsv =
      "Ps\t23\t1\tThe LORD is my shepherd; I shall not want.\n"
      "Ps\t23\t2\tHe maketh me to lie down in green pastures.\n"
      "John\t11\t35\tJesus wept.\n";
  qv::testing::WriteFile(dir.File("psalms.tsv"), std::vector<std::uint8_t>(tsv.begin(), tsv.end()));
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget* main = StartWithMainFrame(RECTL{40, avail.height() - 660, 940, avail.height() - 40});
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(RunUntil(RestoredAndPainted));

  enum class Phase { kOpen, kChoose, kPick, kRead, kBuilt, kClosed, kSelect, kDone };
  Phase phase = Phase::kOpen;
  bool had_bar = false, bar_moved = false;
  std::string status_read, status_built, details;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    const HWND hwnd = modal != nullptr ? pm::qt::HwndProperty(modal) : NULLHANDLE;
    const auto command = [](HWND to, USHORT id) {
      WinPostMsg(to, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    };
    const QString title = modal != nullptr ? modal->windowTitle() : QString();
    if (auto* bar = modal != nullptr ? modal->findChild<QProgressBar*>() : nullptr) {
      had_bar = true;
      if (bar->value() > 0) bar_moved = true;
    }
    switch (phase) {
      case Phase::kOpen:
        phase = Phase::kChoose;
        WinPostMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(IDM_ADDTRANS),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
        return;
      case Phase::kChoose:
        if (title != QStringLiteral("Add Translation")) return;
        phase = Phase::kPick;
        return command(hwnd, IDC_ADD_CHOOSEFILE);
      case Phase::kPick:
        if (title != QStringLiteral("File Open")) return;
        WinSetDlgItemText(hwnd, IDC_FP_FILENAME, "psalms.tsv");
        phase = Phase::kRead;
        return command(hwnd, IDC_FP_OPEN);
      case Phase::kRead:
        if (title != QStringLiteral("Add Translation") || DlgText(hwnd, IDC_ADD_CLOSE) != "Close" ||
            DlgText(hwnd, IDC_ADD_STATUS).rfind("Read:", 0) != 0) {
          return;
        }
        status_read = DlgText(hwnd, IDC_ADD_STATUS);
        phase = Phase::kBuilt;
        return command(hwnd, IDC_ADD_BUILD);
      case Phase::kBuilt:
        if (title != QStringLiteral("Add Translation") ||
            DlgText(hwnd, IDC_ADD_STATUS).rfind("Added:", 0) != 0) {
          return;
        }
        status_built = DlgText(hwnd, IDC_ADD_STATUS);
        details = DlgText(hwnd, IDC_ADD_DETAILS);
        if (const QByteArray shots = qgetenv("QV_SHOT_DIR"); !shots.isEmpty()) {
          modal->grab().save(QString::fromUtf8(shots) + QStringLiteral("/add_translation.png"));
        }
        phase = Phase::kClosed;
        return command(hwnd, IDC_ADD_CLOSE);
      case Phase::kClosed:
        if (modal != nullptr) return;
        phase = Phase::kSelect;
        WinPostMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(IDM_OPENTRANS),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
        return;
      case Phase::kSelect: {
        if (title != QStringLiteral("Select a Translation")) return;
        const HWND list = WinWindowFromID(hwnd, IDC_SELECT_LIST);
        const auto& items = pm::ControlStateOf(list).items;
        for (size_t i = 0; i < items.size(); ++i) {
          if (items[i].text.rfind("PSA ", 0) != 0) continue;
          WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(i)), MPFROMSHORT(TRUE));
          phase = Phase::kDone;
          return command(hwnd, DID_OK);
        }
        return;
      }
      case Phase::kDone:
        return;
    }
  });
  look.start(WithWindowManager() ? 50 : 20);
  const bool opened = RunUntil([&] {
    return phase == Phase::kDone && qv::Slots().Wn[1].fActive &&
           WinIsWindowVisible(qv::Slots().Wn[1].hwndFrame) && qv::Slots().Wn[1].usWordsInArray > 0;
  });
  look.stop();
  EXPECT_TRUE(opened) << "stopped in phase " << static_cast<int>(phase);
  EXPECT_EQ(status_read, "Read: file " + dir.File("psalms.tsv") + ". Build prepares it.");
  EXPECT_EQ(status_built, "Added: PSALMS is in Select a Translation (Open Translation).");
  EXPECT_EQ(details.rfind("2 books, 3 verses\nFidelity: 3 of 3 verses (100.00%)", 0), 0u)
      << details;
  EXPECT_TRUE(had_bar);
  EXPECT_TRUE(bar_moved) << "the bar showed no book done";
  EXPECT_STREQ(qv::Slots().Tr[1].szAbbreviation, "PSALMS");
  WinDestroyWindow(qv::Shell().hwndMainFrame);
  Drain();
}

// ---- windows kept in step ------------------------------------------------------

SHORT SlotShowing(const char* abbreviation) {
  for (SHORT k = 0; k < kNumSlots; ++k) {
    if (qv::Slots().Wn[k].fActive &&
        std::strncmp(qv::Slots().Tr[k].szAbbreviation, abbreviation, 3) == 0)
      return k;
  }
  return -1;
}

// The KJV and the WEB as a user prepares them from the installed SWORD
// modules, restored side by side with the windows kept in step (the
// setting read back from the settings file): Jump To Matt 5:3 in the KJV
// window brings the WEB window to its own Matt 5:3, painted, and the KJV
// window stays the active one.
TEST(ReaderRender, InstalledKjvAndWebInStepJumpToMatthewTogether) {
#ifndef QV_QUORVELA_BUILD
  GTEST_SKIP() << "built without the translation builder";
#else
  const char* const modules[][2] = {{"engKJV2006eb", "KJV"}, {"engWEB2015eb", "WEB"}};
  for (const auto& m : modules) {
    if (!std::filesystem::exists(std::string("/usr/share/sword/mods.d/") + m[0] + ".conf")) {
      GTEST_SKIP() << m[0] << " is not installed";
    }
  }
  ResetProgram();
  TempDir dir;
  for (const auto& m : modules) {
    const std::string command = std::string(QV_QUORVELA_BUILD) + " --sword " + m[0] + " --abbrev " +
                                m[1] + " --out " + dir.path() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  SAVEAPP state{};
  state.rclMain = RECTL{0, 0, 900, 700};
  std::snprintf(state.szTrFontname, sizeof state.szTrFontname, "10.Helv");
  for (int k = 0; k < 2; ++k) {
    state.rclTrWindows[k] = RECTL{10 + 440 * k, 10, 440 + 440 * k, 600};
    std::snprintf(state.szTrPrefix[k], sizeof state.szTrPrefix[k], "%s", modules[k][1]);
    state.usTrCurrVerse[k] = 1;
  }
  std::vector<std::uint8_t> bytes;
  qv::EncodeSaveApp(state, &bytes);
  qv::testing::WriteFile(kStateFileName, bytes);
  SETTINGS settings{};
  std::memcpy(settings.achMagic, kSettingsMagic, sizeof settings.achMagic);
  settings.usVersion = kSettingsVersion;
  settings.fWindowsInStep = TRUE;
  bytes.clear();
  qv::EncodeSettings(settings, &bytes);
  qv::testing::WriteFile(kSettingsFileName, bytes);

  ASSERT_EQ(qv::StartProgram(), 0);
  ASSERT_TRUE(RunUntil([] {
    return SlotShowing("KJV") >= 0 && SlotShowing("WEB") >= 0 &&
           qv::Slots().Wn[SlotShowing("WEB")].usWordsInArray > 0 &&
           qv::Slots().Wn[SlotShowing("KJV")].usWordsInArray > 0;
  })) << "the two windows did not come back";
  ASSERT_TRUE(qv::transwin::WindowsInStep().on) << "the setting did not come back";
  const SHORT kjv = SlotShowing("KJV");
  const SHORT web = SlotShowing("WEB");
  const USHORT kjv_at = qv::testing::At(qv::Slots().Tr[kjv], "Matthew", 5, 3);
  const USHORT web_at = qv::testing::At(qv::Slots().Tr[web], "Matthew", 5, 3);
  ASSERT_NE(kjv_at, 0);
  ASSERT_NE(web_at, 0);
  EXPECT_NE(kjv_at, web_at) << "the two number Matthew alike: the test shows nothing";

  qv::Slots().sActiveTransOffset = kjv;
  WinSetFocus(HWND_DESKTOP, qv::Slots().Wn[kjv].hwndFrame);
  // The user's steps in the dialog, one a tick: typing mode, the
  // reference, OK.
  int step = 0;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    QDialog* dialog = ShownWindow<QDialog>(QStringLiteral("Jump To"));
    if (dialog == nullptr) return;
    const HWND dlg = pm::qt::HwndProperty(dialog);
    switch (step++) {
      case 0:
        pm::InputButton(WinWindowFromID(dlg, IDC_JT_TYPEMODE));
        break;
      case 1:
        pm::InputText(WinWindowFromID(dlg, IDC_JT_REFERENCE), "Matt 5:3");
        break;
      default:
        pm::InputButton(WinWindowFromID(dlg, DID_OK));
        look.stop();
        break;
    }
  });
  look.start(WithWindowManager() ? 100 : 20);
  WinPostMsg(qv::Slots().Wn[kjv].hwndClient, WM_COMMAND, MPFROMSHORT(IDM_JUMPTO),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
  ASSERT_TRUE(RunUntil([&] {
    return step > 2 && qv::transwin::LastShownVerse(web) == web_at &&
           !qv::transwin::FullPaintDue(web);
  })) << "the WEB window shows "
      << qv::Slots().Wn[web].usCurrVerse << ", not " << web_at;
  EXPECT_EQ(qv::transwin::LastShownVerse(kjv), kjv_at);
  EXPECT_EQ(qv::Slots().sActiveTransOffset, kjv);
  // The WEB window's first line is Matt 5:3, and its text is on the screen.
  ASSERT_GT(qv::Slots().Wn[web].usWordsInArray, 1);
  EXPECT_TRUE(qv::Slots().Wn[web].dwDisplay[0].fStartsVerse);
  EXPECT_EQ(qv::Slots().Wn[web].dwDisplay[0].usVerseNumber, web_at);
  QWidget* client = pm::qt::QtBackend::Current()->WidgetOf(qv::Slots().Wn[web].hwndClient);
  ASSERT_NE(client, nullptr);
  const QImage shown = client->grab().toImage();
  EXPECT_GT(CountNear(shown, shown.rect(), QColor(0x20, 0x20, 0x20)), 100) << "no text painted";
  WinDestroyWindow(qv::Shell().hwndMainFrame);
  Drain();
#endif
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
