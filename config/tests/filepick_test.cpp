// The file-open dialog driven headless in a scratch directory: its lists,
// directory moves, typed names and patterns, the roots, and what it answers
// and leaves behind when it ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/filepick.h"
#include "config/filepick_path.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/filepick_ids.h"
#include "resources/messages.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::ReaderTest;

constexpr SHORT kCallerLength = 99;  // as the callers pass for their 100-character buffers

// Sets HOME for one test and puts back what it was.
class ScopedHome {
 public:
  explicit ScopedHome(const std::string& value) {
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("HOME")) old_ = old;
    setenv("HOME", value.c_str(), 1);
  }
  ~ScopedHome() {
    if (old_) {
      setenv("HOME", old_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }
  // A copy would put HOME back a second time, possibly after another test had set it.
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;

 private:
  // Empty means HOME was not set at all, which is different from being set to an empty text; the
  // destructor then removes it again.
  std::optional<std::string> old_;
};

class FilePickTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // Read after the base SetUp, since the relative names below are created in the directory that
    // is current by then. Answers are compared with this text as strings. They also have to fit
    // the caller's buffer: the longest one built on it adds the 15 characters of
    // "/sub/report.txt", which leaves at most 84 for start_.
    start_ = fs::current_path().string();
    home_ = start_ + "/home";
    fs::create_directory(home_);
    // The names differ in the case of their extensions, in type and in a leading dot, so that a
    // listing shows which rule let an entry in or kept it out.
    Touch("a.TXT");
    Touch("b.txt");
    Touch("c.DAT");
    Touch(".hidden.txt");
    fs::create_directory("sub");
    fs::create_directory("Other");
    fs::create_directory(".config");
    Touch("sub/inner.txt");
    Touch("sub/notes.md");
    fs::create_directory("sub/deeper");
    scoped_home_.emplace(home_);
  }
  void TearDown() override {
    // HOME is put back before the base class takes its own setup down.
    scoped_home_.reset();
    ReaderTest::TearDown();
  }

  // The temporary stream is closed at the end of the statement, so the file is complete when the
  // next line runs.
  static void Touch(const std::string& name) { std::ofstream(name) << "x"; }

  static HWND Item(HWND dlg, USHORT id) { return WinWindowFromID(dlg, id); }

  static std::vector<std::string> Lines(HWND dlg, USHORT id) {
    std::vector<std::string> lines;
    for (const auto& item : pm::ControlStateOf(Item(dlg, id)).items) lines.push_back(item.text);
    return lines;
  }

  // Gives the index of the first selected line, or LIT_NONE when there is none, an empty list
  // included.
  static SHORT Selected(HWND dlg, USHORT id) {
    const auto items = pm::ControlStateOf(Item(dlg, id)).items;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].selected) return static_cast<SHORT>(i);
    }
    return LIT_NONE;
  }

  static std::string Text(HWND dlg, USHORT id) {
    CHAR text[512] = {};
    WinQueryDlgItemText(dlg, id, sizeof text, text);
    return text;
  }

  // Selects the line with that text in a list.
  static void Select(HWND dlg, USHORT id, const std::string& line) {
    const auto lines = Lines(dlg, id);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == line) {
        pm::InputListSelect(Item(dlg, id), static_cast<SHORT>(i), true);
        return;
      }
    }
    // A missing line is recorded as a failure but does not stop the test, so the steps after it
    // still run and may fail as well.
    ADD_FAILURE() << "no line \"" << line << "\"";
  }

  // Double click on a line, then what it causes.
  static void Enter(HWND dlg, USHORT id, const std::string& line) {
    Select(dlg, id, line);
    pm::InputListEnter(Item(dlg, id));
    pm::DispatchPending();
  }

  // Replaces what the field held and does nothing more; the dialog acts on it when Open or Enter
  // follows.
  static void Type(HWND dlg, const std::string& text) {
    pm::InputText(Item(dlg, IDC_FP_FILENAME), text);
  }

  static void Press(HWND dlg, USHORT id) {
    pm::InputButton(Item(dlg, id));
    pm::DispatchPending();
  }

  // Runs the dialog with the action over a buffer holding earlier text;
  // returns the answer and checks it is terminated within the buffer.
  std::string Run(const std::string& pattern, std::function<void(HWND)> action) {
    if (action) pm::QueueDialogAction(IDD_FILEPICK, std::move(action));
    // One byte more than the length passed, for the terminator. Bytes 0 to 98 are filled with 'q'
    // and byte 99 is NUL, so a call that leaves the buffer alone returns 99 times 'q' and fails a
    // test that expects an empty answer.
    CHAR buffer[kCallerLength + 1];
    std::memset(buffer, 'q', sizeof buffer - 1);
    buffer[kCallerLength] = '\0';
    result_ = fnFilePick(NULLHANDLE, pattern.c_str(), buffer, kCallerLength);
    // Byte 99 was NUL before the call, so this fails only if the call wrote over it and left no
    // other NUL in the buffer.
    EXPECT_NE(std::memchr(buffer, '\0', sizeof buffer), nullptr);
    return buffer;
  }

  std::string start_;
  std::string home_;
  // A starting value that differs from the 0 expected after a pick, so a test cannot pass on a
  // result that was never stored.
  SHORT result_ = -2;
  std::optional<ScopedHome> scoped_home_;
};

