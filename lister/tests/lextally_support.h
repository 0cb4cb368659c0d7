// Shared pieces of the LEXTALLY tests: index entries built through the codec,
// file and listing readers, and a fixture that runs the tool in a fresh
// directory with recorded tones and checks that it leaves no file open.
#pragma once

#include "lister/lextally.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/pm_dos.h"
#include "platform/core/pm_testing.h"
#include "textstore/codec.h"
#include "textstore/encoder.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::lextally_test {

using ByteVec = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

inline constexpr char kUsage[] = "\nLEXTALLY conc_filename conc_index_filename\n";

inline ByteVec Entry(const COMPACT_WORD& word, USHORT occurrences, LONG offset) {
  CONCORD_INDEX e{};
  e.wWord = word;
  e.usNumOcc = occurrences;
  e.lOffset = offset;
  ByteVec out;
  EncodeConcordIndex(e, &out);
  return out;
}

inline ByteVec WordEntry(std::string_view letters, USHORT occurrences, LONG offset) {
  COMPACT_WORD w{};
  EXPECT_TRUE(EncodeCompactWord(letters, &w)) << letters;
  return Entry(w, occurrences, offset);
}

// A packed word from raw letter codes, for codes no spelling produces.
inline ByteVec CodeEntry(std::initializer_list<int> codes, USHORT occurrences, LONG offset) {
  COMPACT_WORD w{};
  int i = 1;
  for (int code : codes) SetCompactWordLetter(&w, i++, code);
  return Entry(w, occurrences, offset);
}

inline void Append(ByteVec* to, const ByteVec& bytes) {
  to->insert(to->end(), bytes.begin(), bytes.end());
}

inline std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class LextallyTest : public ::testing::Test {
 protected:
  void SetUp() override { pm::ClearFaults(); }
  void TearDown() override {
    pm::ClearFaults();
    EXPECT_EQ(pm::OpenFileCount(), 0u) << "the tool left a file open";
  }

  // Runs the tool with the given arguments after the program name.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "lextally");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return LextallyMain(static_cast<int>(args.size()), argv.data());
  }

  // Runs with the standard names and returns what went to standard output.
  std::string RunStandard(int* status) {
    ::testing::internal::CaptureStdout();
    *status = Run({"CONC.DAT", "CONC.INX"});
    return ::testing::internal::GetCapturedStdout();
  }

  void WriteIndex(const ByteVec& index) {
    testing::WriteFile(dir_.File("CONC.INX"), index);
    testing::WriteFile(dir_.File("CONC.DAT"), {});
  }

  std::string Listing() const { return Slurp(dir_.File("LEXTALLY.LOG")); }

  testing::TempDir dir_;
  pm::RecordingServices services_;
};

}  // namespace qv::lextally_test
