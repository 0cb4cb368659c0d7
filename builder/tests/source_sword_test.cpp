// The SWORD reader: small modules written into a scratch library for the
// iteration rules and refusals, and the installed King James and World
// English Bible modules for the real markup (skipped when not installed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "builder/books.h"
#include "builder/source.h"
#include "builder/tests/sword_fixture.h"

#ifdef QV_HAVE_SWORD
#include <rawtext.h>
#include <versekey.h>
#include <zipcomprs.h>
#include <ztext4.h>
#endif

namespace qv::build {
namespace {

#ifdef QV_HAVE_SWORD

using testing::FixtureEntry;
using testing::ScratchLibrary;

// Turns each verse into one line such as "Gen 1:1 In the beginning", so that a single comparison
// covers the order, the numbering and the text, and a failure prints them readably. The count of
// dropped text is left out; the tests that need it read it from the verse.
std::vector<std::string> Describe(const SourceBible& bible) {
  std::vector<std::string> out;
  for (const SourceVerse& v : bible.verses) {
    out.push_back(v.book + " " + std::to_string(v.chapter) + ":" + std::to_string(v.verse) + " " +
                  v.text);
  }
  return out;
}

// Ten entries go in and five verses come out. The introductions at 0.0 and 1.0, the link from 1:3
// to 1:2, the entry with only a note and the blank one all fall away, and the verse after them
// keeps its number 6 instead of moving up. In 1:2 the removed note leaves a blank, so "Second" and
// "verse" do not run together.
TEST(ReadSwordModuleTest, ReadsVersesInOrderWithoutIntrosLinksOrEmptyEntries) {
  const ScratchLibrary library("order",
                               "SourceType=OSIS\nEncoding=UTF-8\nDescription=Quorvela Test Bible\n"
                               "Abbreviation=QVT\n",
                               {
                                   {"Gen.0.0", "A book introduction"},
                                   {"Gen.1.0", "<title>A chapter heading</title> and intro text"},
                                   {"Gen.1.1", "In the <w lemma=\"strong:H7225\">beginning</w>"},
                                   {"Gen.1.2", "Second<note>n</note><w>verse</w>"},
                                   {"Gen.1.3", "", "Gen.1.2"},
                                   {"Gen.1.4", "<note placement=\"foot\">Only a note</note>"},
                                   {"Gen.1.5", " \n "},
                                   {"Gen.1.6", "After the gap"},
                                   {"Matt.1.1", "The book"},
                                   {"Rev.22.21", "Amen."},
                               });
  SourceBible bible;
  // The third argument makes the reader look in the scratch library, so the result does not depend
  // on what is installed on the machine.
  const Status s = ReadSwordModule("QvTest", &bible, library.path());
  ASSERT_TRUE(s.ok()) << s.message();
  // The name comes from the Description entry and the abbreviation from the Abbreviation entry;
  // the next test has neither.
  EXPECT_EQ(bible.name, "Quorvela Test Bible");
  EXPECT_EQ(bible.abbrev, "QVT");
  EXPECT_EQ(Describe(bible), (std::vector<std::string>{
                                 "Gen 1:1 In the beginning",
                                 "Gen 1:2 Second verse",
                                 "Gen 1:6 After the gap",
                                 "Matt 1:1 The book",
                                 "Rev 22:21 Amen.",
                             }));
}

TEST(ReadSwordModuleTest, NamesDefaultToTheModuleAndLatin1BecomesUtf8) {
  // No Encoding entry: libsword's default, Latin-1.
  const ScratchLibrary library("latin1", "SourceType=OSIS\n",
                               {{"John.1.1", "caf\xE9 na\xEFve &amp; co"}});
  SourceBible bible;
  const Status s = ReadSwordModule("QvTest", &bible, library.path());
  ASSERT_TRUE(s.ok()) << s.message();
  // With no Description and no Abbreviation in the configuration, the module's own name serves for
  // both.
  EXPECT_EQ(bible.name, "QvTest");
  EXPECT_EQ(bible.abbrev, "QvTest");
  // Each Latin-1 byte above 0x7F becomes two bytes in UTF-8: E9 turns into C3 A9 and EF into C3
  // AF. The entity &amp; is resolved to a plain ampersand as well.
  EXPECT_EQ(Describe(bible), std::vector<std::string>{"John 1:1 caf\xC3\xA9 na\xC3\xAFve & co"});
}

TEST(ReadSwordModuleTest, RefusesWhatItCannotRead) {
  struct Case {
    const char* name;
    std::string conf_lines;
    std::vector<FixtureEntry> entries;
    const char* module;
    StatusCode code;
    std::string message;  // after "SWORD module \"<module>\": "
  };
  // The first three modules are refused for what their configuration says, although each has a
  // verse to read. The last one is configured properly but has only a note and a heading, and that
  // is an error too, not an empty Bible.
  const Case cases[] = {
      {"other markup",
       "SourceType=GBF\nEncoding=UTF-8\n",
       {{"Gen.1.1", "x"}},
       "QvTest",
       StatusCode::kBadValue,
       "uses a markup other than OSIS or plain text (SourceType GBF)"},
      {"other encoding",
       "SourceType=OSIS\nEncoding=UTF-16\n",
       {{"Gen.1.1", "x"}},
       "QvTest",
       StatusCode::kBadValue,
       "uses an encoding other than UTF-8 or Latin-1 (Encoding UTF-16)"},
      {"locked",
       "SourceType=OSIS\nEncoding=UTF-8\nCipherKey=\n",
       {{"Gen.1.1", "x"}},
       "QvTest",
       StatusCode::kBadValue,
       "is locked (no CipherKey configured)"},
      {"nothing but notes",
       "SourceType=OSIS\nEncoding=UTF-8\n",
       {{"Gen.1.1", "<note>n</note>"}, {"Gen.1.0", "heading"}},
       "QvTest",
       StatusCode::kBadValue,
       "has no verse text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchLibrary library("refuse", c.conf_lines, c.entries);
    SourceBible bible;
    // A marker to show that a refused module leaves the caller's object as it was, so that no
    // half-read Bible is left behind.
    bible.name = "untouched";
    const Status s = ReadSwordModule(c.module, &bible, library.path());
    EXPECT_EQ(s.code(), c.code);
    EXPECT_EQ(s.message(), "SWORD module \"" + std::string(c.module) + "\": " + c.message);
    EXPECT_EQ(bible.name, "untouched");
  }
}

// Plain words of pseudo-random letters, single spaces between them, exactly
// `bytes` long: text that markup cleaning leaves as it is and that does not
// compress so well that libsword's decompression buffer overflows.
std::string PlainWords(size_t bytes) {
  std::string text;
  // A fixed start makes the text the same on each run. The multiplication below overflows by
  // design, and unsigned arithmetic wraps around without undefined behaviour.
  unsigned x = 1;
  while (text.size() < bytes) {
    x = x * 1103515245u + 12345u;
    // A blank may follow only a letter, so the text neither starts with one nor has two in a row;
    // otherwise the cleaning of the text would shorten it. The upper bits of x are used because
    // the low bits of such a generator repeat after a few steps.
    const bool space = !text.empty() && text.back() != ' ' && (x >> 16) % 6 == 0;
    // Each pass adds exactly one character, which makes the length exact. The last one must be a
    // letter, as a blank at the end would be trimmed: for 5 bytes with 4 written, 4 + 1 < 5 is
    // false and a letter is taken.
    text += space && text.size() + 1 < bytes ? ' ' : static_cast<char>('a' + (x >> 8) % 26);
  }
  return text;
}

// A verse beyond the builder's limit is refused by its reference. A raw
// text module holds at most 64 KB an entry, so this one is compressed with
// 32-bit entry sizes, as large modules are.
TEST(ReadSwordModuleTest, RefusesAVerseBeyondTheLimitByItsReference) {
  // The process number keeps test runs going on at the same time apart, and the removal below
  // clears what an earlier process with the same number may have left.
  const std::string root = ::testing::TempDir() + "qv_sword_long_" + std::to_string(::getpid());
  std::filesystem::remove_all(root);
  const std::string data = root + "/modules/texts/ztext4/qvlong/";
  std::filesystem::create_directories(root + "/mods.d");
  std::filesystem::create_directories(data);
  // The stream is a temporary, closed at the end of the statement, so the configuration is
  // complete on disk before anything reads it. Its block type and versification must match those
  // given to createModule below.
  std::ofstream(root + "/mods.d/qvlong.conf")
      << "[QvLong]\nDataPath=./modules/texts/ztext4/qvlong/\nModDrv=zText4\nCompressType=ZIP\n"
         "BlockType=BOOK\nVersification=KJV\nSourceType=OSIS\nEncoding=UTF-8\n";
  ASSERT_EQ(sword::zText4::createModule(data.c_str(), BOOKBLOCKS, "KJV"), 0);
  {
    // The inner block ends the module's life before the reader opens it. libsword keeps the
    // current compressed block in memory and writes it out when the module is destroyed, so
    // without the block the last entry could be missing. The module also deletes the compressor it
    // is given.
    sword::zText4 module(data.c_str(), nullptr, nullptr, BOOKBLOCKS, new sword::ZipCompress());
    sword::VerseKey key;
    // One byte over the limit is the smallest text that must be refused. The ordinary verse before
    // it shows that the message names the verse at fault and not simply the first one.
    for (const auto& [ref, text] : std::vector<std::pair<const char*, std::string>>{
             {"Gen.1.1", "In the beginning"}, {"Ps.119.1", PlainWords(kMaxVerseTextBytes + 1)}}) {
      key.setText(ref);
      module.setKey(key);
      module.setEntry(text.c_str(), static_cast<long>(text.size()));
    }
  }
  SourceBible bible;
  const Status s = ReadSwordModule("QvLong", &bible, root);
  // The scratch files go before the results are checked; the status already holds its code and
  // message, so it no longer needs them.
  std::filesystem::remove_all(root);
  EXPECT_EQ(s.code(), StatusCode::kTooLarge);
  EXPECT_EQ(s.message(), "SWORD module \"QvLong\": Ps.119.1: the verse text has " +
                             std::to_string(kMaxVerseTextBytes + 1) +
                             " bytes; a verse may have at most " +
                             std::to_string(kMaxVerseTextBytes));
}

TEST(ReadSwordModuleTest, NamesAModuleThatIsNotInstalled) {
  const ScratchLibrary library("missing", "SourceType=OSIS\n", {{"Gen.1.1", "x"}});
  SourceBible bible;
  // Given a library, the message says where the module was looked for; without one, as below, it
  // names no place.
  const Status in_library = ReadSwordModule("NoSuchModule", &bible, library.path());
  EXPECT_EQ(in_library.code(), StatusCode::kNotFound);
  EXPECT_EQ(in_library.message(),
            "SWORD module \"NoSuchModule\": is not installed in " + library.path());
  const Status anywhere = ReadSwordModule("NoSuchModule", &bible);
  EXPECT_EQ(anywhere.message(), "SWORD module \"NoSuchModule\": is not installed");
}

// The installed modules are read once per suite; a missing one skips.
class InstalledModuleTest : public ::testing::Test {
 protected:
  // The caller owns the cache, the status and the flag, so each module has its own set. The status
  // is kept too, so a module that failed to load is not tried again for each test, and its message
  // can still explain the skip. Null stands for a failed read.
  static const SourceBible* Load(const char* module, SourceBible* cache, Status* status,
                                 bool* loaded) {
    if (!*loaded) {
      *status = ReadSwordModule(module, cache);
      *loaded = true;
    }
    return status->ok() ? cache : nullptr;
  }
  // The pointer leads into the Bible's own list and is valid as long as that list is unchanged.
  // Null means that there is no such verse, which some tests expect.
  static const SourceVerse* Find(const SourceBible& bible, std::string_view book, int chapter,
                                 int verse) {
    for (const SourceVerse& v : bible.verses) {
      if (v.book == book && v.chapter == chapter && v.verse == verse) return &v;
    }
    return nullptr;
  }
  // A missing verse gives a text that can be compared and printed, so a check fails with a
  // readable message instead of following a null pointer.
  static std::string Text(const SourceBible& bible, std::string_view book, int chapter, int verse) {
    const SourceVerse* v = Find(bible, book, chapter, verse);
    return v != nullptr ? v->text : "(absent)";
  }
  // What every reader promises: book order contiguous, verses ascending,
  // normalised text, no markup left behind.
  static void ExpectWellFormed(const SourceBible& bible) {
    // The books in order of first appearance. A book that returns after another one is already in
    // the list, so Gen, Exod, Gen would fail at its third step.
    std::vector<std::string> books;
    for (size_t i = 0; i < bible.verses.size(); ++i) {
      const SourceVerse& v = bible.verses[i];
      SCOPED_TRACE(v.book + " " + std::to_string(v.chapter) + ":" + std::to_string(v.verse));
      ASSERT_NE(FindBook(v.book), nullptr);
      if (books.empty() || books.back() != v.book) {
        ASSERT_EQ(std::find(books.begin(), books.end(), v.book), books.end());
        books.push_back(v.book);
      } else {
        // This branch is reached only once books has an entry, so i is at least 1 and there is a
        // verse before it, of the same book. The comparison is strict: a repeated verse fails,
        // while a gap in the numbers is allowed.
        const SourceVerse& p = bible.verses[i - 1];
        ASSERT_TRUE(v.chapter > p.chapter || (v.chapter == p.chapter && v.verse > p.verse));
      }
      ASSERT_FALSE(v.text.empty());
      // Normalising again must change nothing, which rules out text that still has spacing for
      // NormalizeSpace to tidy.
      ASSERT_EQ(v.text, NormalizeSpace(v.text));
      // A lone ampersand is not in the list, since it can be part of the text; only the beginnings
      // of entities that should have been resolved are.
      for (const char* residue : {"<", ">", "\\", "&amp;", "&lt;", "&#"}) {
        ASSERT_EQ(v.text.find(residue), std::string::npos) << residue << " in " << v.text;
      }
    }
  }
};

class KjvTest : public InstalledModuleTest {
 protected:
  void SetUp() override {
    // Static locals outlive the fixture, which googletest creates anew for each test, so the large
    // module is read once and shared by all tests of this class. They stand here and not in Load,
    // because WebTest needs a set of its own.
    static SourceBible cache;
    static Status status;
    static bool loaded = false;
    kjv_ = Load("engKJV2006eb", &cache, &status, &loaded);
    // A skip in SetUp also keeps the test body from running, so the tests can use kjv_ without
    // checking it for null.
    if (kjv_ == nullptr) GTEST_SKIP() << status.message();
  }
  const SourceBible* kjv_ = nullptr;
};

TEST_F(KjvTest, HasTheWholeProtocanon) {
  std::set<std::string> books;
  // The book belongs to the key because chapter numbers repeat: without it, chapter 1 of all books
  // would count once.
  std::set<std::pair<std::string, int>> chapters;
  for (const SourceVerse& v : kjv_->verses) {
    books.insert(v.book);
    chapters.insert({v.book, v.chapter});
  }
  EXPECT_EQ(books.size(), 66u);
  EXPECT_EQ(chapters.size(), 1189u);
  EXPECT_EQ(kjv_->verses.size(), 31102u);
  EXPECT_EQ(kjv_->name, "King James Version");
  EXPECT_EQ(kjv_->abbrev, "KJV");
  ExpectWellFormed(*kjv_);
}

TEST_F(KjvTest, VerseTextIsClean) {
  EXPECT_EQ(Text(*kjv_, "Gen", 1, 1), "In the beginning God created the heaven and the earth.");
  EXPECT_EQ(Text(*kjv_, "John", 11, 35), "Jesus wept.");
  // The raw entry has "\nd <w>JEHOVAH</w></divineName>".
  EXPECT_EQ(Text(*kjv_, "Exod", 6, 3),
            "And I appeared unto Abraham, unto Isaac, and unto Jacob, by the name of God "
            "Almighty, but by my name JEHOVAH was I not known to them.");
  // Acrostic heading "BETH." and the footnote of Ps 119:1 are not verse text.
  EXPECT_EQ(Text(*kjv_, "Ps", 119, 9),
            "Wherewithal shall a young man cleanse his way? by taking heed thereto according to "
            "thy word.");
  EXPECT_EQ(Text(*kjv_, "Ps", 119, 1),
            "Blessed are the undefiled in the way, who walk in the law of the LORD.");
  // Canonical Psalm titles are dropped from the verse and counted with it.
  size_t with_title = 0;
  // Adds one for each verse that lost something, however many pieces it lost; the pieces
  // themselves are not summed.
  for (const SourceVerse& v : kjv_->verses) with_title += v.dropped_text > 0;
  EXPECT_EQ(with_title, 116u);
  // The next line follows the pointer, so a missing verse has to end the test here. The title
  // stands before the first verse and is counted with it, which leaves 3:2 at 0.
  ASSERT_NE(Find(*kjv_, "Ps", 3, 1), nullptr);
  EXPECT_EQ(Find(*kjv_, "Ps", 3, 1)->dropped_text, 1);
  EXPECT_EQ(Find(*kjv_, "Ps", 3, 2)->dropped_text, 0);
  // A word split across a word element: "<w>shall more be give</w>n."
  EXPECT_NE(Text(*kjv_, "Mark", 4, 24).find("shall more be given."), std::string::npos);
}

class WebTest : public InstalledModuleTest {
 protected:
  void SetUp() override {
    static SourceBible cache;
    static Status status;
    static bool loaded = false;
    web_ = Load("engWEB2015eb", &cache, &status, &loaded);
    if (web_ == nullptr) GTEST_SKIP() << status.message();
  }
  const SourceBible* web_ = nullptr;
};

TEST_F(WebTest, WordsAroundANoteStaySeparate) {
  // Raw: <w>God</w><note ...>...</note><w>created</w>
  EXPECT_EQ(Text(*web_, "Gen", 1, 1), "In the beginning, God created the heavens and the earth.");
  EXPECT_EQ(Text(*web_, "Matt", 1, 1),
            "The book of the genealogy of Jesus Christ, the son of David, the son of Abraham.");
}

TEST_F(WebTest, KeepsOnlyVerseText) {
  EXPECT_EQ(web_->abbrev, "WEB");
  // The glossary that follows the end of Revelation in the same entry.
  EXPECT_EQ(Text(*web_, "Rev", 22, 21),
            "The grace of the Lord Jesus Christ be with all the saints. Amen.");
  // Speaker labels of the Song of Songs.
  EXPECT_EQ(Text(*web_, "Song", 1, 2),
            "Let him kiss me with the kisses of his mouth; for your love is better than wine.");
  // Dropped, but counted: the glossary and the speaker labels.
  EXPECT_EQ(Find(*web_, "Rev", 22, 21)->dropped_text, 1);
  // Counted by label and not by verse: 1:2 loses one speaker label, 1:4 loses two.
  EXPECT_EQ(Find(*web_, "Song", 1, 2)->dropped_text, 1);
  EXPECT_EQ(Find(*web_, "Song", 1, 4)->dropped_text, 2);
  // 4 Macc 8:29 is linked to 8:28: the text belongs to the first only.
  EXPECT_NE(Text(*web_, "4Macc", 8, 28), "(absent)");
  EXPECT_EQ(Find(*web_, "4Macc", 8, 29), nullptr);
  // Sir 11:16 holds only a note saying the verse is missing.
  EXPECT_EQ(Find(*web_, "Sir", 11, 16), nullptr);
  // A search backwards from position 0 can match only at the very start, so this asks whether the
  // verse begins with these words; "(absent)" would give npos and fail.
  EXPECT_EQ(Text(*web_, "Tob", 1, 1).rfind("The book of the words of Tobit,", 0), 0u);
  ExpectWellFormed(*web_);
}

#else  // !QV_HAVE_SWORD

// The only test of this file in a build without libsword. The function exists there too and gives
// the same code as for a module that is not installed, so only the message tells a user that the
// program, not the module, is what lacks support.
TEST(ReadSwordModuleTest, SaysTheBuildHasNoSwordSupport) {
  SourceBible bible;
  const Status s = ReadSwordModule("engKJV2006eb", &bible);
  EXPECT_EQ(s.code(), StatusCode::kNotFound);
  EXPECT_EQ(s.message(),
            "SWORD module \"engKJV2006eb\": this quorvela-build was built without SWORD support");
}

#endif

}  // namespace
}  // namespace qv::build
