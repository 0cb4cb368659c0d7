// Slot 0 opened without a screen: what it holds while open, the record
// checks that refuse a translation, and one slot at a time.
#include "textstore/headless_slot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::testing {
namespace {

constexpr PCSZ kClass = "QV_HEADLESS_TEST";

// The slot tables are global, so they are reset both before and after each test; a slot left open
// would make the next Open fail. Slots held by a test's own pointers are closed earlier, when its
// body ends.
class HeadlessSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReaderState();
    WriteTranslation(TinyTranslation(), dir_.path());
  }
  void TearDown() override { ResetReaderState(); }

  TempDir dir_;
};

TEST_F(HeadlessSlotTest, TheOpenSlotIsActiveAndItsFrameNamesSlotZero) {
  std::unique_ptr<HeadlessSlot> slot;
  ASSERT_TRUE(HeadlessSlot::Open("TNY", kClass, &slot).ok());
  EXPECT_TRUE(HeadlessSlot::IsOpen());
  EXPECT_EQ(SlotOfWindow(slot->client()), 0);
  EXPECT_EQ(Wn[0].hwndClient, slot->client());
  EXPECT_EQ(Wn[0].fActive, TRUE);
  EXPECT_EQ(sActiveTransOffset, 0);
  EXPECT_STREQ(Tr[0].szAbbreviation, "TNY");
  EXPECT_EQ(fnLoadIndices(slot->client()), 0);

  // The frame's handle is copied first, because closing the slot clears the record it is read
  // from. The copy is then used to check that the window itself is gone.
  const HWND frame = Wn[0].hwndFrame;
  slot.reset();
  EXPECT_FALSE(HeadlessSlot::IsOpen());
  EXPECT_FALSE(WinIsWindow(0, frame));
  EXPECT_EQ(Wn[0].hwndClient, NULLHANDLE);
  EXPECT_EQ(Tr[0].szName[0], '\0');
}

// The refusal must leave the caller's pointer null and slot 0 still tied to the first client
// window.
TEST_F(HeadlessSlotTest, ASecondSlotIsRefusedWhileOneIsOpen) {
  std::unique_ptr<HeadlessSlot> first, second;
  ASSERT_TRUE(HeadlessSlot::Open("TNY", kClass, &first).ok());
  const Status s = HeadlessSlot::Open("TNY", kClass, &second);
  EXPECT_EQ(s.code(), StatusCode::kBadValue);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(Wn[0].hwndClient, first->client());  // the open slot is left as it was
}

TEST_F(HeadlessSlotTest, ARecordThatIsMissingOrNotATranslationIsRefused) {
  const std::vector<std::uint8_t> cnf = ReadFile(dir_.File("TNY.CNF"));
  // One byte too few and one too many: the record's size must match kTranslationBytes exactly,
  // since its fields are otherwise unchanged.
  WriteFile(dir_.File("SHRT.CNF"), std::vector<std::uint8_t>(cnf.begin(), cnf.end() - 1));
  std::vector<std::uint8_t> longer = cnf;
  longer.push_back(0);
  WriteFile(dir_.File("LONG.CNF"), longer);
  const struct {
    const char* prefix;
    std::string message;
  } rows[] = {
      {"NONE", "no such translation: NONE.CNF not found"},
      {"SHRT", "SHRT.CNF is not a translation record (" + std::to_string(cnf.size() - 1) +
                   " bytes, not " + std::to_string(kTranslationBytes) + ")"},
      {"LONG", "LONG.CNF is not a translation record (" + std::to_string(cnf.size() + 1) +
                   " bytes, not " + std::to_string(kTranslationBytes) + ")"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.prefix);
    std::unique_ptr<HeadlessSlot> slot;
    const Status s = HeadlessSlot::Open(r.prefix, kClass, &slot);
    // All three rows give the same code, so the message is what tells a missing record from one of
    // the wrong size.
    EXPECT_EQ(s.code(), StatusCode::kNotFound);
    EXPECT_EQ(s.message(), r.message);
    EXPECT_EQ(slot, nullptr);
    // A refused Open must leave no slot or frame window behind, or the next row would be refused
    // for being second.
    EXPECT_FALSE(HeadlessSlot::IsOpen());
    EXPECT_EQ(Wn[0].hwndFrame, NULLHANDLE);
  }
}

}  // namespace
}  // namespace qv::testing