TEST_F(FilePickTest, OpensOnTheCurrentDirectoryWithTheCallersPattern) {
  std::vector<std::string> files, dirs, drives;
  std::string field, where, drive;
  Run("*.TXT", [&](HWND dlg) {
    files = Lines(dlg, IDC_FP_FILES);
    dirs = Lines(dlg, IDC_FP_DIRS);
    drives = Lines(dlg, IDC_FP_DRIVE);
    field = Text(dlg, IDC_FP_FILENAME);
    where = Text(dlg, IDC_FP_WHERE);
    drive = Text(dlg, IDC_FP_DRIVE);
  });
  // Case is ignored in matching; hidden files, other types and directories stay out.
  EXPECT_EQ(files, (std::vector<std::string>{"a.TXT", "b.txt"}));
  // Capitals sort before small letters, which puts "Other" ahead of "home". The hidden .config is
  // left out, while ".." is listed first.
  EXPECT_EQ(dirs, (std::vector<std::string>{"..", "Other", "home", "sub"}));
  EXPECT_EQ(drives, (std::vector<std::string>{"/", home_}));
  EXPECT_EQ(field, "*.TXT");
  EXPECT_EQ(where, start_);
  EXPECT_EQ(drive, "/");  // the start lies outside the home directory
}

TEST_F(FilePickTest, APatternMatchingNothingLeavesTheFilesListEmpty) {
  std::vector<std::string> files, dirs;
  Run("*.FOL", [&](HWND dlg) {
    files = Lines(dlg, IDC_FP_FILES);
    dirs = Lines(dlg, IDC_FP_DIRS);
  });
  EXPECT_TRUE(files.empty());
  // The pattern filters files only, so the way up is still there when no file matches.
  EXPECT_EQ(dirs.front(), "..");
}

