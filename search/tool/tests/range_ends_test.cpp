// The To field of a search range holding a book's name alone, on the KJV
// and the World English Bible as a user builds them from the installed
// SWORD modules: the range covers the whole book and the field is rewritten
// to the book's last verse, a verse that exists (the last chapter's verse
// count as the builder counted the verses, and the reference resolves back
// to that verse). Skipped when a module is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "textstore/core.h"
#include "textstore/notice.h"
#include "textstore/testing/fixture.h"
#include "textstore/translation.h"

namespace qv {
namespace {

struct Module {
  const char* name;
  const char* abbreviation;
};

class RangeEndsTest : public ::testing::TestWithParam<Module> {
 protected:
  void SetUp() override {
#if !QV_HAVE_SWORD
    GTEST_SKIP() << "built without SWORD support";
#else
    const Module& m = GetParam();
    if (!std::filesystem::exists(std::string("/usr/share/sword/mods.d/") + m.name + ".conf")) {
      GTEST_SKIP() << m.name << " is not installed";
    }
    const std::string command = std::string(QV_QUORVELA_BUILD) + " --sword " + m.name +
                                " --abbrev " + m.abbreviation + " --out " + dir_.path() +
                                " >/dev/null 2>&1";
    const int rc = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << command;
    const Status opened = Translation::Open(dir_.path(), m.abbreviation,
                                            Translation::Contents::kSearch, notices_, &bible_);
    ASSERT_TRUE(opened.ok()) << opened.message();
#endif
  }

  testing::TempDir dir_;
  NoticeList notices_;
  std::unique_ptr<Translation> bible_;
};

TEST_P(RangeEndsTest, ABookAloneAsToEndsAtItsLastVerseAndNamesIt) {
  const TRANSLATION& tr = bible_->record();
  ASSERT_GT(tr.sNumBooks, 0);
  for (int b = 1; b <= tr.sNumBooks; ++b) {
    const std::string name(tr.Bk[b - 1].szShortName,
                           strnlen(tr.Bk[b - 1].szShortName, sizeof tr.Bk[b - 1].szShortName));
    SCOPED_TRACE(name);
    // The book's last chapter and its first verse in the chapter table.
    int last = -1;
    for (int c = 0; c < tr.sNumChapters; ++c) {
      if (tr.Ch[c].bBook == b) last = c;
    }
    ASSERT_GE(last, 0);
    const CHAPTER_TABLE& chapter = tr.Ch[last];
    const USHORT last_verse = static_cast<USHORT>(chapter.usFirstVerse + chapter.usNumVerses - 1);
    CHAR expected[64];
    std::snprintf(expected, sizeof expected, "%s %d:%d ", name.c_str(), chapter.bChapter,
                  chapter.usNumVerses);

    // The To field's work, as ValidateRefField does it on the field's text.
    const RangeEnd end = ValidateRange(tr, tr, name, /*to_field=*/true);
    EXPECT_EQ(end.status, 0);
    ASSERT_TRUE(end.rewrite);
    EXPECT_EQ(end.text, expected);
    EXPECT_GE(end.limit, last_verse) << "the range covers the whole book";
    // What the field shows is that verse, as the dialog reads it back on OK.
    EXPECT_EQ(ConvertRef(tr, end.text), last_verse);
  }
}

INSTANTIATE_TEST_SUITE_P(Installed, RangeEndsTest,
                         ::testing::Values(Module{"engKJV2006eb", "KJV"},
                                           Module{"engWEB2015eb", "WEB"}),
                         [](const auto& info) { return std::string(info.param.abbreviation); });

}  // namespace
}  // namespace qv
