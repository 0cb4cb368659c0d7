// The reader through its Qt backend on Qt's offscreen screen (the real
// widgets, the real painting), started as the program starts, with one
// translation window restored at Gen 1:1:
//
// - BM_QtResultsPage: More, then Prev, on the results of a search with more
//   than 1000 verses: from the button to the new page of 1000 rows filled
//   and its visible rows painted. Goal: 50 ms a page.
// - BM_QtSoakKeys: Down and Up over the same verses, each key handled and
//   painted; the resident size and the heap in use after a warm-up, and
//   their growth per key. Goal: no growth after the warm-up.
// - BM_QtSoakSearches: searches through the Search Concordance dialog (the
//   words typed, OK pressed), each replacing the results window; the growth
//   per search.
//
// Runs on the real KJV when ~/.local/share/quorvela/KJV.CNF exists (or the
// directory QV_BENCH_KJV_DIR names), else on the KJV-sized synthetic
// translation. The translation's files are copied into a scratch directory,
// where the program runs.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QPixmapCache>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/kjv_fixture.h"
#include "platform/core/pm.h"
#include "platform/core/pm_dlg.h"
#include "platform/core/pm_input.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_platform.h"
#include "resources/results_ids.h"
#include "resources/search_ids.h"
#include "search/search.h"
#include "shell/program.h"
#include "shell/reader_state.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::bench {
namespace {

constexpr int kWaitMs = 20000;

struct Program {
  std::string source;                 // "KJV" or "synthetic"
  std::string prefix;                 // of the translation
  std::string large;                  // a phrase with more than 1000 verses
  std::vector<std::string> searches;  // phrases the soak alternates
};

Program& TheProgram() {
  static Program program;
  return program;
}

// Runs the program's messages and Qt's events until `done` holds.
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

// Handles everything queued, in the program and in Qt (paints included),
// until both are idle.
void Settle() {
  QMSG qmsg;
  for (int round = 0; round < 1000; ++round) {
    bool busy = false;
    while (WinPeekMsg(qv::Shell().hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
      WinDispatchMsg(qv::Shell().hab, &qmsg);
      busy = true;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!busy && !WinPeekMsg(qv::Shell().hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE)) return;
  }
}

void WriteSession(const std::string& prefix) {
  SAVEAPP state{};
  state.rclMain = RECTL{0, 0, 1200, 900};
  state.rclTrWindows[0] = RECTL{10, 10, 710, 750};
  std::snprintf(state.szTrPrefix[0], sizeof state.szTrPrefix[0], "%s", prefix.c_str());
  state.usTrCurrVerse[0] = 1;
  std::snprintf(state.szTrFontname, sizeof state.szTrFontname, "10.Helv");
  state.rclSR = RECTL{720, 10, 1180, 610};
  std::vector<std::uint8_t> bytes;
  EncodeSaveApp(state, &bytes);
  testing::WriteFile(kStateFileName, bytes);
}

// The translation in the scratch directory (the current one from here on),
// the program started on it and its window restored and painted.
bool StartReader() {
  static auto* state = new ReaderState();  // lives for the whole run
  (void)state;
  static testing::TempDir dir;
  Program& p = TheProgram();
  const std::string kjv = RealKjvDir();
  namespace fs = std::filesystem;
  if (!kjv.empty() && fs::exists(kjv + "/KJV.CNF")) {
    for (const fs::directory_entry& e : fs::directory_iterator(kjv)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("KJV", 0) == 0) fs::copy_file(e.path(), dir.File(name));
    }
    p.source = "KJV";
    p.prefix = "KJV";
  } else {
    testing::WriteTranslation(KjvSizedTranslation(), dir.path());
    p.source = "synthetic";
    p.prefix = kAbbreviation;
  }
  WriteSession(p.prefix);
  if (StartProgram() != 0) return false;
  if (!RunUntil([] {
        return qv::Slots().Wn[0].fActive && WinIsWindowVisible(qv::Slots().Wn[0].hwndFrame) &&
               qv::Slots().Wn[0].usWordsInArray > 0;
      })) {
    return false;
  }
  Settle();
  if (p.source == "KJV") {
    p.large = "| lord god";
    p.searches = {"love", "faith"};
  } else {
    const std::vector<std::string> w = WordsByFrequency();
    p.large = "| " + w[0] + " " + w[1];
    p.searches = {w[200], w[300]};
  }
  return true;
}

HWND ResultsChild(USHORT id) {
  return WinWindowFromID(qv::Slots().Sr.hwndListClient, id);
}

LONG ResultRows() {
  return LONGFROMMR(WinSendMsg(ResultsChild(IDC_RESULTS_LIST), LM_QUERYITEMCOUNT, 0, 0));
}

// The results window of the large search, its first page on screen.
bool ShowLargeResults() {
  const Program& p = TheProgram();
  std::snprintf(qv::Slots().Sr.szOriginalSearchPhrase, sizeof qv::Slots().Sr.szOriginalSearchPhrase,
                "%s", p.large.c_str());
  MakeSearchList(qv::Slots().Wn[0].hwndClient, qv::Slots().Sr.szOriginalSearchPhrase, 1,
                 qv::Slots().Tr[0].sNumVersesInBible + 1);
  if (qv::Slots().Sr.usVersesInSearchList <= 1000) return false;
  fnSelectFromList(qv::Slots().Wn[0].hwndClient);
  const bool shown = RunUntil([] {
    return qv::Slots().Sr.hwndListClient != NULLHANDLE &&
           WinIsWindowVisible(qv::Slots().Sr.hwndListFrame) && ResultRows() == 1000;
  });
  Settle();
  return shown;
}

// The list's visible rows painted now, as the screen's next frame paints them.
void PaintResultsList() {
  QWidget* list = pm::qt::QtBackend::Current()->WidgetOf(ResultsChild(IDC_RESULTS_LIST));
  if (list != nullptr) list->repaint();
  for (QWidget* child : list != nullptr ? list->findChildren<QWidget*>() : QList<QWidget*>()) {
    if (child->isVisible()) child->repaint();
  }
}

// Counts the rows the list asks its owner to draw.
PFNWP results_client_proc = nullptr;
long rows_drawn = 0;
MRESULT CountDrawnRows(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_DRAWITEM) ++rows_drawn;
  return results_client_proc(hwnd, msg, mp1, mp2);
}

