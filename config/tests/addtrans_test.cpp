// The "Add Translation" dialog driven headless: its sources (the installed
// modules as the builder lists them, a chosen file), what a source loses
// said before building, the abbreviation proposed and refused when its
// prefix is taken, a build in the background that ends with its summary
// and is in the translation list at once, and a cancelled or failed build
// that leaves nothing behind. Also the rules without a window.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "builder/module_list.h"
#include "config/addtrans.h"
#include "config/addtrans_job.h"
#include "config/addtrans_rules.h"
#include "config/config.h"
#include "platform/core/pm.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_testing.h"
#include "resources/addtrans_ids.h"
#include "resources/filepick_ids.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/testing/fixture.h"

namespace qv {
namespace {

using testing::ReaderTest;

// Four books, accented words among them.
constexpr const char* kAccentedTsv =
    "Gen\t1\t1\tEn el principio creó Dios los cielos y la tierra.\n"
    "Exod\t1\t1\tEstos son los nombres.\n"
    "Matt\t1\t1\tLibro de la genealogía de Jesús.\n"
    "John\t11\t35\tJesús lloró.\n";

constexpr int kWaitMs = 20000;

void WriteText(const std::string& name, const std::string& text) {
  testing::WriteFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

class AddTranslationTest : public ReaderTest {
 protected:
  static std::string Text(HWND dlg, USHORT id) {
    char text[4096] = {};
    WinQueryDlgItemText(dlg, id, sizeof text, text);
    return text;
  }

  static std::vector<std::string> Lines(HWND dlg) {
    std::vector<std::string> lines;
    for (const auto& item : pm::ControlStateOf(WinWindowFromID(dlg, IDC_ADD_SOURCES)).items) {
      lines.push_back(item.text);
    }
    return lines;
  }

  // The job ended: its button reads "Close" again. Moves the clock so that
  // the dialog's timer polls, as the screen's would.
  static bool WaitIdle(HWND dlg) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    for (;;) {
      pm::AdvanceClock(addtrans::kPollMs);
      pm::DispatchPending();
      if (Text(dlg, IDC_ADD_CLOSE) == "Close") return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Chooses `file` of the current directory in the file-open dialog.
  static void ChooseFile(HWND dlg, const std::string& file) {
    pm::QueueDialogAction(IDD_FILEPICK, [file](HWND pick) {
      pm::InputText(WinWindowFromID(pick, IDC_FP_FILENAME), file);
      pm::InputButton(WinWindowFromID(pick, IDC_FP_OPEN));
    });
    pm::InputButton(WinWindowFromID(dlg, IDC_ADD_CHOOSEFILE));
  }

  // Chooses the file, waits for it to be read, sets the abbreviation
  // (when given) and presses Build.
  static void ReadAndBuild(HWND dlg, const std::string& file, const std::string& abbreviation) {
    ChooseFile(dlg, file);
    ASSERT_TRUE(WaitIdle(dlg)) << "reading did not end";
    if (!abbreviation.empty()) {
      pm::InputText(WinWindowFromID(dlg, IDC_ADD_ABBREV), abbreviation);
    }
    pm::InputButton(WinWindowFromID(dlg, IDC_ADD_BUILD));
  }

  SHORT Run(std::function<void(HWND)> action) {
    pm::QueueDialogAction(IDD_ADDTRANS, std::move(action));
    return fnAddTranslation(NULLHANDLE);
  }

  std::vector<std::string> FilesOf(const std::string& abbreviation) const {
    return addtrans::FilesOfAbbreviation(dir_.path(), abbreviation);
  }
};

// The list shows what quorvela-build --list finds, then the chosen file;
// choosing it reads it and says, before anything is built, how many words
// lose letters; the abbreviation is proposed from the file's name.
TEST_F(AddTranslationTest, ListsTheModulesAndAChosenFileAndSaysWhatItLosesBeforeBuilding) {
  WriteText("spanish.tsv", kAccentedTsv);
  std::vector<build::InstalledBible> bibles;
  (void)build::ListSwordBibles(&bibles);
  build::FindPreparedBibles(dir_.path(), &bibles);
  std::vector<std::string> expected;
  for (const auto& bible : bibles) expected.push_back(addtrans::ModuleLine(bible));

  std::vector<std::string> before, after;
  std::string details, abbreviation, status;
  bool build_enabled_before = true, build_enabled_after = false;
  Run([&](HWND dlg) {
    before = Lines(dlg);
    build_enabled_before = WinIsControlEnabled(dlg, IDC_ADD_BUILD);
    ChooseFile(dlg, "spanish.tsv");
    ASSERT_TRUE(WaitIdle(dlg));
    after = Lines(dlg);
    details = Text(dlg, IDC_ADD_DETAILS);
    abbreviation = Text(dlg, IDC_ADD_ABBREV);
    status = Text(dlg, IDC_ADD_STATUS);
    build_enabled_after = WinIsControlEnabled(dlg, IDC_ADD_BUILD);
  });
  EXPECT_EQ(before, expected);
  expected.push_back("File: spanish.tsv (tab-separated)");
  EXPECT_EQ(after, expected);
  EXPECT_FALSE(build_enabled_before);
  EXPECT_TRUE(build_enabled_after);
  EXPECT_EQ(abbreviation, "SPANISH");
  EXPECT_NE(details.find("4 books, 4 verses"), std::string::npos) << details;
  EXPECT_NE(details.find("5 words in 3 verses lose accents or other letters (4 spellings)"),
            std::string::npos)
      << details;
  EXPECT_NE(
      details.find("\xE2\x80\x9CJes\xC3\xBAs\xE2\x80\x9D is read \xE2\x80\x9CJesus\xE2\x80\x9D"),
      std::string::npos)
      << details;
  EXPECT_NE(status.find("Read: file "), std::string::npos) << status;
  EXPECT_TRUE(FilesOf("SPANISH").empty()) << "nothing is built before Build";
}

// Built: the summary ends the dialog's work, and the translation is in the
// list the selection dialog reads, under its own prefix.
TEST_F(AddTranslationTest, ABuildEndsWithItsSummaryAndIsInTheTranslationListAtOnce) {
  WriteText("spanish.tsv", kAccentedTsv);
  std::string details, status;
  std::vector<std::string> select_lines;
  Run([&](HWND dlg) {
    ReadAndBuild(dlg, "spanish.tsv", "RVA");
    ASSERT_TRUE(WaitIdle(dlg)) << "the build did not end";
    details = Text(dlg, IDC_ADD_DETAILS);
    status = Text(dlg, IDC_ADD_STATUS);
    for (SHORT i = 0; i < qv::Config().sNumSelect; ++i)
      select_lines.push_back(qv::Config().Select[i].szPrefix);
  });
  EXPECT_EQ(status, "Added: RVA is in Select a Translation (Open Translation).");
  EXPECT_EQ(details.rfind("4 books, 4 verses\nFidelity: ", 0), 0u) << details;
  EXPECT_NE(details.find("Lost (folded): 5 places in 3 verses"), std::string::npos) << details;
  EXPECT_NE(details.find("lose accents or other letters"), std::string::npos) << details;
  EXPECT_EQ(select_lines, std::vector<std::string>{"RVA"});
  EXPECT_EQ(FilesOf("RVA"), (std::vector<std::string>{"RVA.CNF", "RVA.DAT", "RVA.INX",
                                                      "RVACONC.DAT", "RVACONC.INX"}));
  EXPECT_TRUE(services_->boxes.empty());
}

// A build under a module's abbreviation: its line says at once that it is
// prepared, and the chosen file's line stays selected.
TEST_F(AddTranslationTest, AModulesLineSaysItIsPreparedAsSoonAsItIsBuilt) {
  std::vector<build::InstalledBible> bibles;
  (void)build::ListSwordBibles(&bibles);
  if (bibles.empty()) GTEST_SKIP() << "no SWORD module is installed";
  WriteText("spanish.tsv", kAccentedTsv);
  const std::string abbreviation = bibles.front().abbreviation;
  std::vector<std::string> before, after;
  SHORT selected = LIT_NONE;
  Run([&](HWND dlg) {
    before = Lines(dlg);
    ReadAndBuild(dlg, "spanish.tsv", abbreviation);
    ASSERT_TRUE(WaitIdle(dlg)) << "the build did not end";
    after = Lines(dlg);
    selected = SHORT1FROMMR(WinSendDlgItemMsg(dlg, IDC_ADD_SOURCES, LM_QUERYSELECTION,
                                              MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), 0));
  });
  ASSERT_EQ(before.size(), bibles.size());
  ASSERT_EQ(after.size(), bibles.size() + 1);
  EXPECT_EQ(before.front(), addtrans::ModuleLine(bibles.front()));
  build::InstalledBible prepared = bibles.front();
  prepared.prepared_as = abbreviation;
  EXPECT_EQ(after.front(), addtrans::ModuleLine(prepared));
  for (size_t i = 1; i < bibles.size(); ++i) EXPECT_EQ(after[i], before[i]);
  EXPECT_EQ(after.back(), "File: spanish.tsv (tab-separated)");
  EXPECT_EQ(selected, static_cast<SHORT>(bibles.size()));
}

// An abbreviation whose prefix an installed translation has is refused
// with a message naming it; nothing is built, the installed one untouched.
TEST_F(AddTranslationTest, AnAbbreviationWhosePrefixIsTakenIsRefused) {
  WriteTiny();
  WriteText("spanish.tsv", kAccentedTsv);
  const auto tiny_before = FilesOf("TNY");
  const auto cnf_time = std::filesystem::last_write_time(dir_.File("TNY.CNF"));
  std::string status;
  Run([&](HWND dlg) {
    ReadAndBuild(dlg, "spanish.tsv", "tnyx");  // the prefix in another case
    ASSERT_TRUE(WaitIdle(dlg));
    status = Text(dlg, IDC_ADD_STATUS);
  });
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0].caption, "Error");
  EXPECT_NE(services_->boxes[0].text.find("\"tnyx\" begins with tny, the prefix of the installed "
                                          "translation"),
            std::string::npos)
      << services_->boxes[0].text;
  EXPECT_NE(services_->boxes[0].text.find("(TNY.CNF)"), std::string::npos);
  EXPECT_NE(services_->boxes[0].text.find("choose another abbreviation"), std::string::npos);
  EXPECT_EQ(status.rfind("Read: ", 0), 0u) << "no build started: " << status;
  EXPECT_EQ(FilesOf("TNY"), tiny_before);
  EXPECT_EQ(FilesOf("TNYX"), std::vector<std::string>{"TNY.CNF"}) << "no TNYX file was written";
  EXPECT_EQ(std::filesystem::last_write_time(dir_.File("TNY.CNF")), cnf_time);
}

// Cancel stops the build, however far it got, and leaves nothing of it.
TEST_F(AddTranslationTest, ACancelledBuildLeavesNothingBehind) {
  WriteText("spanish.tsv", kAccentedTsv);
  std::string status, button_while_running;
  Run([&](HWND dlg) {
    ReadAndBuild(dlg, "spanish.tsv", "RVA");
    pm::DispatchPending();
    button_while_running = Text(dlg, IDC_ADD_CLOSE);
    pm::InputButton(WinWindowFromID(dlg, IDC_ADD_CLOSE));
    ASSERT_TRUE(WaitIdle(dlg));
    status = Text(dlg, IDC_ADD_STATUS);
  });
  EXPECT_EQ(button_while_running, "Cancel");
  EXPECT_EQ(status, "Cancelled: nothing was added.");
  EXPECT_TRUE(FilesOf("RVA").empty());
  fnBuildSelectArray();
  EXPECT_EQ(qv::Config().sNumSelect, 0);
}

// A build that fails says why in a message box and leaves nothing: also
// one that failed after its files were written.
TEST_F(AddTranslationTest, AFailedBuildSaysWhyAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    const char* file;  // "" for every file
    pm::FileOp op;
    APIRET rc;
    int skip;
    const char* says;
  };
  const Case cases[] = {
      {"the disk full while writing", "", pm::FileOp::kWrite, ERROR_DISK_FULL, 2,
       "The translation cannot be built: nothing written: "},
      {"the written files not read back", "SPANISHCONC.INX", pm::FileOp::kOpen, ERROR_ACCESS_DENIED,
       0, "The translation cannot be built: written, but cannot be read back: "},
  };
  WriteText("spanish.tsv", kAccentedTsv);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services_->Clear();
    std::string status;
    Run([&](HWND dlg) {
      ChooseFile(dlg, "spanish.tsv");
      ASSERT_TRUE(WaitIdle(dlg));
      pm::InjectFileFault(c.file, c.op, c.rc, c.skip);
      pm::InputButton(WinWindowFromID(dlg, IDC_ADD_BUILD));
      ASSERT_TRUE(WaitIdle(dlg));
      pm::ClearFaults();
      status = Text(dlg, IDC_ADD_STATUS);
    });
    EXPECT_EQ(status, "The build failed: nothing was added.");
    ASSERT_FALSE(services_->boxes.empty());
    const std::string& text = services_->boxes.back().text;
    EXPECT_EQ(text.rfind(c.says, 0), 0u) << text;
    EXPECT_NE(text.find("Nothing was added."), std::string::npos);
    EXPECT_TRUE(FilesOf("SPANISH").empty());
  }
}

