// A translation opened straight from its directory: no window, the current
// directory left alone, the reader's slots untouched; the record checks that
// refuse a translation; several open side by side; everything given back
// when the object goes; and the run reader giving each verse as the
// reader's fnGetWholeVerseText does.
#include "textstore/translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/codec.h"
#include "textstore/core.h"
#include "textstore/notice_show.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::testing {
namespace {

// Both translations lie in data_ while the current directory is another one, so an opening that
// relied on relative names would fail here.
class TranslationTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<FreshSlotState> state_;
  void SetUp() override {
    state_.emplace();
    WriteTranslation(TinyTranslation(), data_.path());
    WriteTranslation(TinyWithTobit(), data_.path());
    // The data lives elsewhere than the current directory.
    elsewhere_ = std::make_unique<TempDir>();
  }
  void TearDown() override {
    elsewhere_.reset();
    state_.reset();
  }

  std::unique_ptr<Translation> Open(
      const std::string& prefix, Translation::Contents contents = Translation::Contents::kWhole) {
    std::unique_ptr<Translation> t;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failed
    // opening may therefore hand back a null pointer, which a test has to check before using it.
    const Status s = Translation::Open(data_.path(), prefix, contents, notices_, &t);
    EXPECT_TRUE(s.ok()) << s.message();
    return t;
  }

  TempDir data_;
  std::unique_ptr<TempDir> elsewhere_;
  NoticeList notices_;
};

TEST_F(TranslationTest, OpensFromItsDirectoryWithoutAWindowOrAChangeOfDirectory) {
  const std::string cwd = std::filesystem::current_path().string();
  // Open files and live allocations are counted before the inner block. The object dies at the end
  // of that block, and both counts must then be back where they were.
  const size_t files_before = pm::OpenFileCount();
  const size_t blocks_before = pm::LiveAllocations();
  {
    const std::unique_ptr<Translation> t = Open("TNY");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::filesystem::current_path().string(), cwd);
    EXPECT_STREQ(t->record().szAbbreviation, "TNY");
    EXPECT_EQ(t->last_verse(), 12);
    EXPECT_GT(t->files().usNumConcIndex, 0);
    EXPECT_GT(t->files().usNumBibleIndex, 12);
    EXPECT_GT(t->files().ulBibleBytes, 0u);
    // A whole opening holds four files: the text, its index, and the concordance's index and data.
    EXPECT_EQ(pm::OpenFileCount(), files_before + 4);
    EXPECT_TRUE(notices_.notices.empty());
    // The reader's slots know nothing of it.
    for (int k = 0; k < kNumSlots; ++k) {
      EXPECT_EQ(qv::Slots().Wn[k].hfConcIndex, 0) << k;
      EXPECT_EQ(qv::Slots().Tr[k].szName[0], '\0') << k;
    }
    // Both functions work from the record alone, without a window. John 11 begins at verse 8, so
    // verse 9 is John 11:2.
    EXPECT_EQ(VerseLabel(t->record(), 9), "John 11:2 ");
    EXPECT_EQ(ConvertRef(t->record(), "gen 1:3"), 3);
  }
  EXPECT_EQ(pm::OpenFileCount(), files_before);
  EXPECT_EQ(pm::LiveAllocations(), blocks_before);
}

TEST_F(TranslationTest, SeveralAreOpenSideBySide) {
  const std::unique_ptr<Translation> tiny = Open("TNY");
  const std::unique_ptr<Translation> tobit = Open("TNX");
  const std::unique_ptr<Translation> again = Open("TNY", Translation::Contents::kSearch);
  ASSERT_TRUE(tiny && tobit && again);
  WholeVerseReader tiny_text(tiny->files());
  WholeVerseReader tobit_text(tobit->files());
  std::string a, b;
  for (USHORT v = 1; v <= tiny->last_verse(); ++v) {
    ASSERT_EQ(tiny_text.Text(v, &a, notices_), 0);
    // Tobit's verses stand before all of Tiny's in TNX, so Tiny's verse v is v + kTobitVerses
    // there. Reading the two in turn would show a file position or a buffer shared between the
    // readers.
    ASSERT_EQ(tobit_text.Text(v + kTobitVerses, &b, notices_), 0);
    EXPECT_EQ(a, b) << v;
  }
  // A search's set has no verse index.
  EXPECT_EQ(again->files().usNumBibleIndex, 0);
  EXPECT_EQ(again->files().usNumConcIndex, tiny->files().usNumConcIndex);
}

