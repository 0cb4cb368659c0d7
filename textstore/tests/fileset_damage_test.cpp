// Damaged file sets: one damaged byte (or length) per fault class, each
// refused by fnLoadIndices with a log line naming the file and the fault, and
// nothing left behind that a later read could follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/codec.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

using ByteVec = std::vector<std::uint8_t>;

using testing::LogMessages;

// The five files of the tiny translation, the record decoded for editing.
struct Files {
  std::unique_ptr<TRANSLATION> tr = std::make_unique<TRANSLATION>();
  ByteVec dat, inx, conc_dat, conc_inx;

  ULONG Inx(size_t v) const { return LoadU32(inx.data() + 4 * v); }
  // Writes over the entry in place, so the file keeps its length and v must be an index it already
  // holds.
  void SetInx(size_t v, ULONG value) {
    ByteVec b;
    EncodeU32(value, &b);
    std::copy(b.begin(), b.end(), inx.begin() + static_cast<long>(4 * v));
  }
  CONCORD_INDEX Entry(size_t i) const {
    CONCORD_INDEX e{};
    EXPECT_TRUE(DecodeConcordIndex(Bytes(conc_inx).subspan(16 * i, 16), &e).ok());
    return e;
  }
  void SetEntry(size_t i, const CONCORD_INDEX& e) {
    ByteVec b;
    EncodeConcordIndex(e, &b);
    std::copy(b.begin(), b.end(), conc_inx.begin() + static_cast<long>(16 * i));
  }
  size_t Words() const { return conc_inx.size() / 16; }
  USHORT Dat(size_t i) const { return LoadU16(dat.data() + 2 * i); }
  void SetDat(size_t i, USHORT value) {
    ByteVec b;
    EncodeU16(value, &b);
    std::copy(b.begin(), b.end(), dat.begin() + static_cast<long>(2 * i));
  }
  // The index of the first special code (the value after an escape).
  size_t FirstSpecialCode() const {
    // The loop ends only at an escape, so the text must hold one.
    for (size_t i = 0;; ++i) {
      if (Dat(i) == TV_SPECIAL_ESCAPE) return i + 1;
    }
  }
  // The first word number of the text.
  size_t FirstWord() const {
    for (size_t i = 0;; ++i) {
      if (Dat(i) < TV_FLAGS && Dat(i) != TV_EMPTY_WORD) return i;
    }
  }
  // The first word that has a verse list.
  size_t FirstListed() const {
    // Common words carry -1 and have no list that could run past the end, so the list cases take
    // their entry from here.
    for (size_t i = 0;; ++i) {
      if (Entry(i).lOffset >= 0) return i;
    }
  }
};

// Each call builds a new set, so one case's damage can't reach the next. The record is decoded so
// that cases can change a field by name; the other four files stay raw bytes.
Files TinyFiles() {
  TranslationImage img;
  EXPECT_TRUE(BuildTranslationImage(testing::TinyTranslation(), &img).ok());
  Files f;
  EXPECT_TRUE(DecodeTranslation(img.cnf, f.tr.get()).ok());
  f.dat = img.dat;
  f.inx = img.inx;
  f.conc_dat = img.conc_dat;
  f.conc_inx = img.conc_inx;
  return f;
}

// The record is encoded as edited and the other files go out byte for byte, so wrong lengths reach
// the disk too.
void Write(const Files& f) {
  ByteVec cnf;
  EncodeTranslation(*f.tr, &cnf);
  testing::WriteFile("TNY.CNF", cnf);
  testing::WriteFile("TNY.DAT", f.dat);
  testing::WriteFile("TNY.INX", f.inx);
  testing::WriteFile("TNYCONC.DAT", f.conc_dat);
  testing::WriteFile("TNYCONC.INX", f.conc_inx);
}

// The concordance files of a smaller translation, as a swap would leave them.
void TakeOtherConcordance(Files& f) {
  ImageInput other = testing::TinyTranslation();
  // The index and lists come from one build and agree with each other, so only a comparison with
  // the text can give the swap away.
  other.verses.resize(3);
  TranslationImage img;
  EXPECT_TRUE(BuildTranslationImage(other, &img).ok());
  f.conc_inx = img.conc_inx;
  f.conc_dat = img.conc_dat;
}

// Every word of the tiny translation is used by its text, so its largest
// word number is its word count.
std::string UsesWord(size_t entries, size_t word) {
  return "TNYCONC.INX: " + std::to_string(entries) + " entries, but TNY.DAT uses word " +
         std::to_string(word);
}

