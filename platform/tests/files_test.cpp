// File handles: open actions, case-insensitive names, read/write/seek, access
// checks, invalid handles, injected device faults, what is not a regular file,
// and the words for the error codes.

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

using FilesTest = TempDirTest;

// Runs the Dos* file calls against real files in the fixture's directory and compares return
// codes, output values and the bytes left on disk. Most tests go through one small open helper,
// then read, write, seek or close the handle it fills, and finish with a look at the host file
// itself. Two pieces of state outlive a single call: the table of open handles, watched through
// pm::OpenFileCount, and the injected faults, which stay until pm::ClearFaults. Output variables
// are often seeded with odd values, so that a zero found later must have been written by the call
// under test.
constexpr ULONG kReadWrite = OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE;

// Fixes the arguments these tests do not vary: initial size 0, normal attributes and no extended
// attributes. A caller that does not care about the action taken may leave it out; DosOpen then
// gets the address of a local instead, so it is handed a valid pointer either way.
APIRET Open(const char* name, HFILE* hf, ULONG flags, ULONG mode, ULONG* action = nullptr) {
  ULONG ignored;
  return DosOpen(name, hf, action ? action : &ignored, 0, FILE_NORMAL, flags, mode, nullptr);
}

// Each row starts from a known state, with DATA.BIN either absent or holding "old", and the
// content afterwards tells the outcomes apart: "old" means untouched, an empty file means created
// or truncated, and nullptr means that nothing was created. The action column is compared on
// success alone, so the 0 in failing rows is a filler.
TEST_F(FilesTest, OpenActions) {
  struct Case {
    const char* name;
    bool exists;
    ULONG flags;
    APIRET rc;
    ULONG action;
    const char* content_after;  // nullptr: no file afterwards
  };
  constexpr ULONG kOpen = OPEN_ACTION_OPEN_IF_EXISTS;
  constexpr ULONG kReplace = OPEN_ACTION_REPLACE_IF_EXISTS;
  constexpr ULONG kCreate = OPEN_ACTION_CREATE_IF_NEW;
  // Two rows deserve care. Replace without the create flag fails on a missing file, because
  // replacing does not imply creating. The two rows with bad action bits expect
  // ERROR_INVALID_PARAMETER, and the first of them also shows that the existing file keeps its
  // content.
  const Case cases[] = {
      {"open existing", true, kOpen | OPEN_ACTION_FAIL_IF_NEW, NO_ERROR, FILE_EXISTED, "old"},
      {"open missing", false, kOpen | OPEN_ACTION_FAIL_IF_NEW, ERROR_OPEN_FAILED, 0, nullptr},
      {"create missing", false, OPEN_ACTION_FAIL_IF_EXISTS | kCreate, NO_ERROR, FILE_CREATED, ""},
      {"create existing", true, OPEN_ACTION_FAIL_IF_EXISTS | kCreate, ERROR_OPEN_FAILED, 0, "old"},
      {"open or create existing", true, kOpen | kCreate, NO_ERROR, FILE_EXISTED, "old"},
      {"open or create missing", false, kOpen | kCreate, NO_ERROR, FILE_CREATED, ""},
      {"replace existing", true, kReplace | kCreate, NO_ERROR, FILE_TRUNCATED, ""},
      {"replace missing", false, kReplace | kCreate, NO_ERROR, FILE_CREATED, ""},
      {"replace only, missing", false, kReplace, ERROR_OPEN_FAILED, 0, nullptr},
      {"bad exists action", true, 0x0003 | kCreate, ERROR_INVALID_PARAMETER, 0, "old"},
      {"bad new action", false, kOpen | 0x0020, ERROR_INVALID_PARAMETER, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous row left behind; removing a file that is not there is not an error
    // here.
    std::filesystem::remove("DATA.BIN");
    if (c.exists) WriteFile("DATA.BIN", "old");
    // Neither 123 nor 99 is an expected result, so a failed open has to store 0 in the handle and
    // a successful one has to store the action.
    HFILE hf = 123;
    ULONG action = 99;
    EXPECT_EQ(Open("DATA.BIN", &hf, c.flags, kReadWrite, &action), c.rc);
    if (c.rc == NO_ERROR) {
      EXPECT_NE(hf, 0u);
      EXPECT_EQ(action, c.action);
      EXPECT_EQ(pm::OpenFileCount(), 1u);
      EXPECT_EQ(DosClose(hf), NO_ERROR);
    } else {
      EXPECT_EQ(hf, 0u);
    }
    // Checked on both paths: a refused open must not leave an entry in the table, and a close must
    // take its entry out.
    EXPECT_EQ(pm::OpenFileCount(), 0u);
    if (c.content_after == nullptr) {
      EXPECT_FALSE(Exists("DATA.BIN"));
    } else {
      EXPECT_EQ(ReadFile("DATA.BIN"), c.content_after);
    }
  }
  HFILE hf;
  // The last row left no DATA.BIN, so this open would fail anyway. Expecting
  // ERROR_INVALID_PARAMETER rather than ERROR_OPEN_FAILED shows that the mode is judged before the
  // missing file is reported.
  EXPECT_EQ(Open("DATA.BIN", &hf, OPEN_ACTION_OPEN_IF_EXISTS, 0x0003), ERROR_INVALID_PARAMETER)
      << "bad access";
}

// Covers lookups in both directions, an upper-case request for a lower-case file and the reverse.
// Each file has different content, so opening the wrong one is noticed as well as opening none.
TEST_F(FilesTest, NamesResolveIgnoringCaseBothWays) {
  std::filesystem::create_directory("Data");
  WriteFile("kjv.cnf", "lower");
  WriteFile("KJV.DAT", "upper");
  WriteFile("Data/Conc.Inx", "nested");
  struct Case {
    const char* asked;
    const char* content;
  };
  // Directory parts are matched without regard to case too, and a backslash separates like a
  // slash. "./DATA/../KJV.CNF" passes through a directory asked for in the wrong case, and still
  // ends at kjv.cnf.
  const Case cases[] = {{"KJV.CNF", "lower"},          {"kjv.dat", "upper"},
                        {"Kjv.Dat", "upper"},          {"DATA/CONC.INX", "nested"},
                        {"data\\conc.inx", "nested"},  {"C:kjv.cnf", "lower"},
                        {"./DATA/../KJV.CNF", "lower"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    HFILE hf;
    ASSERT_EQ(Open(c.asked, &hf, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY), NO_ERROR);
    char buf[16] = {};
    ULONG got;
    EXPECT_EQ(DosRead(hf, buf, sizeof buf - 1, &got), NO_ERROR);
    // The string is built from the count returned, so a wrong count fails the comparison even when
    // the right bytes arrived.
    EXPECT_EQ(std::string(buf, got), c.content);
    DosClose(hf);
  }

  // An existing file in another case is opened, not duplicated; a new one keeps its name.
  HFILE hf;
  ULONG action;
  ASSERT_EQ(Open("KJV.Cnf", &hf, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, kReadWrite,
                 &action),
            NO_ERROR);
  EXPECT_EQ(action, FILE_EXISTED);
  DosClose(hf);
  // The directory part is matched to the existing Data, while the last part, which matches
  // nothing, is created exactly as spelled: the result is Data/New.Fol.
  ASSERT_EQ(Open("data\\New.Fol", &hf, OPEN_ACTION_CREATE_IF_NEW, kReadWrite, &action), NO_ERROR);
  EXPECT_EQ(action, FILE_CREATED);
  DosClose(hf);
  EXPECT_TRUE(Exists("Data/New.Fol"));
  // This can catch a duplicate only on a host file system that tells case apart; elsewhere the
  // name would find kjv.cnf.
  EXPECT_FALSE(Exists("KJV.Cnf"));

  // The create flag makes files, not directories. A drive other than C: is answered like a
  // directory that does not exist.
  EXPECT_EQ(Open("NODIR/X.TXT", &hf, OPEN_ACTION_CREATE_IF_NEW, kReadWrite), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Open("D:X.TXT", &hf, OPEN_ACTION_CREATE_IF_NEW, kReadWrite), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Open("Data", &hf, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY),
            ERROR_ACCESS_DENIED)
      << "a directory is not a file";
}

// One handle has one position, shared by reads, writes and seeks, and the steps below depend on
// where the step before left it. The write ends at 11, the seek goes to 6, and reading "world"
// brings it back to 11.
TEST_F(FilesTest, ReadWriteAndSeek) {
  HFILE hf;
  ASSERT_EQ(Open("OUT.TXT", &hf, OPEN_ACTION_CREATE_IF_NEW, kReadWrite), NO_ERROR);
  ULONG n;
  ASSERT_EQ(DosWrite(hf, "hello world", 11, &n), NO_ERROR);
  EXPECT_EQ(n, 11u);
  ULONG pos;
  ASSERT_EQ(DosSetFilePtr(hf, 6, FILE_BEGIN, &pos), NO_ERROR);
  EXPECT_EQ(pos, 6u);
  char buf[32] = {};
  ASSERT_EQ(DosRead(hf, buf, sizeof buf, &n), NO_ERROR);
  EXPECT_EQ(std::string(buf, n), "world") << "a short read at the end is not an error";
  ASSERT_EQ(DosRead(hf, buf, sizeof buf, &n), NO_ERROR);
  EXPECT_EQ(n, 0u) << "end of file reads nothing, without failing";
  // Offsets are signed and count from the chosen origin: the file is 11 bytes long, so -5 from the
  // end is 6, and -1 from there is 5, the space between the words.
  ASSERT_EQ(DosSetFilePtr(hf, -5, FILE_END, &pos), NO_ERROR);
  EXPECT_EQ(pos, 6u);
  ASSERT_EQ(DosSetFilePtr(hf, -1, FILE_CURRENT, &pos), NO_ERROR);
  EXPECT_EQ(pos, 5u);
  ASSERT_EQ(DosWrite(hf, "_", 1, &n), NO_ERROR);
  // A target before the start of the file is ERROR_SEEK, whereas an unknown origin such as 7 is a
  // bad parameter.
  EXPECT_EQ(DosSetFilePtr(hf, -100, FILE_BEGIN, &pos), ERROR_SEEK);
  EXPECT_EQ(DosSetFilePtr(hf, 0, 7, &pos), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosClose(hf), NO_ERROR);
  // The single byte written at 5 replaced the space instead of being inserted, so the length is
  // still 11.
  EXPECT_EQ(ReadFile("OUT.TXT"), "hello_world");
}

// Two handles are open on one file at the same time, each allowed one direction, so every refusal
// can be paired with the same call succeeding on the other handle.
TEST_F(FilesTest, AccessModeIsEnforced) {
  WriteFile("A.TXT", "abc");
  HFILE ro, wo;
  ASSERT_EQ(Open("A.TXT", &ro, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY), NO_ERROR);
  ASSERT_EQ(Open("A.TXT", &wo, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_WRITEONLY), NO_ERROR);
  char buf[4];
  // Seeded with 9 so that the refused write is seen to report 0 bytes.
  ULONG n = 9;
  EXPECT_EQ(DosWrite(ro, "x", 1, &n), ERROR_ACCESS_DENIED);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(DosRead(wo, buf, sizeof buf, &n), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DosRead(ro, buf, 3, &n), NO_ERROR);
  EXPECT_EQ(n, 3u);
  // The write lands at offset 0: the refused read did not move this handle's position, and opening
  // for writing did not truncate the file. That is why "abc" becomes "xbc".
  EXPECT_EQ(DosWrite(wo, "x", 1, &n), NO_ERROR);
  DosClose(ro);
  DosClose(wo);
  EXPECT_EQ(ReadFile("A.TXT"), "xbc");
}

TEST_F(FilesTest, ClosedAndUnknownHandlesAreInvalid) {
  HFILE hf;
  ASSERT_EQ(Open("A.TXT", &hf, OPEN_ACTION_CREATE_IF_NEW, kReadWrite), NO_ERROR);
  ASSERT_EQ(DosClose(hf), NO_ERROR);
  char buf[4];
  ULONG n;
  // Three kinds of bad handle: one that was valid and is now closed, zero, which a successful open
  // does not return, and a number that was not handed out. No file is opened after the close, so
  // the old number cannot have come back into use.
  for (HFILE bad : {hf, HFILE{0}, HFILE{0xFFFFFF}}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(DosRead(bad, buf, sizeof buf, &n), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosWrite(bad, "x", 1, &n), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosSetFilePtr(bad, 0, FILE_BEGIN, &n), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosClose(bad), ERROR_INVALID_HANDLE);
  }
}

// The three failures are kept apart: a missing last part is ERROR_FILE_NOT_FOUND, a missing
// directory is ERROR_PATH_NOT_FOUND, and an existing directory is ERROR_ACCESS_DENIED, even when
// named in another case.
TEST_F(FilesTest, DeleteResolvesCaseAndReportsWhatIsMissing) {
  WriteFile("old.fol", "x");
  std::filesystem::create_directory("sub");
  EXPECT_EQ(DosDelete("OLD.FOL"), NO_ERROR);
  EXPECT_FALSE(Exists("old.fol"));
  EXPECT_EQ(DosDelete("OLD.FOL"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosDelete("nodir/OLD.FOL"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(DosDelete("SUB"), ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, InjectedDiskFullLosesTheFailingWriteOnly) {
  // The final 1 lets one write through before the fault begins. The fault is set by name before
  // the file exists, and its lower-case spelling still applies to OUT.TXT.
  pm::InjectFileFault("out.txt", pm::FileOp::kWrite, ERROR_DISK_FULL, 1);
  HFILE out, other;
  ASSERT_EQ(Open("OUT.TXT", &out, OPEN_ACTION_CREATE_IF_NEW, kReadWrite), NO_ERROR);
  ASSERT_EQ(Open("OTHER.TXT", &other, OPEN_ACTION_CREATE_IF_NEW, kReadWrite), NO_ERROR);
  ULONG n = 77;
  EXPECT_EQ(DosWrite(out, "first", 5, &n), NO_ERROR);
  EXPECT_EQ(DosWrite(out, "second", 6, &n), ERROR_DISK_FULL);
  // A failed write reports no bytes, replacing the 5 left by the write before it.
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(DosWrite(out, "third", 5, &n), ERROR_DISK_FULL) << "the device stays full";
  EXPECT_EQ(DosWrite(other, "fine", 4, &n), NO_ERROR);
  pm::ClearFaults();
  // The failed writes did not advance the position, so after "first" the next byte goes to offset
  // 5 and the file reads "first!" with no gap.
  EXPECT_EQ(DosWrite(out, "!", 1, &n), NO_ERROR);
  DosClose(out);
  DosClose(other);
  EXPECT_EQ(ReadFile("OUT.TXT"), "first!");
  EXPECT_EQ(ReadFile("OTHER.TXT"), "fine");
}

// One operation is made to fail per row while the others must keep working. The same code,
// ERROR_READ_FAULT, is used for opens, seeks and closes too, which shows that the injected code is
// returned as given.
TEST_F(FilesTest, InjectedFaultsOnEachOperation) {
  WriteFile("IN.DAT", "0123456789");
  struct Case {
    const char* name;
    pm::FileOp op;
    std::string fault_on;
  };
  const Case cases[] = {{"open, every file", pm::FileOp::kOpen, ""},
                        {"read", pm::FileOp::kRead, "IN.DAT"},
                        {"seek", pm::FileOp::kSeek, "in.dat"},
                        {"close", pm::FileOp::kClose, "In.Dat"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults persist, so without this the one from the previous row would also strike the current
    // one.
    pm::ClearFaults();
    pm::InjectFileFault(c.fault_on, c.op, ERROR_READ_FAULT);
    HFILE hf = 0;
    const APIRET open_rc = Open("IN.DAT", &hf, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY);
    if (c.op == pm::FileOp::kOpen) {
      EXPECT_EQ(open_rc, ERROR_READ_FAULT);
      EXPECT_EQ(pm::OpenFileCount(), 0u);
      // A failed open gives no handle, so the remaining calls have nothing to work on.
      continue;
    }
    ASSERT_EQ(open_rc, NO_ERROR);
    char buf[4];
    ULONG n;
    EXPECT_EQ(DosRead(hf, buf, sizeof buf, &n),
              c.op == pm::FileOp::kRead ? ERROR_READ_FAULT : NO_ERROR);
    EXPECT_EQ(DosSetFilePtr(hf, 0, FILE_BEGIN, &n),
              c.op == pm::FileOp::kSeek ? ERROR_READ_FAULT : NO_ERROR);
    EXPECT_EQ(DosClose(hf), c.op == pm::FileOp::kClose ? ERROR_READ_FAULT : NO_ERROR);
    EXPECT_EQ(pm::OpenFileCount(), 0u) << "a failed close still releases the handle";
  }
}

// A pipe, a device or a directory is refused at once for every access: a
// pipe would keep the open (or the first read) waiting for ever, a device
// like /dev/zero never ends. The pipe's other end is held open here so that
// an open that took it would return rather than hang the test.
TEST_F(FilesTest, OnlyRegularFilesAreOpened) {
  ASSERT_EQ(::mkfifo("PIPE.PRF", 0644), 0);
  // Opening the pipe for both reading and writing makes this descriptor its own other end, so on
  // Linux the call does not wait for a partner.
  const int other_end = ::open("PIPE.PRF", O_RDWR | O_NONBLOCK);
  ASSERT_GE(other_end, 0);
  std::filesystem::create_directory("DIR.FOL");
  struct Case {
    const char* name;
    ULONG flags;
  } cases[] = {
      {"pipe.prf", OPEN_ACTION_OPEN_IF_EXISTS},
      {"PIPE.PRF", OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW},
      {"DIR.FOL", OPEN_ACTION_OPEN_IF_EXISTS},
      {"/dev/zero", OPEN_ACTION_OPEN_IF_EXISTS},
  };
  for (const Case& c : cases) {
    // Four names times three access modes make twelve opens, each of which must be refused with
    // the handle set to 0.
    for (ULONG access : {OPEN_ACCESS_READONLY, OPEN_ACCESS_WRITEONLY, OPEN_ACCESS_READWRITE}) {
      SCOPED_TRACE(std::string(c.name) + " access " + std::to_string(access));
      HFILE hf = 77;
      EXPECT_EQ(Open(c.name, &hf, c.flags, access | OPEN_SHARE_DENYNONE), ERROR_ACCESS_DENIED);
      EXPECT_EQ(hf, 0u);
    }
  }
  EXPECT_EQ(pm::OpenFileCount(), 0u);
  ::close(other_end);
  struct stat st;
  // The replace row is the risky one: an open that removed and recreated the name would leave an
  // ordinary file in place of the pipe.
  ASSERT_EQ(::stat("PIPE.PRF", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left as it was";
  // A regular file behind a link is still a regular file.
  WriteFile("REAL.TXT", "abc");
  std::filesystem::create_symlink("REAL.TXT", "LINK.TXT");
  HFILE hf;
  ASSERT_EQ(Open("LINK.TXT", &hf, OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_READONLY), NO_ERROR);
  char buf[4];
  ULONG n = 0;
  EXPECT_EQ(DosRead(hf, buf, sizeof buf, &n), NO_ERROR);
  EXPECT_EQ(n, 3u);
  DosClose(hf);
}

// The words depend on both the code and what is found under the name, so the same code reads
// differently for a directory, a pipe and a file. ERROR_OPEN_FAILED likewise splits into "does not
// exist" for NEW.TXT and "cannot be opened" for FILE.TXT. No operation fails here; the codes are
// passed in directly. A null name gets the general wording, and a code without words falls back to
// its number.
TEST_F(FilesTest, ErrorCodesHaveWordsAndAccessDeniedSaysWhatIsThere) {
  ASSERT_EQ(::mkfifo("PIPE.PRF", 0644), 0);
  std::filesystem::create_directory("DIR.FOL");
  WriteFile("FILE.TXT", "x");
  struct Case {
    const char* name;
    APIRET rc;
    const char* text;
  } cases[] = {
      {"DIR.FOL", ERROR_ACCESS_DENIED, "it is a directory"},
      {"dir.fol", ERROR_ACCESS_DENIED, "it is a directory"},
      {"PIPE.PRF", ERROR_ACCESS_DENIED, "it is not a regular file"},
      {"FILE.TXT", ERROR_ACCESS_DENIED,
       "access is denied (the file or its directory is read-only)"},
      {"NEW.TXT", ERROR_ACCESS_DENIED, "access is denied (the file or its directory is read-only)"},
      {nullptr, ERROR_ACCESS_DENIED, "access is denied (the file or its directory is read-only)"},
      {"NEW.TXT", ERROR_OPEN_FAILED, "the file does not exist"},
      {"FILE.TXT", ERROR_OPEN_FAILED, "it cannot be opened"},
      {"NEW.TXT", ERROR_FILE_NOT_FOUND, "the file does not exist"},
      {"NO/NEW.TXT", ERROR_PATH_NOT_FOUND, "its directory does not exist"},
      {"NEW.TXT", ERROR_DISK_FULL, "the disk is full"},
      {"NEW.TXT", ERROR_WRITE_FAULT, "the device failed to write"},
      {"NEW.TXT", ERROR_READ_FAULT, "the device failed to read"},
      {"NEW.TXT", ERROR_FILENAME_EXCED_RANGE, "the name is too long"},
      {"NEW.TXT", 4711, "error 4711"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
    EXPECT_EQ(pm::FileErrorText(c.name, c.rc), c.text);
  }
}

// Resetting the windowing state also empties the file table, so a handle kept across the reset is
// refused like one already closed.
TEST_F(FilesTest, ResetClosesOpenFiles) {
  HFILE hf;
  ASSERT_EQ(Open("A.TXT", &hf, OPEN_ACTION_CREATE_IF_NEW, kReadWrite), NO_ERROR);
  pm::ResetWindowing();
  EXPECT_EQ(pm::OpenFileCount(), 0u);
  EXPECT_EQ(DosClose(hf), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace pm_test