TEST_F(TranslationTest, WhatCannotBeOpenedIsRefusedWithItsReason) {
  const std::vector<std::uint8_t> cnf = ReadFile(data_.File("TNY.CNF"));
  // One record is a byte short and the next a byte too long: the size must equal kTranslationBytes
  // exactly, and the message gives both sizes.
  WriteFile(data_.File("SHRT.CNF"), std::vector<std::uint8_t>(cnf.begin(), cnf.end() - 1));
  std::vector<std::uint8_t> longer = cnf;
  longer.push_back(0);
  WriteFile(data_.File("LONG.CNF"), longer);
  // The name exists but is a directory, which is told as an I/O error and not as a translation
  // that was not found.
  std::filesystem::create_directory(data_.File("DIR.CNF"));
  WriteFile(data_.File("plain"), {1, 2, 3});
  const struct {
    std::string dir;
    const char* prefix;
    StatusCode code;
    std::string message;
  } rows[] = {
      {data_.path(), "NONE", StatusCode::kNotFound, "no such translation: NONE.CNF not found"},
      {data_.path(), "SHRT", StatusCode::kNotFound,
       "SHRT.CNF is not a translation record (" + std::to_string(cnf.size() - 1) + " bytes, not " +
           std::to_string(kTranslationBytes) + ")"},
      {data_.path(), "LONG", StatusCode::kNotFound,
       "LONG.CNF is not a translation record (" + std::to_string(cnf.size() + 1) + " bytes, not " +
           std::to_string(kTranslationBytes) + ")"},
      {data_.path(), "DIR", StatusCode::kIoError, "DIR.CNF cannot be opened: it is a directory"},
      {data_.File("missing"), "TNY", StatusCode::kNotFound,
       "cannot enter directory " + data_.File("missing")},
      {data_.File("plain"), "TNY", StatusCode::kNotFound,
       "cannot enter directory " + data_.File("plain")},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.message);
    std::unique_ptr<Translation> t;
    const Status s =
        Translation::Open(r.dir, r.prefix, Translation::Contents::kWhole, notices_, &t);
    EXPECT_EQ(s.code(), r.code);
    EXPECT_EQ(s.message(), r.message);
    EXPECT_EQ(t, nullptr);
  }
  // These refusals are told by the status alone, whereas a data file that cannot be opened, in the
  // next test, also leaves a notice.
  EXPECT_TRUE(notices_.notices.empty());
}

TEST_F(TranslationTest, DataThatDoesNotLoadIsNamedAndItsLogLineGoesToItsDirectory) {
  // Both kinds of opening need this file, so both rows fail. The message lists the files that kind
  // of opening needs, four or two.
  std::filesystem::remove(data_.File("TNYCONC.DAT"));
  const size_t files_before = pm::OpenFileCount();
  const struct {
    Translation::Contents contents;
    std::string message;
  } rows[] = {
      {Translation::Contents::kWhole,
       "the data files of TNY (TNY.DAT, TNY.INX, TNYCONC.INX, TNYCONC.DAT) do not load"},
      {Translation::Contents::kSearch,
       "the concordance of TNY (TNYCONC.INX, TNYCONC.DAT) does not load"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.message);
    NoticeList notices;
    std::unique_ptr<Translation> t;
    const Status s = Translation::Open(data_.path(), "TNY", r.contents, notices, &t);
    EXPECT_EQ(s.code(), StatusCode::kIoError);
    EXPECT_EQ(s.message(), r.message);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(pm::OpenFileCount(), files_before);  // the file opened before it is closed
    ASSERT_EQ(notices.notices.size(), 1u);
    const Notice& n = notices.notices[0];
    // rfind from position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(n.text.rfind("Error #", 0), 0u) << n.text;
    EXPECT_NE(n.text.find(" opening TNYCONC.DAT"), std::string::npos) << n.text;
    EXPECT_EQ(n.beep_hz, 400u);
    EXPECT_EQ(n.beep_ms, 40u);
    EXPECT_TRUE(n.log);
    EXPECT_EQ(n.caption, nullptr);
  }
  // Shown as the reader shows it, logged in the translation's directory.
  pm::RecordingServices services;
  // ShownNotices acts on a notice where NoticeList keeps it: the beep goes to the recorder, which
  // has to be installed before the call, and the log line to the directory given here. The bare
  // name ERROR.LOG below means the current directory, where nothing may appear.
  ShownNotices shown(data_.path());
  std::unique_ptr<Translation> t;
  EXPECT_FALSE(
      Translation::Open(data_.path(), "TNY", Translation::Contents::kSearch, shown, &t).ok());
  ASSERT_EQ(services.beeps.size(), 1u);
  EXPECT_EQ(services.beeps[0].frequency, 400u);
  EXPECT_FALSE(std::filesystem::exists("ERROR.LOG"));
  const std::vector<std::uint8_t> log = ReadFile(data_.File("ERROR.LOG"));
  const std::string line(log.begin(), log.end());
  EXPECT_EQ(line.rfind("FILESET[", 0), 0u) << line;
  EXPECT_NE(line.find("]Error #"), std::string::npos) << line;
}