// A USFM file stands for its whole folder while the check box is checked
// (as it opens), for itself when it is not.
TEST_F(AddTranslationTest, AUsfmFileTakesItsWholeFolderUnlessTheBoxIsCleared) {
  std::filesystem::create_directory(dir_.File("web"));
  WriteText("web/gen.usfm", "\\id GEN\n\\c 1\n\\v 1 In the beginning.\n\\v 2 And the earth.\n");
  WriteText("web/exo.usfm", "\\id EXO\n\\c 1\n\\v 1 These are the names.\n");
  std::string folder, file, status;
  bool box_enabled = false;
  Run([&](HWND dlg) {
    ChooseFile(dlg, "web/gen.usfm");
    ASSERT_TRUE(WaitIdle(dlg));
    box_enabled = WinIsControlEnabled(dlg, IDC_ADD_WHOLEFOLDER);
    folder = Text(dlg, IDC_ADD_DETAILS);
    status = Text(dlg, IDC_ADD_STATUS);
    pm::InputButton(WinWindowFromID(dlg, IDC_ADD_WHOLEFOLDER));
    ASSERT_TRUE(WaitIdle(dlg));
    file = Text(dlg, IDC_ADD_DETAILS);
  });
  EXPECT_TRUE(box_enabled);
  EXPECT_EQ(folder.rfind("2 books, 3 verses\n", 0), 0u) << folder;
  EXPECT_EQ(status, "Read: USFM folder " + dir_.File("web") + ". Build prepares it.");
  EXPECT_EQ(file.rfind("1 book, 2 verses\n", 0), 0u) << file;
}