void BM_QtResultsPage(benchmark::State& state) {
  if (qv::Slots().Sr.hwndListClient == NULLHANDLE ||
      !WinIsWindow(0, qv::Slots().Sr.hwndListClient)) {
    if (!ShowLargeResults()) return state.SkipWithError("the results window did not show a page");
    results_client_proc = WinSubclassWindow(qv::Slots().Sr.hwndListClient, CountDrawnRows);
  }
  LONG rows = 0;
  rows_drawn = 0;
  for (auto _ : state) {
    const bool more = WinIsWindowEnabled(ResultsChild(IDC_RESULTS_MORE)) != 0;
    pm::InputButton(ResultsChild(more ? IDC_RESULTS_MORE : IDC_RESULTS_PREV));
    Settle();
    PaintResultsList();
    rows += ResultRows();
  }
  const auto pages = static_cast<double>(state.iterations());
  state.counters["rows/page"] = benchmark::Counter(static_cast<double>(rows) / pages);
  state.counters["rows drawn/page"] = benchmark::Counter(static_cast<double>(rows_drawn) / pages);
  if (rows_drawn == 0) state.SkipWithError("no row was drawn");
  state.SetLabel(TheProgram().source + " \"" + TheProgram().large +
                 "\": " + std::to_string(qv::Slots().Sr.usVersesInSearchList) + " verses");
}
BENCHMARK(BM_QtResultsPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- memory ------------------------------------------------------------------------------

struct Memory {
  double resident = 0;       // bytes
  double heap = 0;           // bytes in use by the allocator
  double heap_uncached = 0;  // the same with Qt's pixmap cache emptied
  double widgets = 0;        // Qt widgets alive
  double mirrors = 0;        // core windows mirrored
  double pixels = 0;         // mirrors keeping pixels
};

double HeapInUse() {
  malloc_trim(0);
  return static_cast<double>(mallinfo2().uordblks);
}

// Empties what Qt's styles keep of painted widgets (pixmaps keyed by each
// widget's palette), a cache bounded by QPixmapCache::cacheLimit().
void EmptyPixmapCache() {
  const int limit = QPixmapCache::cacheLimit();
  QPixmapCache::clear();
  QPixmapCache::setCacheLimit(limit);
}

// Everything settled, then the process's size and what is kept.
Memory Sample() {
  Settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Memory m;
  m.heap = m.heap_uncached = HeapInUse();
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  m.resident = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
  m.widgets = static_cast<double>(QApplication::allWidgets().size());
  m.mirrors = static_cast<double>(pm::qt::QtBackend::Current()->MirrorCount());
  m.pixels = static_cast<double>(pm::qt::QtBackend::Current()->KeptPixelCount());
  return m;
}

// The warm-up's end: the pixmap cache emptied first.
Memory MeasureWarm() {
  EmptyPixmapCache();
  return Sample();
}

// The soak's end: as kept, then with the pixmap cache emptied again.
Memory MeasureEnd() {
  Memory m = Sample();
  EmptyPixmapCache();
  m.heap_uncached = HeapInUse();
  return m;
}

void Report(benchmark::State& state, const Memory& warm, const Memory& end, double steps,
            const std::string& per) {
  state.counters["RSS warm MB"] = warm.resident / 1e6;
  state.counters["RSS end MB"] = end.resident / 1e6;
  state.counters["RSS B/" + per] = (end.resident - warm.resident) / steps;
  state.counters["heap B/" + per] = (end.heap - warm.heap) / steps;
  state.counters["heap B/" + per + " less pixmap cache"] =
      (end.heap_uncached - warm.heap_uncached) / steps;
  state.counters["widgets/" + per] = (end.widgets - warm.widgets) / steps;
  state.counters["mirrors/" + per] = (end.mirrors - warm.mirrors) / steps;
  state.counters["pixels/" + per] = (end.pixels - warm.pixels) / steps;
}

void PressKey(USHORT vk) {
  pm::InputKey(KC_VIRTUALKEY, 0, vk);
  Settle();
}

// Down and Up in runs of 20, so the window passes over the same verses.
void MoveDownAndUp(int presses) {
  for (int i = 0; i < presses; ++i) PressKey((i / 20) % 2 == 0 ? VK_DOWN : VK_UP);
}

void BM_QtSoakKeys(benchmark::State& state) {
  const int presses = static_cast<int>(state.range(0));
  WinSetFocus(HWND_DESKTOP, qv::Slots().Wn[0].hwndClient);
  Settle();
  for (auto _ : state) {
    MoveDownAndUp(2000);  // warm-up: caches and pools filled
    const Memory warm = MeasureWarm();
    MoveDownAndUp(presses);
    const Memory end = MeasureEnd();
    Report(state, warm, end, presses, "key");
  }
}
BENCHMARK(BM_QtSoakKeys)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

// One search as the user makes it: Ctrl+S in the translation window, the
// words typed into the dialog, OK.
bool SearchThroughTheDialog(const std::string& words) {
  bool typed = false;
  QTimer typist;
  typist.setInterval(1);
  QObject::connect(&typist, &QTimer::timeout, [&] {
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    const HWND dlg = WinQueryWindow(focus, QW_PARENT);
    if (typed || WinQueryWindowUShort(focus, QWS_ID) != IDC_SC_WORDS) return;
    typed = true;
    pm::InputText(focus, words);
    pm::InputButton(WinWindowFromID(dlg, DID_OK));
  });
  typist.start();
  WinSetFocus(HWND_DESKTOP, qv::Slots().Wn[0].hwndClient);
  pm::InputKey(KC_CHAR | KC_CTRL, 's', 0);
  const bool done = RunUntil(
      [&] { return typed && qv::Slots().Sr.fListWindow && qv::Slots().Sr.hwndListClient != 0; });
  typist.stop();
  Settle();
  return done && qv::Slots().Sr.usVersesInSearchList > 0;
}

void BM_QtSoakSearches(benchmark::State& state) {
  const int searches = static_cast<int>(state.range(0));
  const std::vector<std::string>& phrases = TheProgram().searches;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {  // warm-up
      if (!SearchThroughTheDialog(phrases[i % 2])) return state.SkipWithError("a search failed");
    }
    const Memory warm = MeasureWarm();
    for (int i = 0; i < searches; ++i) {
      if (!SearchThroughTheDialog(phrases[i % 2])) return state.SkipWithError("a search failed");
    }
    const Memory end = MeasureEnd();
    Report(state, warm, end, searches, "search");
  }
}
BENCHMARK(BM_QtSoakSearches)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qv::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  }
  benchmark::Initialize(&argc, argv);
  pm::qt::QtPlatform platform(argc, argv);
  if (!qv::bench::StartReader()) {
    std::fprintf(stderr, "qt_reader_bench: the reader did not start\n");
    return 1;
  }
  benchmark::AddCustomContext("translation", qv::bench::TheProgram().source);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  WinDestroyWindow(qv::Shell().hwndMainFrame);
  return 0;
}