std::string ListPastEnd(size_t index) {
  return "TNYCONC.INX: list of word " + std::to_string(index + 1) +
         " runs past the end of TNYCONC.DAT";
}

// The damaging function returns the expected message because several messages hold sizes or word
// numbers known only once the files are built. The name also becomes the test's name.
struct Damage {
  const char* name;
  // Damages the files and returns the expected log message ("" for none).
  std::function<std::string(Files&)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

const Damage kDamages[] = {
    {"undamaged", [](Files&) { return std::string(); }},
    {"no chapters",
     [](Files& f) {
       f.tr->sNumChapters = 0;
       return "TNY.CNF: 0 chapters, not 1 to 2000";
     }},
    {"more chapters than the table holds",
     [](Files& f) {
       f.tr->sNumChapters = 2001;
       return "TNY.CNF: 2001 chapters, not 1 to 2000";
     }},
    {"no books",
     [](Files& f) {
       f.tr->sNumBooks = 0;
       return "TNY.CNF: 0 books, not 1 to 100";
     }},
    {"more books than the table holds",
     [](Files& f) {
       f.tr->sNumBooks = 101;
       return "TNY.CNF: 101 books, not 1 to 100";
     }},
    {"first chapter starts at verse 0",
     [](Files& f) {
       f.tr->Ch[0].usFirstVerse = 0;
       return "TNY.CNF: chapter entry 0 starts at verse 0";
     }},
    {"book number 0",
     [](Files& f) {
       f.tr->Ch[2].bBook = 0;
       return "TNY.CNF: chapter entry 2 names book 0 of 5";
     }},
    {"book number beyond the book count",
     [](Files& f) {
       f.tr->Ch[5].bBook = 6;
       return "TNY.CNF: chapter entry 5 names book 6 of 5";
     }},
    {"chapter repeated",
     [](Files& f) {
       // Equal is refused like backwards: the book and chapter pair must rise with each entry.
       f.tr->Ch[1].bChapter = 1;
       return "TNY.CNF: chapter entry 1 is out of book and chapter order";
     }},
    {"book goes back",
     [](Files& f) {
       f.tr->Ch[3].bBook = 1;
       return "TNY.CNF: chapter entry 3 is out of book and chapter order";
     }},
    {"first verses go backwards",
     [](Files& f) {
       f.tr->Ch[3].usFirstVerse = 5;
       return "TNY.CNF: first verse of chapter entry 3 goes backwards";
     }},
    {"verse count not past the last chapter",
     [](Files& f) {
       // The count is one past the last verse. With the last chapter starting at verse 10 it must
       // be at least 11, or that chapter would hold no verse.
       f.tr->sNumVersesInBible = 10;
       return "TNY.CNF: verse count 10 does not pass the last chapter's first verse 10";
     }},
    {"verse index cut short",
     [](Files& f) {
       // 51 bytes are twelve whole entries and three bytes over, which do not count as an entry.
       // Entries 0 to 12 are needed.
       f.inx.resize(4 * 12 + 3);
       return "TNY.INX: 12 entries, 13 needed";
     }},
    {"verse offset goes backwards",
     [](Files& f) {
       // Two bytes are one text value, so the offset stays even and the parity check cannot be
       // what fires.
       f.SetInx(7, f.Inx(6) - 2);
       return "TNY.INX: offset of verse 7 goes backwards";
     }},
    {"verse offset past the text",
     [](Files& f) {
       f.SetInx(12, static_cast<ULONG>(f.dat.size() + 2));
       return "TNY.INX: offset of verse 12 is past the end of TNY.DAT";
     }},
    {"verse offset odd",
     [](Files& f) {
       // One byte more still lies below the offset of verse 5, since a verse has at least one
       // 2-byte value. The order holds and only the parity is wrong.
       f.SetInx(4, f.Inx(4) + 1);
       return "TNY.INX: offset of verse 4 is odd";
     }},
    {"empty verse",
     [](Files& f) {
       // Verse 2 runs from its own offset to that of verse 3, so equal offsets leave it no values.
       // The encoder writes even a verse without text as the empty word.
       f.SetInx(3, f.Inx(2));
       return "TNY.INX: verse 2 is empty";
     }},
    {"verse index longer than its count can hold",
     [](Files& f) {
       // A 16-bit count ends at 65535, and 65536 would wrap to 0. The size must be refused before
       // the entries are judged as offsets, or the 0xFF filling would bring up a different
       // message.
       f.inx.resize(4 * 65536, 0xFF);
       return "TNY.INX: 65536 entries, more than verse numbers can name";
     }},
    {"word index longer than its count can hold",
     [](Files& f) {
       f.conc_inx.resize(16 * 65536);
       return "TNYCONC.INX: 65536 entries, more than its count can hold";
     }},
    {"text of odd size",
     [](Files& f) {
       f.dat.push_back(0);
       return "TNY.DAT: odd size " + std::to_string(f.dat.size());
     }},
    {"occurrence count past the list file",
     [](Files& f) {
       // 65535 occurrences need 131070 bytes of list from the entry's offset, far more than the
       // tiny file has.
       const size_t i = f.FirstListed();
       CONCORD_INDEX e = f.Entry(i);
       e.usNumOcc = 0xFFFF;
       f.SetEntry(i, e);
       return ListPastEnd(i);
     }},
    {"occurrence offset past the list file",
     [](Files& f) {
       // An offset equal to the size is already too far, as a listed word has at least one
       // occurrence to read there.
       const size_t i = f.FirstListed();
       CONCORD_INDEX e = f.Entry(i);
       e.lOffset = static_cast<LONG>(f.conc_dat.size());
       f.SetEntry(i, e);
       return ListPastEnd(i);
     }},
    {"word index empty",
     [](Files& f) {
       // Counted before the damage, because afterwards Words() would return 0.
       const size_t words = f.Words();
       f.conc_inx.clear();
       return UsesWord(0, words);
     }},
    {"word index cut short",
     [](Files& f) {
       const size_t words = f.Words();
       f.conc_inx.resize(16 * (words - 1));
       return UsesWord(words - 1, words);
     }},
    {"word index zero-filled",
     [](Files& f) {
       // The size still matches, and a zero entry has count 0 at offset 0, which stays inside the
       // list file (0 + 2 * 0). Only its packed word, which begins with an end code, shows the
       // fault.
       std::fill(f.conc_inx.begin(), f.conc_inx.end(), 0);
       return std::string("TNYCONC.INX: entry 1 holds no word");
     }},
    {"word index zero-filled from its middle",
     [](Files& f) {
       const size_t half = f.Words() / 2;
       std::fill(f.conc_inx.begin() + static_cast<long>(16 * half), f.conc_inx.end(), 0);
       return "TNYCONC.INX: entry " + std::to_string(half + 1) + " holds no word";
     }},
    {"concordance of a translation with fewer words",
     [](Files& f) {
       // The old count is kept because the text still uses that many words. The EXPECT_LT guards
       // the case itself: without fewer words in the other index there would be no fault to
       // report.
       const size_t words = f.Words();
       TakeOtherConcordance(f);
       EXPECT_LT(f.Words(), words);
       return UsesWord(f.Words(), words);
     }},
    {"text names a word past the index",
     [](Files& f) {
       f.SetDat(f.FirstWord(), static_cast<USHORT>(f.Words() + 5));
       return UsesWord(f.Words(), f.Words() + 5);
     }},
    {"special code past the word count (not a word number)",
     [](Files& f) {
       f.SetDat(f.FirstSpecialCode(), static_cast<USHORT>(f.Words() + 100));
       return std::string();
     }},
    {"list file cut short",
     [](Files& f) {
       // Two bytes are one occurrence. The loop finds the first entry, in index order, whose list
       // now ends past the file. The final return is a message the loader never logs, so a fixture
       // without such a list fails instead of passing.
       f.conc_dat.resize(f.conc_dat.size() - 2);
       for (size_t i = 0; i < f.conc_inx.size() / 16; ++i) {
         const CONCORD_INDEX e = f.Entry(i);
         if (e.lOffset >= 0 && e.lOffset + 2 * e.usNumOcc > static_cast<LONG>(f.conc_dat.size())) {
           return ListPastEnd(i);
         }
       }
       return std::string("no list reaches the end");
     }},
};

class DamageFixture : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<qv::testing::FreshSlotState> state_;
  void SetUp() override {
    state_.emplace();
    services_ = std::make_unique<pm::RecordingServices>();
  }
  void TearDown() override {
    services_.reset();
    state_.reset();
  }
  testing::TempDir dir_;
  // Installed after the reset, which puts the default services back.
  std::unique_ptr<pm::RecordingServices> services_;
};

