// A SWORD library of one small module written at test time, for the tests
// of the SWORD reader and of the module list. Only with libsword.
#pragma once

#ifdef QV_HAVE_SWORD

#include <gtest/gtest.h>
#include <rawtext.h>
#include <unistd.h>
#include <versekey.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv::build::testing {

struct FixtureEntry {
  const char* ref;           // OSIS reference; chapter or verse 0 is an introduction
  std::string text;          // raw entry
  const char* link_to = "";  // when set, the entry shares this verse's text instead
};

// A one-module library (module "QvTest", RawText driver, KJV
// versification) in a directory of its own, removed again on destruction.
// The directory carries the process id: ctest may run tests in parallel.
class ScratchLibrary {
 public:
  ScratchLibrary(const std::string& tag, const std::string& conf_lines,
                 const std::vector<FixtureEntry>& entries)
      : root_(::testing::TempDir() + "qv_sword_" + tag + "_" + std::to_string(::getpid())) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ + "/mods.d");
    const std::string data = root_ + "/modules/texts/rawtext/qvtest/";
    std::filesystem::create_directories(data);
    std::ofstream(root_ + "/mods.d/qvtest.conf")
        << "[QvTest]\nDataPath=./modules/texts/rawtext/qvtest/\nModDrv=RawText\n"
           "Versification=KJV\n"
        << conf_lines;
    EXPECT_EQ(sword::RawText::createModule(data.c_str(), "KJV"), 0);
    sword::RawText module(data.c_str());
    sword::VerseKey key;
    key.setIntros(true);
    for (const FixtureEntry& e : entries) {
      key.setText(e.ref);
      module.setKey(key);
      if (*e.link_to != '\0') {
        sword::VerseKey target;
        target.setText(e.link_to);
        module.linkEntry(&target);
      } else {
        module.setEntry(e.text.c_str(), static_cast<long>(e.text.size()));
      }
    }
  }
  ~ScratchLibrary() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchLibrary(const ScratchLibrary&) = delete;
  ScratchLibrary& operator=(const ScratchLibrary&) = delete;

  const std::string& path() const { return root_; }

 private:
  std::string root_;
};

}  // namespace qv::build::testing

#endif  // QV_HAVE_SWORD
