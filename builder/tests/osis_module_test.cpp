// The same Bible from two sources: the OSIS that libsword's mod2osis writes
// for the installed King James and World English Bible modules, made at
// test time, read as an OSIS file, gives every verse the same text (and the
// same count of dropped text) as the module read directly; the rest of a
// build sees only these verses.
// Skipped when mod2osis (libsword-utils) or the module is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "builder/osis_file.h"
#include "builder/source.h"

namespace qv::build {
namespace {

bool HaveMod2Osis() {
  return std::system("command -v mod2osis >/dev/null 2>&1") == 0;
}

std::string Describe(const SourceVerse& v) {
  return VerseReference(v.book, v.chapter, v.verse) + " [" + std::to_string(v.dropped_text) + "] " +
         v.text;
}

void ExpectSameBible(const std::string& module) {
  if (!HaveMod2Osis()) GTEST_SKIP() << "mod2osis (libsword-utils) not installed";
  SourceBible direct;
  if (!ReadSwordModule(module, &direct).ok()) GTEST_SKIP() << module << " not installed";

  const std::string osis =
      ::testing::TempDir() + "qv_" + module + "_" + std::to_string(::getpid()) + ".osis.xml";
  const std::string command = "mod2osis " + module + " >" + osis + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  SourceBible from_osis;
  const Status read = ReadOsisFile(osis, &from_osis);
  std::filesystem::remove(osis);
  ASSERT_TRUE(read.ok()) << read.message();

  ASSERT_EQ(from_osis.verses.size(), direct.verses.size());
  size_t differing = 0;
  for (size_t i = 0; i < direct.verses.size(); ++i) {
    const std::string a = Describe(direct.verses[i]);
    const std::string b = Describe(from_osis.verses[i]);
    if (a == b) continue;
    if (++differing <= 3) ADD_FAILURE() << "module: " << a << "\nOSIS:   " << b;
  }
  EXPECT_EQ(differing, 0u);

  // The markup's faults are the module's own: the same repairs, as often.
  for (const RepairTally& t : direct.repairs.tallies()) {
    SCOPED_TRACE(t.what);
    const auto& found = from_osis.repairs.tallies();
    const auto it = std::find_if(found.begin(), found.end(),
                                 [&t](const RepairTally& o) { return o.what == t.what; });
    ASSERT_NE(it, found.end());
    EXPECT_EQ(it->places, t.places);
  }
}

TEST(OsisFromModuleTest, KingJamesVersionGivesTheModulesText) {
  ExpectSameBible("engKJV2006eb");
}

TEST(OsisFromModuleTest, WorldEnglishBibleGivesTheModulesText) {
  ExpectSameBible("engWEB2015eb");
}

}  // namespace
}  // namespace qv::build