class DamagedFileSetTest : public DamageFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileSetTest, RefusedWithTheFileAndFaultNamed) {
  Files files = TinyFiles();
  const std::string expected = GetParam().apply(files);
  Write(files);
  // Opening must succeed even with a damaged record, since the refusal is expected from
  // fnLoadIndices.
  const HWND client = testing::OpenTestSlot(0, "TNY");
  ASSERT_NE(client, NULLHANDLE);
  // Taken after the slot is open, so its own blocks and files belong to the baseline and only what
  // fnLoadIndices keeps would show.
  const size_t blocks = pm::LiveAllocations();
  const size_t open = pm::OpenFileCount();
  if (expected.empty()) {
    EXPECT_EQ(fnLoadIndices(client), 0);
    EXPECT_TRUE(LogMessages().empty());
    EXPECT_EQ(fnLoadChapter(client, 5), 0);
    return;
  }
  EXPECT_EQ(fnLoadIndices(client), 1);
  EXPECT_EQ(LogMessages(), std::vector<std::string>{expected});
  EXPECT_TRUE(services_->beeps.empty());
  // Released: nothing of the damaged set stays to be read through.
  const TRANSWIN& wn = qv::Slots().Wn[0];
  EXPECT_EQ(wn.hfConcIndex | wn.hfConcordance | wn.hfBibleIndex | wn.hfBible, 0u);
  EXPECT_EQ(wn.pBibleIndex, nullptr);
  EXPECT_EQ(wn.pConcIndex, nullptr);
  EXPECT_EQ(wn.usNumBibleIndex, 0);
  EXPECT_EQ(wn.usNumConcIndex, 0);
  EXPECT_EQ(wn.ulBibleBytes, 0u);
  EXPECT_EQ(pm::LiveAllocations(), blocks);
  EXPECT_EQ(pm::OpenFileCount(), open);
  // With the index gone, a chapter read must fail and leave its entry vacant instead of following
  // what was loaded before.
  EXPECT_EQ(fnLoadChapter(client, 5), 1);
  EXPECT_EQ(qv::Slots().Wn[0].aChapters[0].usFlag, CHAPTER_VACANT);
}

