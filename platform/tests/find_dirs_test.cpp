// Find-first/next: patterns, attribute filters, entry contents and the end of
// a search; the current drive and directory.

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// Searches a small fixed directory tree with DosFindFirst and DosFindNext and checks names,
// attributes, sizes and codes, then tests the drive and current directory calls. A search lives in
// its handle: the first call opens it and returns entries, later calls continue it, and it has to
// be closed even after the last entry. The count passed in is the number of entries wanted and
// comes back as the number delivered, so it must be set again before each call. Expected names are
// listed in order, sorted without regard to case.
class FindTest : public TempDirTest {
 protected:
  void SetUp() override {
    // The base goes first because the relative names below are meant for the directory it
    // prepares.
    TempDirTest::SetUp();
    WriteFile("A.TXT", "12345");
    WriteFile("b.txt", "");
    WriteFile("c.dat", "");
    WriteFile("README", "");
    WriteFile(".hidden", "");
    std::filesystem::create_directory("Sub");
    WriteFile("Sub/x.TXT", "");
  }

  // Every name the search yields, one entry per call, or the failing code.
  static std::vector<std::string> FindAll(const char* pattern, ULONG attr, APIRET* rc) {
    std::vector<std::string> names;
    // HDIR_CREATE asks for a new search; the call replaces it with the handle that the later calls
    // need.
    HDIR hdir = HDIR_CREATE;
    FILEFINDBUF3 buf;
    ULONG count = 1;
    *rc = DosFindFirst(pattern, &hdir, attr, &buf, sizeof buf, &count, FIL_STANDARD);
    // A search that fails at the start leaves nothing to continue or close, so the helper returns
    // at once with an empty list.
    if (*rc != NO_ERROR) {
      EXPECT_EQ(count, 0u);
      return names;
    }
    APIRET next = NO_ERROR;
    while (next == NO_ERROR) {
      EXPECT_EQ(count, 1u);
      // The name is stored before asking for more, because the first entry already came from
      // DosFindFirst.
      names.emplace_back(buf.achName, buf.cchName);
      // The last call overwrote the count with what it delivered; this asks for one entry again.
      count = 1;
      next = DosFindNext(hdir, &buf, sizeof buf, &count);
    }
    EXPECT_EQ(next, ERROR_NO_MORE_FILES) << "the end of a search is not an error";
    EXPECT_EQ(count, 0u);
    // Asking once more past the end must give the same answer, and the handle stays valid until it
    // is closed.
    EXPECT_EQ(DosFindNext(hdir, &buf, sizeof buf, &count), ERROR_NO_MORE_FILES);
    EXPECT_EQ(DosFindClose(hdir), NO_ERROR);
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(FindTest, PatternsAndAttributes) {
  struct Case {
    const char* pattern;
    ULONG attr;
    APIRET rc;
    Names names;
  };
  // The attribute widens the result: FILE_HIDDEN adds .hidden to the normal files and
  // FILE_DIRECTORY adds the directories, while MUST_HAVE_DIRECTORY narrows it to directories
  // alone. A name without a dot still matches "*.*" and "readme.*". "x*" finds nothing, since the
  // search does not descend into Sub, and that differs from a directory that is missing.
  const Case cases[] = {
      {"*.txt", FILE_NORMAL, NO_ERROR, {"A.TXT", "b.txt"}},
      {"?.TXT", FILE_NORMAL, NO_ERROR, {"A.TXT", "b.txt"}},
      {"*", FILE_NORMAL, NO_ERROR, {"A.TXT", "b.txt", "c.dat", "README"}},
      {"*.*", FILE_NORMAL, NO_ERROR, {"A.TXT", "b.txt", "c.dat", "README"}},
      {"readme.*", FILE_NORMAL, NO_ERROR, {"README"}},
      {"*E*", FILE_NORMAL, NO_ERROR, {"README"}},
      {"x*", FILE_NORMAL, ERROR_NO_MORE_FILES, {}},
      {"*", FILE_HIDDEN, NO_ERROR, {".hidden", "A.TXT", "b.txt", "c.dat", "README"}},
      {"*", FILE_DIRECTORY, NO_ERROR, {".", "..", "A.TXT", "b.txt", "c.dat", "README", "Sub"}},
      {"*.*", MUST_HAVE_DIRECTORY | FILE_DIRECTORY, NO_ERROR, {".", "..", "Sub"}},
      {"SUB/*", FILE_NORMAL, NO_ERROR, {"x.TXT"}},
      {"sub\\*.txt", FILE_NORMAL, NO_ERROR, {"x.TXT"}},
      {"nowhere/*", FILE_NORMAL, ERROR_PATH_NOT_FOUND, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " attr " + std::to_string(c.attr));
    APIRET rc;
    // FindAll fills rc, so this comparison has to come before the one that reads it.
    EXPECT_EQ(FindAll(c.pattern, c.attr, &rc), c.names);
    EXPECT_EQ(rc, c.rc);
  }
}

TEST_F(FindTest, EntriesDescribeTheFile) {
  ASSERT_EQ(chmod("A.TXT", 0444), 0);
  HDIR hdir = HDIR_CREATE;
  FILEFINDBUF3 buf[3];
  // In sorted order the first three entries are ".", ".." and "A.TXT", which is why the file is
  // looked for at index 2.
  ULONG count = 3;
  ASSERT_EQ(DosFindFirst("*", &hdir, FILE_DIRECTORY, buf, sizeof buf, &count, FIL_STANDARD),
            NO_ERROR);
  ASSERT_EQ(count, 3u) << "several entries per call when asked and room allows";
  EXPECT_STREQ(buf[2].achName, "A.TXT");
  EXPECT_EQ(buf[2].cchName, 5);
  EXPECT_EQ(buf[2].cbFile, 5u);
  // Compared for equality, so no other attribute bit may be set beside the read-only one.
  EXPECT_EQ(buf[2].attrFile, FILE_READONLY) << "read-only files are reported, not left out";
  EXPECT_EQ(buf[0].attrFile & FILE_DIRECTORY, FILE_DIRECTORY);
  // The offset leads from one entry to the next, and 0 marks the last one in the buffer.
  EXPECT_EQ(buf[0].oNextEntryOffset, sizeof(FILEFINDBUF3));
  EXPECT_EQ(buf[2].oNextEntryOffset, 0u);
  // The buffer size given has room for one entry, which wins over the 100 asked for. The search
  // resumes after A.TXT, at b.txt.
  count = 100;
  ASSERT_EQ(DosFindNext(hdir, buf, sizeof buf[0], &count), NO_ERROR);
  EXPECT_EQ(count, 1u) << "no more entries than the buffer holds";
  EXPECT_STREQ(buf[0].achName, "b.txt");
  ASSERT_EQ(DosFindClose(hdir), NO_ERROR);
  EXPECT_EQ(DosFindClose(hdir), ERROR_INVALID_HANDLE);
  EXPECT_EQ(DosFindNext(hdir, buf, sizeof buf, &count), ERROR_INVALID_HANDLE);
  chmod("A.TXT", 0644);
}

TEST_F(FindTest, BadArguments) {
  FILEFINDBUF3 buf;
  ULONG count = 1;
  HDIR hdir = HDIR_CREATE;
  // One byte less than a single entry is already too small.
  EXPECT_EQ(DosFindFirst("*", &hdir, 0, &buf, sizeof buf - 1, &count, FIL_STANDARD),
            ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(DosFindFirst("*", &hdir, 0, &buf, sizeof buf, &count, 2), ERROR_INVALID_PARAMETER);
  hdir = 0x4242;
  EXPECT_EQ(DosFindFirst("*", &hdir, 0, &buf, sizeof buf, &count, FIL_STANDARD),
            ERROR_INVALID_HANDLE);
  // The system handle needs no creation and keeps its value. A second DosFindFirst on it drops the
  // *.dat search and begins again with *.txt.
  hdir = HDIR_SYSTEM;
  EXPECT_EQ(DosFindFirst("*.dat", &hdir, 0, &buf, sizeof buf, &count, FIL_STANDARD), NO_ERROR);
  EXPECT_EQ(hdir, HDIR_SYSTEM);
  EXPECT_EQ(DosFindFirst("*.txt", &hdir, 0, &buf, sizeof buf, &count, FIL_STANDARD), NO_ERROR);
  EXPECT_STREQ(buf.achName, "A.TXT") << "the system handle starts a new search";
  EXPECT_EQ(DosFindClose(HDIR_SYSTEM), NO_ERROR);
}

using DirsTest = TempDirTest;

// Drives are numbered from 1 for A, so 3 is C, and the map has bit 3 - 1 = 2 set for it. It is the
// only drive, so 1 and 4 are refused.
TEST_F(DirsTest, OneDriveAndTheCurrentDirectory) {
  ULONG disk = 0, map = 0;
  ASSERT_EQ(DosQueryCurrentDisk(&disk, &map), NO_ERROR);
  EXPECT_EQ(disk, 3u);
  EXPECT_EQ(map, 1u << 2);
  EXPECT_EQ(DosSetDefaultDisk(3), NO_ERROR);
  EXPECT_EQ(DosSetDefaultDisk(4), ERROR_INVALID_DRIVE);
  EXPECT_EQ(DosSetDefaultDisk(1), ERROR_INVALID_DRIVE);

  const std::string cwd = std::filesystem::current_path().string();
  char buf[4096];
  ULONG len = sizeof buf;
  ASSERT_EQ(DosQueryCurrentDir(0, buf, &len), NO_ERROR);
  EXPECT_EQ(std::string("/") + buf, cwd);
  ULONG small = 3;
  // A path of "/tmp/x" has 6 characters; without the slash it is 5, and the terminator makes 6
  // again, so the size needed equals cwd.size().
  EXPECT_EQ(DosQueryCurrentDir(3, buf, &small), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(small, cwd.size()) << "needed size: path without '/' plus terminator";
  EXPECT_EQ(DosQueryCurrentDir(4, buf, &len), ERROR_INVALID_DRIVE);

  std::filesystem::create_directory("Folders");
  ASSERT_EQ(DosSetCurrentDir("FOLDERS"), NO_ERROR);
  // The directory entered is the real "Folders", although it was asked for as "FOLDERS".
  EXPECT_EQ(std::filesystem::current_path(), dir_ / "Folders");
  ASSERT_EQ(DosSetCurrentDir(".."), NO_ERROR);
  EXPECT_EQ(std::filesystem::current_path(), dir_);
  EXPECT_EQ(DosSetCurrentDir("missing"), ERROR_PATH_NOT_FOUND);
  WriteFile("plain", "");
  EXPECT_EQ(DosSetCurrentDir("plain"), ERROR_PATH_NOT_FOUND);
  // Neither failed change, to a missing name or to a plain file, moved the current directory.
  EXPECT_EQ(std::filesystem::current_path(), dir_);
}

}  // namespace
}  // namespace pm_test