TEST_F(FilePickTest, EnteringADirectoryAndGoingUpListsEachWithThePattern) {
  std::vector<std::string> sub_files, sub_dirs, up_files;
  std::string sub_where, sub_cwd, up_where;
  const std::string answer = Run("*.txt", [&](HWND dlg) {
    // The dialog keeps the listed directory apart from the process's current one: the listing and
    // the path shown move to sub, while current_path stays at start_.
    Enter(dlg, IDC_FP_DIRS, "sub");
    sub_files = Lines(dlg, IDC_FP_FILES);
    sub_dirs = Lines(dlg, IDC_FP_DIRS);
    sub_where = Text(dlg, IDC_FP_WHERE);
    sub_cwd = fs::current_path().string();
    Enter(dlg, IDC_FP_DIRS, "..");
    up_files = Lines(dlg, IDC_FP_FILES);
    up_where = Text(dlg, IDC_FP_WHERE);
    // The field still holds the pattern "*.txt" when Open is pressed, so here the selected line
    // decides: a directory is entered, and below a file is returned.
    Select(dlg, IDC_FP_DIRS, "sub");
    Press(dlg, IDC_FP_OPEN);  // Open with a directory selected enters it too
    Select(dlg, IDC_FP_FILES, "inner.txt");
    Press(dlg, IDC_FP_OPEN);
  });
  EXPECT_EQ(sub_files, (std::vector<std::string>{"inner.txt"}));
  EXPECT_EQ(sub_dirs, (std::vector<std::string>{"..", "deeper"}));
  EXPECT_EQ(sub_where, start_ + "/sub");
  EXPECT_EQ(sub_cwd, start_);  // the program's own while the dialog waits
  EXPECT_EQ(up_files, (std::vector<std::string>{"a.TXT", "b.txt"}));
  EXPECT_EQ(up_where, start_);
  EXPECT_EQ(answer, start_ + "/sub/inner.txt");
  EXPECT_EQ(result_, 0);
  // The answer lies in sub, yet picking it must not leave the process there.
  EXPECT_EQ(fs::current_path().string(), start_);
}

TEST_F(FilePickTest, APickedFileComesBackAsItsFullPlainPath) {
  struct Case {
    const char* name;
    bool double_click;
  };
  // Both ways of picking have to give the same answer, the listed directory joined to the line's
  // text.
  for (const Case& c : {Case{"by Open", false}, Case{"by double click", true}}) {
    SCOPED_TRACE(c.name);
    const std::string answer = Run("*.TXT", [&](HWND dlg) {
      if (c.double_click) {
        Enter(dlg, IDC_FP_FILES, "b.txt");
      } else {
        Select(dlg, IDC_FP_FILES, "b.txt");
        Press(dlg, IDC_FP_OPEN);
      }
    });
    EXPECT_EQ(answer, start_ + "/b.txt");
  }
}

TEST_F(FilePickTest, ATypedNameIsJoinedToTheListedDirectory) {
  struct Case {
    const char* typed;
    std::string expected;
  };
  // Rows without a leading separator are joined to start_, and a backslash comes back as a slash.
  // The last row starts at the root, so the listed directory is not put before it.
  const Case cases[] = {
      {"notes.TXT", start_ + "/notes.TXT"},       // need not exist
      {"sub/new.txt", start_ + "/sub/new.txt"},   // relative to the listed directory
      {"sub\\new.txt", start_ + "/sub/new.txt"},  // the platform's other separator
      {"/var/tmp/out.txt", "/var/tmp/out.txt"},   // a full path is the user's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string answer = Run("*.TXT", [&](HWND dlg) {
      Select(dlg, IDC_FP_FILES, "a.TXT");  // the typed name wins over a selected line
      Type(dlg, c.typed);
      Press(dlg, IDC_FP_OPEN);
    });
    EXPECT_EQ(answer, c.expected);
  }
  EXPECT_FALSE(fs::exists("notes.TXT"));  // choosing creates nothing
}

TEST_F(FilePickTest, ATypedNameInASubdirectoryAndTheEnterKey) {
  const std::string answer = Run("*.TXT", [&](HWND dlg) {
    Enter(dlg, IDC_FP_DIRS, "sub");
    Type(dlg, "report.txt");
    // The key goes to the window with the focus, so the field gets it before Enter is sent.
    WinSetFocus(HWND_DESKTOP, Item(dlg, IDC_FP_FILENAME));
    pm::InputKey(KC_VIRTUALKEY, 0, VK_NEWLINE);  // the default button
    pm::DispatchPending();
  });
  EXPECT_EQ(answer, start_ + "/sub/report.txt");
  EXPECT_EQ(fs::current_path().string(), start_);
}

