// A translation window on a KJV-sized translation: from UM_SHOWVERSE to
// the window painted, for a full window of text (the whole chain of
// posted messages, the layout of 1200 entries and a full paint through a
// recording surface). Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/kjv_fixture.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/resources.h"
#include "shell/program.h"
#include "shell/reader_state.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "transwin/transwin.h"

namespace qv::bench {
namespace {

constexpr PCSZ kMainStandIn = "QV_BENCH_MAIN_CLIENT";

struct Window {
  pm::RecordingBackend* backend = nullptr;
  HWND client = NULLHANDLE;
};

// One translation window of 700 x 740 (about 40 rows of 10-point text) on
// the translation, painted once already.
const Window& KjvWindow() {
  static const Window* window = [] {
    static auto* state = new ReaderState();  // lives for the whole run
    (void)state;
    (void)KjvSizedSlot();  // writes the files into the current directory
    testing::CloseTestSlot(0);
    static pm::RecordingServices services;
    auto* w = new Window{new pm::RecordingBackend(), NULLHANDLE};
    RegisterResources();
    RegisterReaderClasses();
    WinRegisterClass(0, kMainStandIn, WinDefWindowProc, 0, 4);
    qv::Shell().hwndMainClient =
        WinCreateWindow(HWND_DESKTOP, kMainStandIn, "", WS_VISIBLE, 0, 0, 1024, 768, NULLHANDLE,
                        HWND_TOP, 1, nullptr, nullptr);
    std::strcpy(qv::Settings().SaveApp.szTrFontname, "10.Helv");
    std::strcpy(qv::Settings().SaveApp.szTrPrefix[0], kAbbreviation);
    qv::Settings().SaveApp.rclTrWindows[0] = RECTL{0, 0, 700, 740};
    fnCreateWn(qv::Shell().hwndMainClient);
    pm::DispatchPending();
    pm::PaintPending();
    w->client = qv::Slots().Wn[0].hwndClient;
    if (!qv::Slots().Wn[0].fActive || w->client == NULLHANDLE) {
      std::fprintf(stderr, "transwin bench: the window did not open\n");
      std::abort();
    }
    return w;
  }();
  return *window;
}

// step 0: the same verse again (chapters cached); otherwise verses that
// many apart, so the cache keeps filling and being flushed.
void BM_ShowVerseToPainted(benchmark::State& state) {
  const Window& w = KjvWindow();
  const int step = static_cast<int>(state.range(0));
  int verse = 1;
  size_t drawn = 0;
  for (auto _ : state) {
    WinSendMsg(w.client, UM_SHOWVERSE, MPFROMSHORT(static_cast<USHORT>(verse)), 0);
    pm::DispatchPending();
    pm::PaintPending();
    drawn += w.backend->ops.size();
    w.backend->ClearOps();
    verse = 1 + (verse - 1 + step) % (kVerses - 1);
  }
  if (qv::Slots().Wn[0].usWordsInArray < kDisplayEntries - 1 || drawn == 0 || pm::QuitPosted()) {
    state.SkipWithError("the window did not lay out and paint a full window");
  }
  state.counters["entries"] = qv::Slots().Wn[0].usWordsInArray;
  state.counters["draws/show"] =
      benchmark::Counter(static_cast<double>(drawn) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ShowVerseToPainted)
    ->ArgName("step")
    ->Arg(0)
    ->Arg(1)
    ->Arg(997)
    ->Unit(benchmark::kMicrosecond);

// A search whose results hold the first kSearchedVerses verses, the shown
// page's among them, with the three most frequent listed words to mark:
// wherever they stand, or (`phrase`) only where they stand as a phrase, so
// that each verse shown is read again for its marks.
constexpr USHORT kSearchedVerses = 300;

void InstallSearch(bool phrase) {
  if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
  PVOID block = nullptr;
  if (DosAllocMem(&block, kSearchedVerses * sizeof(USHORT), PAG_COMMIT | PAG_READ | PAG_WRITE) !=
      NO_ERROR) {
    std::abort();
  }
  qv::Slots().Sr.paSearchList = static_cast<USHORT*>(block);
  for (USHORT i = 0; i < kSearchedVerses; ++i)
    qv::Slots().Sr.paSearchList[i] = static_cast<USHORT>(i + 1);
  qv::Slots().Sr.usVersesInSearchList = kSearchedVerses;
  const std::vector<std::string> words = WordsByFrequency();
  qv::Slots().Sr.usNumWordsToHighlight = 0;
  for (size_t i = 0; i < 3 && i < words.size(); ++i) {
    std::snprintf(qv::Slots().Sr.aszWordsToHighlight[qv::Slots().Sr.usNumWordsToHighlight++], 17,
                  "%s", words[i].c_str());
  }
  std::memcpy(qv::Slots().Sr.aszPhraseWords, qv::Slots().Sr.aszWordsToHighlight,
              sizeof qv::Slots().Sr.aszPhraseWords);
  qv::Slots().Sr.usNumPhraseWords = phrase ? qv::Slots().Sr.usNumWordsToHighlight : USHORT{0};
}

// The search goes again: the other benchmarks paint without one.
void RemoveSearch() {
  if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
  qv::Slots().Sr.paSearchList = nullptr;
  qv::Slots().Sr.usVersesInSearchList = 0;
  qv::Slots().Sr.usNumWordsToHighlight = 0;
  qv::Slots().Sr.usNumPhraseWords = 0;
}

// The first page again and again while a search marks its words.
void BM_ShowVerseUnderSearch(benchmark::State& state) {
  const Window& w = KjvWindow();
  InstallSearch(state.range(0) != 0);
  size_t drawn = 0;
  for (auto _ : state) {
    WinSendMsg(w.client, UM_SHOWVERSE, MPFROMSHORT(1), 0);
    pm::DispatchPending();
    pm::PaintPending();
    drawn += w.backend->ops.size();
    w.backend->ClearOps();
  }
  RemoveSearch();
  if (drawn == 0 || pm::QuitPosted()) state.SkipWithError("the window did not paint");
  state.counters["draws/show"] =
      benchmark::Counter(static_cast<double>(drawn) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ShowVerseUnderSearch)
    ->ArgName("phrase")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv::bench
BENCHMARK_MAIN();
