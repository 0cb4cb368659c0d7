// The engine's tests: the reader fixture with a translation open in slot 0
// with both indexes loaded, and helpers that run a search and read Sr.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "search/engine.h"
#include "search/search.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv::testing {

class EngineTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    WriteTiny();
    client_ = OpenSlot(0, "TNY");
    services_->Clear();
  }

  // Opens the translation in the slot with its indexes loaded.
  HWND OpenSlot(int slot, const std::string& prefix) {
    const HWND client = OpenTestSlot(slot, prefix);
    EXPECT_NE(client, NULLHANDLE) << prefix;
    EXPECT_EQ(fnLoadIndices(client), 0) << prefix;
    return client;
  }

  USHORT Search(const std::string& phrase, USHORT from = 1, USHORT to = kTinyLast) {
    return MakeSearchList(client_, phrase.c_str(), from, to);
  }

  // A run of the engine's steps on slot 0's concordance.
  static search::SearchRun Run() { return search::SearchRun(qv::Slots().Wn[0]); }

  // The texts of what a run has told, in order.
  static std::vector<std::string> Told(const search::SearchRun& run) {
    std::vector<std::string> texts;
    for (const search::Told& t : run.told) texts.push_back(t.notice.text);
    return texts;
  }

  static std::vector<USHORT> Results() {
    if (qv::Slots().Sr.paSearchList == nullptr) return {};
    return std::vector<USHORT>(qv::Slots().Sr.paSearchList,
                               qv::Slots().Sr.paSearchList + qv::Slots().Sr.usVersesInSearchList);
  }

  static std::vector<std::string> Highlights() {
    std::vector<std::string> out;
    for (int i = 0; i < qv::Slots().Sr.usNumWordsToHighlight; ++i) {
      out.emplace_back(qv::Slots().Sr.aszWordsToHighlight[i],
                       strnlen(qv::Slots().Sr.aszWordsToHighlight[i],
                               sizeof qv::Slots().Sr.aszWordsToHighlight[i]));
    }
    return out;
  }

  static constexpr USHORT kTinyLast = 12;
  HWND client_ = NULLHANDLE;
};

}  // namespace qv::testing