// The same dialog takes three patterns in turn, and none of them may close it or be returned as a
// file name.
TEST_F(FilePickTest, ANewPatternListsTheDirectoryAgain) {
  std::vector<std::string> dat, all, moved;
  std::string moved_where, moved_field;
  bool open_after = false;
  Run("*.TXT", [&](HWND dlg) {
    Type(dlg, "*.dat");
    Press(dlg, IDC_FP_OPEN);
    dat = Lines(dlg, IDC_FP_FILES);
    Type(dlg, "*.*");
    Press(dlg, IDC_FP_OPEN);
    all = Lines(dlg, IDC_FP_FILES);
    open_after = !pm::IsDialogDismissed(dlg);
    // A pattern with a directory part moves there and lists it.
    Type(dlg, "sub/*.MD");
    Press(dlg, IDC_FP_OPEN);
    moved = Lines(dlg, IDC_FP_FILES);
    moved_where = Text(dlg, IDC_FP_WHERE);
    moved_field = Text(dlg, IDC_FP_FILENAME);
  });
  EXPECT_EQ(dat, (std::vector<std::string>{"c.DAT"}));
  // Even "*.*" does not bring in .hidden.txt or the directories.
  EXPECT_EQ(all, (std::vector<std::string>{"a.TXT", "b.txt", "c.DAT"}));
  EXPECT_TRUE(open_after);
  EXPECT_EQ(moved, (std::vector<std::string>{"notes.md"}));
  EXPECT_EQ(moved_where, start_ + "/sub");
  EXPECT_EQ(moved_field, "*.MD");
}

TEST_F(FilePickTest, AnEmptyFieldKeepsThePatternAndReturnsNothing) {
  std::vector<std::string> files;
  bool open_after = false;
  Run("*.TXT", [&](HWND dlg) {
    Type(dlg, "");
    Press(dlg, IDC_FP_OPEN);
    files = Lines(dlg, IDC_FP_FILES);
    open_after = !pm::IsDialogDismissed(dlg);
  });
  // Open on an empty field neither ends the dialog nor empties the list: the two files matching
  // "*.TXT" are still shown.
  EXPECT_TRUE(open_after);
  EXPECT_EQ(files, (std::vector<std::string>{"a.TXT", "b.txt"}));
}

