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

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "search/tool/search_slot.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

constexpr USHORT kToFieldId = 1606;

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
    testing::ResetReaderState();
    services_ = std::make_unique<pm::RecordingServices>();
    const Status opened = SearchSlot::Open(dir_.path(), m.abbreviation, &slot_);
    ASSERT_TRUE(opened.ok()) << opened.message();
#endif
  }
  void TearDown() override {
    slot_.reset();
    services_.reset();
    testing::ResetReaderState();
  }

  static std::string TextOf(HWND hwnd) {
    CHAR text[128] = {};
    WinQueryWindowText(hwnd, sizeof text, text);
    return text;
  }

  testing::TempDir dir_;
  std::unique_ptr<pm::RecordingServices> services_;
  std::unique_ptr<SearchSlot> slot_;
};

TEST_P(RangeEndsTest, ABookAloneAsToEndsAtItsLastVerseAndNamesIt) {
  const TRANSLATION& tr = Tr[0];
  const HWND client = slot_->client();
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

    const HWND field = WinCreateWindow(HWND_DESKTOP, WC_ENTRYFIELD, name.c_str(), 0, 0, 0, 200, 20,
                                       NULLHANDLE, HWND_TOP, kToFieldId, nullptr, nullptr);
    ASSERT_NE(field, NULLHANDLE);
    Sr.usToVerse = 0;
    EXPECT_EQ(ValidateRefField(client, field, kToFieldId), 0);
    EXPECT_EQ(TextOf(field), expected);
    EXPECT_GE(Sr.usToVerse, last_verse) << "the range covers the whole book";
    // What the field shows is that verse, as the dialog reads it back on OK.
    EXPECT_EQ(ConvertRefToVerse(client, TextOf(field).c_str()), last_verse);
    WinDestroyWindow(field);
  }
}

INSTANTIATE_TEST_SUITE_P(Installed, RangeEndsTest,
                         ::testing::Values(Module{"engKJV2006eb", "KJV"},
                                           Module{"engWEB2015eb", "WEB"}),
                         [](const auto& info) { return std::string(info.param.abbreviation); });

}  // namespace
}  // namespace qv