// A file the dialog cannot place is refused before it is read.
TEST_F(AddTranslationTest, AFileOfNoKnownKindIsRefused) {
  WriteText("notes.dat", "just some notes\n");
  std::vector<std::string> lines;
  Run([&](HWND dlg) {
    ChooseFile(dlg, "notes.dat");
    lines = Lines(dlg);
  });
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_NE(services_->boxes[0].text.find("cannot tell what kind of Bible"), std::string::npos);
  for (const std::string& line : lines) EXPECT_EQ(line.find("File:"), std::string::npos);
}

// ---- the rules ------------------------------------------------------------------------

TEST(AddTranslationRules, KindOfAFileByItsNameElseByHowItBegins) {
  testing::TempDir dir;
  struct Case {
    const char* name;
    const char* text;
    std::optional<build::SourceKind> kind;
  };
  const Case cases[] = {
      {"kjv.xml", "anything", build::SourceKind::kOsis},
      {"KJV.OSIS", "", build::SourceKind::kOsis},
      {"gen.usfm", "", build::SourceKind::kUsfm},
      {"GEN.SFM", "", build::SourceKind::kUsfm},
      {"bible.tsv", "", build::SourceKind::kTsv},
      {"bible.txt", "", build::SourceKind::kTsv},
      {"bible", "\xEF\xBB\xBF  <?xml version=\"1.0\"?><osis>", build::SourceKind::kOsis},
      {"bible2", "<osis xmlns=\"x\">", build::SourceKind::kOsis},
      {"01GEN", "\\id GEN\n\\c 1\n", build::SourceKind::kUsfm},
      {"notes.dat", "Gen\t1\t1\tIn", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(c.name, c.text);
    EXPECT_EQ(addtrans::KindOfFile(dir.File(c.name)), c.kind);
  }
}

TEST(AddTranslationRules, TheAbbreviationProposedFromTheSource) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.File("eng-web_usfm"));
  struct Case {
    const char* name;
    std::string own;  // the source's own abbreviation
    build::SourceChoice choice;
    const char* proposed;
  };
  const Case cases[] = {
      {"the module's own", "KJV", {build::SourceKind::kSword, "engKJV2006eb"}, "KJV"},
      {"own not usable: the module's name",
       "K J",
       {build::SourceKind::kSword, "engKJV2006eb"},
       "ENGKJV200"},
      {"the file's name", "", {build::SourceKind::kTsv, "/x/my-bible.tsv"}, "MYBIBLE"},
      {"the folder's name", "", {build::SourceKind::kUsfm, dir.File("eng-web_usfm")}, "ENGWEBUSF"},
      {"no letters", "", {build::SourceKind::kTsv, "/x/__.tsv"}, "NEW"},
      {"accented letters", "", {build::SourceKind::kTsv, "/x/\xC3\xA9t\xC3\xA9.tsv"}, "T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build::SourceBible source;
    source.abbrev = c.own;
    EXPECT_EQ(addtrans::ProposeAbbreviation(source, c.choice), c.proposed);
  }
}

}  // namespace
}  // namespace qv