TEST_F(FilePickTest, EveryOtherEndAnswersEmptyAndPutsBackTheDirectory) {
  struct Case {
    const char* name;
    std::function<void(HWND)> end;
  };
  const Case cases[] = {
      {"Cancel", [](HWND dlg) { Press(dlg, IDC_FP_CANCEL); }},
      {"Esc",
       [](HWND dlg) {
         // The focus is put on a list to show that Esc works from there, not just from the entry
         // field.
         WinSetFocus(HWND_DESKTOP, Item(dlg, IDC_FP_DIRS));
         pm::InputKey(KC_VIRTUALKEY | KC_CHAR, 0x1B, VK_ESC);
         pm::DispatchPending();
       }},
      {"closing", [](HWND dlg) { WinSendMsg(dlg, WM_CLOSE, 0, 0); }},
      {"left open", [](HWND) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool dismissed = false;
    const std::string answer = Run("*.TXT", [&](HWND dlg) {
      // Two levels down before the end, so a dialog that had moved the process would be caught by
      // the directory check.
      Enter(dlg, IDC_FP_DIRS, "sub");
      Enter(dlg, IDC_FP_DIRS, "deeper");
      c.end(dlg);
      dismissed = pm::IsDialogDismissed(dlg);
    });
    // Run fills the buffer with 'q' beforehand, so an empty answer shows that the dialog cleared
    // it.
    EXPECT_EQ(answer, "");
    EXPECT_EQ(fs::current_path().string(), start_);
    // The action of this row does nothing to close the dialog, so it is not yet dismissed when the
    // flag is read.
    if (std::string(c.name) != "left open") {
      EXPECT_TRUE(dismissed);
    }
  }
}

TEST_F(FilePickTest, TheDriveListMovesToTheRootAndToHome) {
  std::vector<std::string> root_dirs;
  std::string root_where, root_cwd, home_where, home_drive;
  const std::string answer = Run("*.TXT", [&](HWND dlg) {
    Select(dlg, IDC_FP_DRIVE, "/");
    // Selecting a root is enough to move there, without Open, but the messages it causes must be
    // dispatched before the lists are read.
    pm::DispatchPending();
    root_dirs = Lines(dlg, IDC_FP_DIRS);
    root_where = Text(dlg, IDC_FP_WHERE);
    root_cwd = fs::current_path().string();
    Select(dlg, IDC_FP_DRIVE, home_);
    pm::DispatchPending();
    home_where = Text(dlg, IDC_FP_WHERE);
    home_drive = Text(dlg, IDC_FP_DRIVE);
    Select(dlg, IDC_FP_DRIVE, "/");
    pm::DispatchPending();
    Type(dlg, "at-root.txt");
    Press(dlg, IDC_FP_OPEN);
  });
  EXPECT_EQ(root_where, "/");
  EXPECT_EQ(root_cwd, start_);
  ASSERT_FALSE(root_dirs.empty());
  EXPECT_NE(root_dirs.front(), "..");  // the root has nothing above it
  EXPECT_EQ(home_where, home_);
  // Both "/" and home_ contain this directory; the field shows the closer of the two.
  EXPECT_EQ(home_drive, home_);       // the field names the root holding the listing
  EXPECT_EQ(answer, "/at-root.txt");  // one separator at the root
  EXPECT_EQ(fs::current_path().string(), start_);
}

// What the program writes by a relative name while the dialog is open (the
// error log, as a window's activation may) lands in the program's directory,
// never in one the user browsed to.
TEST_F(FilePickTest, RelativeNamesResolveInTheProgramsDirectoryWhileBrowsing) {
  Run("*.TXT", [](HWND dlg) {
    Enter(dlg, IDC_FP_DIRS, "sub");
    Enter(dlg, IDC_FP_DIRS, "deeper");
    // Called while the dialog is open and two levels down. Had browsing changed the current
    // directory, the log would have been made in sub/deeper.
    WriteDebug("while browsing", "filepick_test", 1);
  });
  EXPECT_TRUE(fs::exists(start_ + "/ERROR.LOG"));
  EXPECT_FALSE(fs::exists(start_ + "/sub/deeper/ERROR.LOG"));
}

TEST_F(FilePickTest, AtMostOneOfTheTwoListsHasASelection) {
  // Both start at 0, a valid index, so they equal LIT_NONE only if the action really ran and found
  // no selection.
  SHORT files_after_dir = 0, dirs_after_file = 0;
  Run("*.TXT", [&](HWND dlg) {
    Select(dlg, IDC_FP_FILES, "a.TXT");
    // Choosing in one list has to clear the other, since Open acts on the selected line and two of
    // them would leave it unclear which is meant. The second half tests the opposite direction.
    Select(dlg, IDC_FP_DIRS, "sub");
    files_after_dir = Selected(dlg, IDC_FP_FILES);
    Select(dlg, IDC_FP_FILES, "b.txt");
    dirs_after_file = Selected(dlg, IDC_FP_DIRS);
  });
  EXPECT_EQ(files_after_dir, LIT_NONE);
  EXPECT_EQ(dirs_after_file, LIT_NONE);
}

TEST_F(FilePickTest, APathLongerThanTheBufferIsRefusedNotCut) {
  const std::string long_name(kCallerLength, 'n');
  bool open_after = false;
  const std::string answer = Run("*.TXT", [&](HWND dlg) {
    // The 98 characters fit the field but not the buffer once joined: with the separator they
    // already make 99, and start_ comes on top of that.
    Type(dlg, long_name.substr(0, 98));
    Press(dlg, IDC_FP_OPEN);
    open_after = !pm::IsDialogDismissed(dlg);
    // The dialog must stay usable after the refusal, so a shorter name is accepted in the same
    // run.
    Type(dlg, "short.txt");
    Press(dlg, IDC_FP_OPEN);
  });
  EXPECT_TRUE(open_after);
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0].caption, "Warning");
  EXPECT_EQ(answer, start_ + "/short.txt");
}

