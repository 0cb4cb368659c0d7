// Typed search phrases on the tiny translation: MakeSearchList with the
// input as the phrase (up to its first zero byte, however long), over the
// whole translation and over a range taken from the input. Checks what the
// windows rely on: a result list of ascending distinct verses inside the
// range, a return that is its first verse (or 0), a highlight list of at
// most 20 terminated entries, no block left behind but the result list, and
// no bad-slot tone. Phrases (in quotation marks, or three or more words) are
// matched in the tiny translation's text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "search/search.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace {

struct Setup {
  HWND client = NULLHANDLE;
  pm::RecordingServices* services = nullptr;  // lives for the whole run
  size_t base_allocations = 0;
};

Setup& Fixture() {
  static Setup setup;
  return setup;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_search_phrase: %s\n", what.c_str());
  std::abort();
}

void CheckResult(USHORT returned, USHORT from, USHORT to) {
  const USHORT n = qv::Slots().Sr.usVersesInSearchList;
  if (n > 0 && qv::Slots().Sr.paSearchList == nullptr) Fail("a count without a list");
  for (USHORT i = 0; i < n; ++i) {
    const USHORT v = qv::Slots().Sr.paSearchList[i];
    if (v < from || v > to) Fail("verse " + std::to_string(v) + " outside the range");
    if (i > 0 && v <= qv::Slots().Sr.paSearchList[i - 1]) Fail("list not ascending and distinct");
  }
  if (n > 0 && returned != qv::Slots().Sr.paSearchList[0] && returned != 0) {
    Fail("returned " + std::to_string(returned) + ", not the first verse");
  }
  if (n == 0 && returned != 0) {
    Fail("returned " + std::to_string(returned) + " with no result");
  }
  if (qv::Slots().Sr.usNumWordsToHighlight > kHighlightWords) Fail("highlight count past the list");
  for (const auto& entry : qv::Slots().Sr.aszWordsToHighlight) {
    if (strnlen(entry, sizeof entry) == sizeof entry) Fail("unterminated highlight entry");
  }
  const size_t expected =
      Fixture().base_allocations + (qv::Slots().Sr.paSearchList != nullptr ? 1 : 0);
  if (pm::LiveAllocations() != expected) Fail("a block was left behind");
}

// Drops the last result, so a refused phrase (which keeps it) is checked
// against nothing older than itself.
void DropResult() {
  if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
  qv::Slots().Sr.paSearchList = nullptr;
  qv::Slots().Sr.usVersesInSearchList = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::testing::KeepSlotStateForRun();
  Setup& s = Fixture();
  static qv::testing::TempDir dir;  // the current directory for the whole run
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir.path());
  s.client = qv::testing::OpenTestSlot(0, "TNY");
  if (s.client == NULLHANDLE || fnLoadIndices(s.client) != 0)
    Fail("the tiny translation did not open");
  s.services = new pm::RecordingServices();
  if (qv::Slots().Sr.paSearchList != nullptr) Fail("a result before the first search");
  s.base_allocations = pm::LiveAllocations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  Setup& s = Fixture();
  s.services->Clear();
  const std::string phrase(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
  const USHORT last = static_cast<USHORT>(qv::Slots().Tr[0].sNumVersesInBible - 1);
  DropResult();
  CheckResult(MakeSearchList(s.client, phrase.c_str(), 1, last), 1, last);
  // A range from the input's first two bytes.
  const USHORT from = size > 0 ? static_cast<USHORT>(data[0] % (last + 2)) : 1;
  const USHORT to = size > 1 ? static_cast<USHORT>(data[1] % (last + 2)) : last;
  DropResult();
  CheckResult(MakeSearchList(s.client, phrase.c_str(), from, to), from, to);
  if (!s.services->beeps.empty()) Fail("beeped with a live slot");
  std::remove("ERROR.LOG");  // the log of refused phrases would only grow
  return 0;
}
