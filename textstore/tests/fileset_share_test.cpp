// Sharing one slot's file set with another window of the same translation.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

// One field of the window record: how to give it a recognisable value and
// how to read it back as a number.
struct Field {
  const char* name;
  std::function<void(TRANSWIN&, std::uintptr_t)> set;
  std::function<std::uintptr_t(const TRANSWIN&)> get;
};

// The member may be the record's own or its file set's (a base of TRANSWIN).
template <typename T, typename Record>
Field Plain(const char* name, T Record::*member) {
  return {name, [member](TRANSWIN& w, std::uintptr_t v) { w.*member = static_cast<T>(v); },
          [member](const TRANSWIN& w) { return static_cast<std::uintptr_t>(w.*member); }};
}

template <typename T, typename Record>
Field Pointer(const char* name, T* Record::*member) {
  return {name, [member](TRANSWIN& w, std::uintptr_t v) { w.*member = reinterpret_cast<T*>(v); },
          [member](const TRANSWIN& w) { return reinterpret_cast<std::uintptr_t>(w.*member); }};
}

// The file set: what a second window of the translation must take over.
const Field kShared[] = {
    Plain("hfConcIndex", &TRANSWIN::hfConcIndex),
    Plain("hfConcordance", &TRANSWIN::hfConcordance),
    Plain("hfBibleIndex", &TRANSWIN::hfBibleIndex),
    Plain("hfBible", &TRANSWIN::hfBible),
    Pointer("pBibleIndex", &TRANSWIN::pBibleIndex),
    Pointer("pConcIndex", &TRANSWIN::pConcIndex),
    Plain("usNumConcIndex", &TRANSWIN::usNumConcIndex),
    Plain("usNumBibleIndex", &TRANSWIN::usNumBibleIndex),
    Plain("ulBibleBytes", &TRANSWIN::ulBibleBytes),
};

// Each window's own: untouched by sharing.
const Field kOwn[] = {
    Plain("fActive", &TRANSWIN::fActive),
    Plain("hwndClient", &TRANSWIN::hwndClient),
    Plain("hwndFrame", &TRANSWIN::hwndFrame),
    Plain("usCurrVerse", &TRANSWIN::usCurrVerse),
    Plain("usCurrVerseChapter", &TRANSWIN::usCurrVerseChapter),
    Plain("usWordsInArray", &TRANSWIN::usWordsInArray),
    Plain("usFirstMarkedVerse", &TRANSWIN::usFirstMarkedVerse),
};

class ShareFileSetTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<qv::testing::FreshSlotState> state_;
  void SetUp() override { state_.emplace(); }
  void TearDown() override {
    // The values are not real handles or blocks: forget them unreleased.
    std::memset(qv::Slots().Wn, 0, sizeof qv::Slots().Wn);
    state_.reset();
  }

  // Gives every listed field of slot k the value base + its row number.
  static void Fill(SHORT k, std::uintptr_t base) {
    std::uintptr_t v = base;
    for (const Field& f : kShared) f.set(qv::Slots().Wn[k], v++);
    for (const Field& f : kOwn) f.set(qv::Slots().Wn[k], v++);
  }
};

TEST_F(ShareFileSetTest, TakesEveryFileSetFieldAndNothingElse) {
  Fill(0, 100);
  Fill(2, 500);
  std::snprintf(qv::Slots().Wn[2].szBibleFilename, sizeof qv::Slots().Wn[2].szBibleFilename, "%s",
                "OWN.DAT");
  qv::Slots().Wn[2].aChapters[0].usFlag = CHAPTER_LOADED;
  ShareFileSet(0, 2);
  std::uintptr_t v = 100;
  for (const Field& f : kShared) {
    EXPECT_EQ(f.get(qv::Slots().Wn[2]), v) << f.name << " was not shared";
    EXPECT_EQ(f.get(qv::Slots().Wn[0]), v) << f.name << " changed in the source";
    ++v;
  }
  v = 500 + std::size(kShared);
  for (const Field& f : kOwn) {
    EXPECT_EQ(f.get(qv::Slots().Wn[2]), v++) << f.name << " is the window's own";
  }
  EXPECT_STREQ(qv::Slots().Wn[2].szBibleFilename, "OWN.DAT");
  EXPECT_EQ(qv::Slots().Wn[2].aChapters[0].usFlag, CHAPTER_LOADED);
}

TEST_F(ShareFileSetTest, NoSlotOrTheSameSlotChangesNothing) {
  struct Case {
    const char* name;
    SHORT from, to;
  };
  const Case cases[] = {{"from below", -1, 1}, {"to above", 0, 3}, {"same", 1, 1}};
  for (const Case& c : cases) {
    Fill(0, 100);
    Fill(1, 300);
    ShareFileSet(c.from, c.to);
    std::uintptr_t v = 300;
    for (const Field& f : kShared)
      EXPECT_EQ(f.get(qv::Slots().Wn[1]), v++) << c.name << ": " << f.name;
  }
}

// With the measured size shared, the second window reads chapters through
// the shared handles at once, before any load of its own.
TEST_F(ShareFileSetTest, SecondWindowReadsChaptersThroughTheSharedSet) {
  testing::TempDir dir;
  auto services = std::make_unique<pm::RecordingServices>();
  testing::WriteTranslation(testing::TinyTranslation(), dir.path());
  const HWND first = testing::OpenTestSlot(0, "TNY");
  ASSERT_EQ(fnLoadIndices(first), 0);
  const size_t open_files = pm::OpenFileCount();
  const HWND second = testing::OpenTestSlot(1, "TNY");
  ShareFileSet(0, 1);
  EXPECT_EQ(fnLoadChapter(second, 0), 0);
  EXPECT_EQ(fnLoadIndices(second), 0);
  EXPECT_EQ(pm::OpenFileCount(), open_files);
  EXPECT_EQ(qv::Slots().Wn[1].aChapters[0].usFlag, CHAPTER_LOADED);
  EXPECT_GT(qv::Slots().Wn[1].aChapters[0].ulBytesInChp, 0u);
  testing::CloseTestSlot(1);
  testing::CloseTestSlot(0);
}

}  // namespace
}  // namespace qv