TEST_F(FilePickTest, TheFieldTakesNoMoreThanItReads) {
  std::string field;
  Run("*.TXT", [&](HWND dlg) {
    Type(dlg, std::string(150, 'x'));
    field = Text(dlg, IDC_FP_FILENAME);
  });
  // Of the 150 characters typed 98 remain, the same number the test of long paths relies on.
  EXPECT_EQ(field.size(), 98u);
}

// A window standing in for the main client, counting the help requests.
std::vector<MPARAM>& HelpRequests() {
  static std::vector<MPARAM> requests;
  return requests;
}

// Records the first parameter of a help request and passes every message on, that one included, to
// the default procedure.
MRESULT HelpRecorder(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == UM_FILEPICKHELP) HelpRequests().push_back(mp1);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(FilePickTest, F1AsksTheMainClientForHelp) {
  HelpRequests().clear();
  ASSERT_TRUE(WinRegisterClass(0, "FILEPICK_TEST_MAIN", HelpRecorder, 0, 4));
  // The dialog finds its help target through the shell's hwndMainClient, so the window has to be
  // in place before Run. Its class must be registered first.
  qv::Shell().hwndMainClient = WinCreateWindow(HWND_DESKTOP, "FILEPICK_TEST_MAIN", "", 0, 0, 0, 10,
                                               10, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
  ASSERT_NE(qv::Shell().hwndMainClient, NULLHANDLE);
  const std::string answer = Run("*.TXT", [](HWND dlg) {
    WinSetFocus(HWND_DESKTOP, Item(dlg, IDC_FP_FILES));
    pm::InputKey(KC_VIRTUALKEY, 0, VK_F1);
    pm::DispatchPending();
  });
  ASSERT_EQ(HelpRequests().size(), 1u);
  // The panel number travels in the low half of the first parameter.
  EXPECT_EQ(SHORT1FROMMP(HelpRequests()[0]), kFilePickHelpPanel);
  EXPECT_EQ(answer, "");
}

TEST_F(FilePickTest, AnotherUseAfterwardsListsNormally) {
  // This run ends in sub without a choice. The next one must open on start_ again and list its
  // files, not inner.txt.
  Run("*.TXT", [](HWND dlg) { Enter(dlg, IDC_FP_DIRS, "sub"); });
  std::vector<std::string> files;
  Run("*.TXT", [&](HWND dlg) { files = Lines(dlg, IDC_FP_FILES); });
  EXPECT_EQ(files, (std::vector<std::string>{"a.TXT", "b.txt"}));
}

// The text rules the dialog applies to what is typed.
TEST(FilePickPathTest, TypedTextKindsAndPatternParts) {
  EXPECT_EQ(ClassifyTyped(""), TypedKind::kEmpty);
  // Blanks alone count as empty, so they are not taken for a file name.
  EXPECT_EQ(ClassifyTyped("   "), TypedKind::kEmpty);
  EXPECT_EQ(ClassifyTyped("*.TXT"), TypedKind::kPattern);
  EXPECT_EQ(ClassifyTyped("note?.txt"), TypedKind::kPattern);
  EXPECT_EQ(ClassifyTyped("notes.txt"), TypedKind::kName);
  struct Case {
    const char* typed;
    const char* directory;
    const char* pattern;
  };
  const Case cases[] = {
      {"*.TXT", "", "*.TXT"},   {"sub/*.md", "sub", "*.md"}, {"a\\b/*.x", "a/b", "*.x"},
      {"/*.txt", "/", "*.txt"}, {"../*", "..", "*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const PatternParts parts = SplitPattern(c.typed);
    EXPECT_EQ(parts.directory, c.directory);
    EXPECT_EQ(parts.pattern, c.pattern);
  }
  // The root already ends in a separator and gets no second one; other directories get one added.
  EXPECT_EQ(JoinPlainPath("/", "x.txt"), "/x.txt");
  EXPECT_EQ(JoinPlainPath("/home/ann", "x.txt"), "/home/ann/x.txt");
  // Text that starts with a separator, of either kind, replaces the directory instead of being
  // added to it.
  EXPECT_EQ(JoinPlainPath("/home/ann", "\\tmp\\x"), "/tmp/x");
}

}  // namespace
}  // namespace qv
