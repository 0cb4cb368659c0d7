// The text store's hot paths on a KJV-sized translation: decoding a packed
// word, reading and converting a chapter as the translation window does
// (from disk and from the cache), opening and checking the whole file set,
// locating a verse's chapter, and parsing a typed reference. Goals: a whole chapter converted in
// under 50 us, a reference parsed in under 2 us.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/chapter_walk.h"
#include "bench/kjv_fixture.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::bench {
namespace {

void BM_ExpandWord(benchmark::State& state) {
  const OpenTranslation& t = KjvSizedSlot();
  const CONCORD_INDEX* index = qv::Slots().Wn[0].pConcIndex;
  const size_t count = qv::Slots().Wn[0].usNumConcIndex;
  const BOOL upper = state.range(0) != 0 ? TRUE : FALSE;
  CHAR word[17];
  size_t i = 0;
  for (auto _ : state) {
    fnExpandWord(index[i].wWord, word, upper);
    benchmark::DoNotOptimize(word);
    if (++i == count) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  (void)t;
}
BENCHMARK(BM_ExpandWord)->ArgName("upper")->Arg(0)->Arg(1);

// Chapter indexes to cycle through.
enum ChapterSetKind { kEveryChapter = 0, kLongestChapter = 1, kTwentySpread = 2 };
std::vector<USHORT> ChapterSet(int which) {
  std::vector<USHORT> chapters;
  const int count = qv::Slots().Tr[0].sNumChapters;
  if (which == kEveryChapter) {
    for (int c = 0; c < count; ++c) chapters.push_back(static_cast<USHORT>(c));
  } else if (which == kLongestChapter) {
    chapters.push_back(fnFindChapIndex(KjvSizedSlot().client, 19, 119));
  } else {
    // As many chapters as the cache holds, from all over the translation.
    for (int i = 0; i < kCacheSlots; ++i) {
      chapters.push_back(static_cast<USHORT>(i * (count / kCacheSlots)));
    }
  }
  return chapters;
}

void LoadAndWalk(benchmark::State& state, bool flush) {
  const HWND client = KjvSizedSlot().client;
  const std::vector<USHORT> chapters = ChapterSet(static_cast<int>(state.range(0)));
  std::string text;
  text.reserve(64 * 1024);
  size_t i = 0, words = 0;
  for (auto _ : state) {
    const USHORT c = chapters[i];
    if (++i == chapters.size()) i = 0;
    // An empty cache makes fnLoadChapter read the chapter from .DAT.
    if (flush) FreeChapterCache(0);
    if (fnLoadChapter(client, c) != 0) {
      state.SkipWithError("fnLoadChapter failed");
      break;
    }
    const CHAPTER* cached = testing::LoadedChapter(qv::Slots().Wn[0], c);
    if (cached == nullptr) {
      state.SkipWithError("chapter not in the cache");
      break;
    }
    text.clear();
    words += testing::WalkChapter(client, qv::Slots().Tr[0], *cached, &text).words;
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["words/chapter"] =
      benchmark::Counter(static_cast<double>(words) / static_cast<double>(state.iterations()));
}

void BM_LoadChapterAndConvert(benchmark::State& state) {
  LoadAndWalk(state, true);
}
// set: 0 every chapter in turn, 1 the longest chapter (176 verses).
BENCHMARK(BM_LoadChapterAndConvert)
    ->ArgName("set")
    ->Arg(kEveryChapter)
    ->Arg(kLongestChapter)
    ->Unit(benchmark::kMicrosecond);

void BM_ConvertCachedChapter(benchmark::State& state) {
  FreeChapterCache(0);
  LoadAndWalk(state, false);
}
// set: 1 the longest chapter, 2 twenty chapters spread over the translation,
// which the cache holds all at once (every chapter in turn would flush it).
BENCHMARK(BM_ConvertCachedChapter)
    ->ArgName("set")
    ->Arg(kLongestChapter)
    ->Arg(kTwentySpread)
    ->Unit(benchmark::kMicrosecond);

// What a window's start costs the text store: the four files opened, both
// indexes loaded and the set checked (the text read through once for the
// word numbers it uses). In slot 1, so that slot 0 stays loaded.
void BM_LoadIndices(benchmark::State& state) {
  (void)KjvSizedSlot();
  const HWND client = testing::OpenTestSlot(1, kAbbreviation);
  if (client == NULLHANDLE) {
    state.SkipWithError("no second slot");
    return;
  }
  for (auto _ : state) {
    if (fnLoadIndices(client) != 0) {
      state.SkipWithError("fnLoadIndices failed");
      break;
    }
    state.PauseTiming();
    ReleaseFileSet(1);
    state.ResumeTiming();
  }
  testing::CloseTestSlot(1);
  qv::Slots().sActiveTransOffset = 0;
}
BENCHMARK(BM_LoadIndices)->Unit(benchmark::kMicrosecond);

void BM_LocateChapter(benchmark::State& state) {
  const HWND client = KjvSizedSlot().client;
  const USHORT last = static_cast<USHORT>(qv::Slots().Tr[0].sNumVersesInBible - 1);
  // A fixed stride visits verses all over the translation.
  USHORT v = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fnLocateChapter(client, v));
    v = static_cast<USHORT>((v - 1 + 7919) % last + 1);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LocateChapter);

void BM_ConvertRefToVerse(benchmark::State& state) {
  const HWND client = KjvSizedSlot().client;
  const char* refs[] = {"Gen 1:1",     "Rev 22:21", "1 John 3:16", "Ps 119:105",
                        "iisam 7:12",  "Song 2:1",  "joh 3 16",    "III John 1",
                        "Isaiah 53:5", "phlm 1:25", "1kin 18:21",  "Mal 4:6"};
  constexpr size_t kRefs = sizeof refs / sizeof refs[0];
  for (const char* r : refs) {
    if (ConvertRefToVerse(client, r) == 0) {
      state.SkipWithError((std::string("no verse for ") + r).c_str());
      return;
    }
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertRefToVerse(client, refs[i]));
    if (++i == kRefs) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ConvertRefToVerse);

void BM_ConvertWordNum(benchmark::State& state) {
  const HWND client = KjvSizedSlot().client;
  const USHORT words = qv::Slots().Wn[0].usNumConcIndex;
  // Flags as they come in the text: mostly none, some capitals and marks.
  const USHORT flag_values[] = {
      0, 0, 0, WF_CAPFIRST, 0, WF_TRAILCOMMA, 0, WF_CAPFIRST | WF_TRAILPERIOD};
  CHAR text[kWordTextChars];
  USHORT verse = 0;
  USHORT w = 1;
  size_t i = 0;
  for (auto _ : state) {
    WORDFLAGS flags{};
    (void)SetFlags(static_cast<USHORT>(TV_FLAGS | flag_values[i++ & 7]), &flags);
    fnConvertWordNum(client, w, &flags, &verse, text);
    benchmark::DoNotOptimize(text);
    w = static_cast<USHORT>(w % words + 1);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ConvertWordNum);

}  // namespace
}  // namespace qv::bench

// The fixture is built before any benchmark runs, so its size heads the report.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const qv::bench::OpenTranslation& t = qv::bench::KjvSizedSlot();
  benchmark::AddCustomContext("fixture.books", std::to_string(qv::Slots().Tr[0].sNumBooks));
  benchmark::AddCustomContext("fixture.chapters", std::to_string(t.image.chapters));
  benchmark::AddCustomContext("fixture.verses", std::to_string(t.image.verses));
  benchmark::AddCustomContext("fixture.distinct_words", std::to_string(t.image.distinct_words));
  benchmark::AddCustomContext("fixture.words", std::to_string(t.words));
  benchmark::AddCustomContext("fixture.dat_bytes", std::to_string(t.image.dat.size()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
