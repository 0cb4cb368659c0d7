// A small tab-separated Bible and helpers to build it into a directory, for
// the builder's tests. Each test gets a fresh TempDir as its current
// directory and a reset reader state (slot arrays, platform, faults).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "builder/common_words.h"
#include "builder/compile.h"
#include "builder/source.h"
#include "textstore/testing/fixture.h"

namespace qv::build::testing {

// Verses 1..8 of the files, in this order.
inline constexpr const char* kFixtureTsv =
    "# book\tchapter\tverse\ttext\n"
    "Gen\t1\t1\tIn the beginning God created the heaven and the earth.\n"
    "Gen\t1\t2\tAnd God said, \xE2\x80\x9CLet there be light,\xE2\x80\x9D and there was light.\n"
    "Gen\t1\t3\tThe LORD\xE2\x80\x99s word (as it is written) came\xE2\x80\x94"
    "and it was so... "
    "Amen!\n"
    "Gen\t1\t4\tAnd Casluhim, (out of whom came Philistim,) and Caphtorim.\n"
    "Gen\t2\t1\tMaher-shalal-hash-baz and Mahershalalhashbaz went.\n"
    "Exod\t1\t1\tzebra don't donz dont doe\n"
    "Matt\t1\t1\tJesus wept.\n"
    "Rev\t22\t21\tThe grace of our Lord Jesus Christ be with you all. Amen.\n";

class BuilderTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<qv::testing::FreshSlotState> state_;
  void SetUp() override { state_.emplace(); }
  void TearDown() override { state_.reset(); }

  static void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  static CompiledTranslation Compile(const std::string& tsv,
                                     const std::string& abbreviation = "TST") {
    SourceBible source;
    const Status read = ReadTsvFromString(tsv, "fixture.tsv", &source);
    EXPECT_TRUE(read.ok()) << read.message();
    BuildOptions options{"Test Bible", abbreviation, DefaultCommonWords()};
    CompiledTranslation c;
    const Status s = CompileTranslation(source, options, &c);
    EXPECT_TRUE(s.ok()) << s.message();
    return c;
  }

  // Names of the files in dir whose names end with suffix.
  static std::vector<std::string> FilesEndingWith(const std::string& dir,
                                                  const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name.size() >= suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        out.push_back(name);
      }
    }
    return out;
  }

  qv::testing::TempDir dir_;
};

}  // namespace qv::build::testing
