// A whole Bible through USFM: the King James Version read from its module,
// written as a folder of USFM files with markers of every common class
// (builder/tests/usfm_writer.h), reads back verse for verse as the module's
// text. Skipped when the module is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "builder/source.h"
#include "builder/tests/usfm_writer.h"
#include "builder/usfm_file.h"

namespace qv::build {
namespace {

TEST(UsfmBibleTest, AWholeBibleWrittenAsUsfmReadsBackVerseForVerse) {
  SourceBible direct;
  if (!ReadSwordModule("engKJV2006eb", &direct).ok()) GTEST_SKIP() << "engKJV2006eb not installed";
  const std::string dir = ::testing::TempDir() + "qv_usfm_bible_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const Status written = testing::WriteUsfmBible(direct, dir);
  SourceBible from_usfm;
  const Status read = written.ok() ? ReadUsfm(dir, &from_usfm) : written;
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(read.ok()) << read.message();
  EXPECT_TRUE(from_usfm.repairs.empty());

  ASSERT_EQ(from_usfm.verses.size(), direct.verses.size());
  size_t differing = 0;
  for (size_t i = 0; i < direct.verses.size(); ++i) {
    const SourceVerse& a = direct.verses[i];
    const SourceVerse& b = from_usfm.verses[i];
    if (a.book == b.book && a.chapter == b.chapter && a.verse == b.verse && a.text == b.text &&
        a.dropped_text == b.dropped_text) {
      continue;
    }
    if (++differing <= 3) {
      ADD_FAILURE() << "module: " << VerseReference(a.book, a.chapter, a.verse) << " ["
                    << a.dropped_text << "] " << a.text
                    << "\nUSFM:   " << VerseReference(b.book, b.chapter, b.verse) << " ["
                    << b.dropped_text << "] " << b.text;
    }
  }
  EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace qv::build