INSTANTIATE_TEST_SUITE_P(EachFaultClass, DamagedFileSetTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           // googletest takes only letters, digits and underscores here, and names
                           // must still be unique after the replacement. The cast keeps isalnum
                           // defined for negative char values.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

// Chapter lookups on a set that passed the checks and was damaged afterwards
// in memory still stay inside the index and the text.
TEST_F(DamageFixture, ChapterReaderChecksWhatItFollows) {
  Write(TinyFiles());
  const HWND client = testing::OpenTestSlot(0, "TNY");
  ASSERT_EQ(fnLoadIndices(client), 0);
  CHAPTER info{};
  // One offset is both the end of chapter index 1 and the start of index 2, so a single change
  // puts both outside the text.
  qv::Slots().Wn[0].pBibleIndex[qv::Slots().Tr[0].Ch[2].usFirstVerse] =
      qv::Slots().Wn[0].ulBibleBytes + 100;
  EXPECT_EQ(fnGetChapterDiskInfo(client, 1, &info), 1);
  EXPECT_EQ(fnGetChapterDiskInfo(client, 2, &info), 1);
  // 65520 is far beyond the 13 entries of the verse index, so the lookup must stop before using it
  // as a subscript.
  qv::Slots().Tr[0].Ch[4].usFirstVerse = 0xFFF0;
  EXPECT_EQ(fnGetChapterDiskInfo(client, 4, &info), 1);
  EXPECT_EQ(fnLoadChapter(client, 4), 1);
  // Index 0 ends where index 1 starts, an offset still intact, so one bad entry does not block the
  // other chapters.
  EXPECT_EQ(fnGetChapterDiskInfo(client, 0, &info), 0);
  // fnLoadChapter meets the same check as fnGetChapterDiskInfo, so the message for index 4 appears
  // twice, while the good lookup of index 0 adds none.
  EXPECT_EQ(LogMessages(),
            (std::vector<std::string>{"Chapter index 1 lies outside TNY.DAT",
                                      "Chapter index 2 lies outside TNY.DAT",
                                      "Chapter index 4: verse 65520 has no entry in TNY.INX",
                                      "Chapter index 4: verse 65520 has no entry in TNY.INX"}));
}

}  // namespace
}  // namespace qv