// A set opened for searching checks what a search reads, not the text.
TEST_F(TranslationTest, ASearchDoesNotReadTheTextThroughAWholeOpeningDoes) {
  std::vector<std::uint8_t> dat = ReadFile(data_.File("TNY.DAT"));
  // Words in the text are numbers into these index entries, so the entries + 5 written below names
  // a word that does not exist.
  const size_t entries = ReadFile(data_.File("TNYCONC.INX")).size() / kConcordIndexBytes;
  // Value 1 of the text (after verse 1's marker) is its first word.
  ASSERT_LT(LoadU16(dat.data() + 2), TV_FLAGS);
  std::vector<std::uint8_t> past;
  // The two bytes are overwritten in place. TNY.DAT keeps its length, so the word number is the
  // only thing that can cause the refusal.
  EncodeU16(static_cast<USHORT>(entries + 5), &past);
  std::copy(past.begin(), past.end(), dat.begin() + 2);
  WriteFile(data_.File("TNY.DAT"), dat);

  std::unique_ptr<Translation> t;
  NoticeList whole;
  EXPECT_FALSE(
      Translation::Open(data_.path(), "TNY", Translation::Contents::kWhole, whole, &t).ok());
  ASSERT_EQ(whole.notices.size(), 1u);
  EXPECT_EQ(whole.notices[0].text, "TNYCONC.INX: " + std::to_string(entries) +
                                       " entries, but TNY.DAT uses word " +
                                       std::to_string(entries + 5));
  NoticeList search;
  ASSERT_TRUE(
      Translation::Open(data_.path(), "TNY", Translation::Contents::kSearch, search, &t).ok());
  EXPECT_TRUE(search.notices.empty());
  EXPECT_EQ(t->files().usNumConcIndex, entries);
}

// The run reader against the reader's own verse text, verse by verse: in
// order, backwards, past the ends, and with reads of .DAT failing.
class WholeVerseReaderTest : public TranslationTest {
 protected:
  // The object is opened while the current directory is still elsewhere. OpenTestSlot is given
  // only a slot and a prefix, so the directory has to change before it is called. Both then read
  // the same files, and the slot serves as the measure for the run reader.
  void SetUp() override {
    TranslationTest::SetUp();
    translation_ = Open("TNY");
    std::filesystem::current_path(data_.path());
    client_ = OpenTestSlot(0, "TNY");
    ASSERT_EQ(fnLoadIndices(client_), 0);
  }
  void TearDown() override {
    translation_.reset();
    TranslationTest::TearDown();
  }

  // The reader's text and status of the verse, and the alarms it sounds.
  SHORT SlotText(USHORT v, std::string* text, size_t* alarms) {
    // A recorder for each call, so that the alarms counted are those of this verse alone.
    pm::RecordingServices services;
    const SHORT rc = fnGetWholeVerseText(client_, v, text);
    *alarms = services.alarms.size();
    return rc;
  }

  std::unique_ptr<Translation> translation_;
  HWND client_ = NULLHANDLE;
};

TEST_F(WholeVerseReaderTest, EachVerseIsTheReadersInAnyOrder) {
  // 0 and 13 to 15 lie outside the 12 verses. Going up asks for neighbours in turn, going down and
  // jumping take the reader back to earlier text, and 7 twice repeats the verse just given.
  std::vector<USHORT> order;
  for (USHORT v = 0; v <= 15; ++v) order.push_back(v);
  for (USHORT v = 15; v > 0; --v) order.push_back(v);
  for (USHORT v : {7, 7, 1, 12, 3, 11}) order.push_back(v);
  WholeVerseReader reader(translation_->files());
  for (USHORT v : order) {
    SCOPED_TRACE(v);
    std::string expected, text;
    size_t alarms = 0;
    const SHORT rc = SlotText(v, &expected, &alarms);
    NoticeList notices;
    // The two report failure by different values, so the reader's nonzero result is turned into -1
    // before the comparison.
    EXPECT_EQ(reader.Text(v, &text, notices) == 0 ? 0 : -1, rc);
    EXPECT_EQ(text, expected);
    // Neither side may be silent where the other complains, so the counts are compared for valid
    // and invalid verses alike.
    EXPECT_EQ(notices.notices.size(), alarms);
    for (const Notice& n : notices.notices) {
      EXPECT_TRUE(n.alarm);
      EXPECT_EQ(n.text, "Error in fnLoadVerse.");
    }
  }
}

TEST_F(WholeVerseReaderTest, AFailedReadIsToldAsTheReaderTellsIt) {
  WholeVerseReader reader(translation_->files());
  std::string text;
  // Verse 11 is read before the fault is set; this fills the run from which verse 12 is then
  // served.
  ASSERT_EQ(reader.Text(11, &text, notices_), 0);
  pm::InjectFileFault("TNY.DAT", pm::FileOp::kRead, ERROR_READ_FAULT);
  // Verse 12 lies in the run already read; verse 1 needs a read.
  EXPECT_EQ(reader.Text(12, &text, notices_), 0);
  EXPECT_FALSE(text.empty());
  // A failed read returns 1 and clears the text, which still held verse 12; otherwise a caller
  // could take the old verse for the new one.
  EXPECT_EQ(reader.Text(1, &text, notices_), 1);
  EXPECT_TRUE(text.empty());
  pm::ClearFaults();
  ASSERT_EQ(notices_.notices.size(), 1u);
  EXPECT_TRUE(notices_.notices[0].alarm);
  EXPECT_EQ(notices_.notices[0].text, "DosRead() error reading bible.");
  // The failure is not remembered: once the fault is cleared, the same reader gives verse 1.
  EXPECT_EQ(reader.Text(1, &text, notices_), 0);
}

}  // namespace
}  // namespace qv::testing
