// The concordance search, in process, through MakeSearchList: one word, an
// AND of two frequent words, an OR of ten words, a wildcard word with a
// short prefix. Goals: 20 us, 100 us, 300 us, 300 us. Three phrases (goals
// below).
//
// Runs on the real KJV when ~/.local/share/quorvela/KJV.CNF exists (or the
// directory QV_BENCH_KJV_DIR names), else on the KJV-sized synthetic
// translation, with words chosen by their occurrence counts there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/kjv_fixture.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/resources.h"
#include "resources/results_ids.h"
#include "search/results_internal.h"
#include "search/search.h"
#include "shell/reader_state.h"
#include "shell/shell.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::bench {
namespace {

struct Phrases {
  std::string source;
  std::string one_word, and_two, or_ten, wildcard, or_ten_frequent;
  HWND client = NULLHANDLE;
};

std::string Join(const char* method, const std::vector<std::string>& words) {
  std::string phrase = method;
  for (const std::string& w : words) phrase += " " + w;
  return phrase;
}

}  // namespace

// The main window's client stands in as the parent of the results window.
bool MainClientReady() {
  static const bool ready = [] {
    RegisterResources();
    WinRegisterClass(0, "BENCH_MAIN", WinDefWindowProc, 0, 4);
    qv::Shell().hwndMainClient =
        WinCreateWindow(HWND_DESKTOP, "BENCH_MAIN", "", WS_VISIBLE, 0, 0, 1200, 800, NULLHANDLE,
                        HWND_TOP, 1, nullptr, nullptr);
    return qv::Shell().hwndMainClient != NULLHANDLE;
  }();
  return ready;
}

namespace {

const Phrases& Setup() {
  static const Phrases* phrases = [] {
    static auto* state = new ReaderState();  // lives for the whole run
    (void)state;
    static pm::RecordingServices services;  // a box would be a failed search
    auto* p = new Phrases();
    const std::string dir = RealKjvDir();
    if (!dir.empty() && std::filesystem::exists(dir + "/KJV.CNF")) {
      std::filesystem::current_path(dir);
      p->client = testing::OpenTestSlot(0, "KJV");
      if (p->client == NULLHANDLE || fnLoadIndices(p->client) != 0) {
        std::fprintf(stderr, "search_bench: %s/KJV did not load\n", dir.c_str());
        std::abort();
      }
      p->source = "KJV";
      p->one_word = "love";
      p->and_two = "& lord god";
      p->or_ten = "| love faith hope grace peace mercy truth light life spirit";
      p->wildcard = "lov*";
    } else {
      p->client = KjvSizedSlot().client;
      p->source = "synthetic";
      const std::vector<std::string> w = WordsByFrequency();
      p->one_word = w[200];
      p->and_two = Join("&", {w[0], w[1]});
      p->or_ten = Join("|", std::vector<std::string>(w.begin() + 100, w.begin() + 110));
      p->wildcard = w[50].substr(0, 3) + "*";
    }
    const std::vector<std::string> w = WordsByFrequency();
    p->or_ten_frequent = Join("|", std::vector<std::string>(w.begin(), w.begin() + 10));
    return p;
  }();
  return *phrases;
}

void RunSearch(benchmark::State& state, const std::string& phrase) {
  const Phrases& p = Setup();
  const USHORT past_end = qv::Slots().Tr[0].sNumVersesInBible;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MakeSearchList(p.client, phrase.c_str(), 1, past_end));
  }
  if (qv::Slots().Sr.usVersesInSearchList == 0) state.SkipWithError("the search found nothing");
  state.SetLabel(p.source + " \"" + phrase +
                 "\": " + std::to_string(qv::Slots().Sr.usVersesInSearchList) + " verses, " +
                 std::to_string(qv::Slots().Sr.usNumberOfMatches) + " matches");
}

void BM_SearchOneWord(benchmark::State& state) {
  RunSearch(state, Setup().one_word);
}
void BM_SearchAndOfTwoFrequentWords(benchmark::State& state) {
  RunSearch(state, Setup().and_two);
}
void BM_SearchOrOfTenWords(benchmark::State& state) {
  RunSearch(state, Setup().or_ten);
}
void BM_SearchOrOfTheTenMostFrequentWords(benchmark::State& state) {
  RunSearch(state, Setup().or_ten_frequent);
}
void BM_SearchShortPrefixWildcard(benchmark::State& state) {
  RunSearch(state, Setup().wildcard);
}
// Phrases, matched in the verse text: on the real KJV only (the synthetic
// text has no phrases to find). Goals: "only begotten" 50 us, "lord of
// hosts" (235 verses) 500 us, "in the beginning" (two common words) 2 ms.
void RunPhrase(benchmark::State& state, const std::string& phrase) {
  if (Setup().source != "KJV") {
    state.SkipWithError("phrases are measured on the real KJV");
    return;
  }
  RunSearch(state, phrase);
}
void BM_SearchPhraseOnlyBegotten(benchmark::State& state) {
  RunPhrase(state, "\"only begotten\"");
}
void BM_SearchPhraseLordOfHosts(benchmark::State& state) {
  RunPhrase(state, "lord of hosts");
}
void BM_SearchPhraseInTheBeginning(benchmark::State& state) {
  RunPhrase(state, "in the beginning");
}

// Filling the results window's page of 1000 rows (labels formatted and
// inserted, the current row selected) after a search with more than 1000
// verses, and painting every row of the page through the owner drawing.
// Goal: 50 ms for the page.
HWND ResultsWindowForLargeSearch(benchmark::State& state) {
  const Phrases& p = Setup();
  if (!qv::bench::MainClientReady()) return NULLHANDLE;
  MakeSearchList(p.client, "| lord god", 1, qv::Slots().Tr[0].sNumVersesInBible);
  if (qv::Slots().Sr.usVersesInSearchList <= 1000) {
    state.SkipWithError("the search found no more than a page");
    return NULLHANDLE;
  }
  fnSelectFromList(p.client);
  return qv::Slots().Sr.hwndListClient != NULLHANDLE ? qv::Slots().Sr.hwndListClient
                                                     : qv::SearchWindows().hwndList;
}

void BM_FillResultsPage(benchmark::State& state) {
  const HWND client = ResultsWindowForLargeSearch(state);
  if (client == NULLHANDLE) return;
  for (auto _ : state) qv::results::OnFillList(client);
  state.SetLabel(std::to_string(qv::Slots().Sr.usVersesInSearchList) + " verses found");
}

void BM_FillAndPaintResultsPage(benchmark::State& state) {
  const HWND client = ResultsWindowForLargeSearch(state);
  if (client == NULLHANDLE) return;
  const HWND list = WinWindowFromID(client, IDC_RESULTS_LIST);
  const std::unique_ptr<pm::Surface> surface = pm::MakeMeasuringSurface();
  for (auto _ : state) {
    qv::results::OnFillList(client);
    const LONG rows = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
    for (LONG i = 0; i < rows; ++i) {
      const RECTL row{0, 0, 600, 16};
      pm::PaintListItem(list, static_cast<SHORT>(i), *surface, row, false);
    }
  }
}
BENCHMARK(BM_FillResultsPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndPaintResultsPage)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SearchOneWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchAndOfTwoFrequentWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchOrOfTenWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchOrOfTheTenMostFrequentWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchShortPrefixWildcard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchPhraseOnlyBegotten)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchPhraseLordOfHosts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchPhraseInTheBeginning)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv::bench

BENCHMARK_MAIN();
