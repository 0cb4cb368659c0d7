// LEXTALLY on arbitrary concordance indexes: the input is the CONC.INX, the
// CONC.DAT exists and is empty. Checks that one line is listed per whole
// entry with a count, and that no file is left open.
#include <unistd.h>  // mkdtemp

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lister/lextally.h"
#include "platform/core/pm_testing.h"
#include "textstore/codec.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_lister: %s\n", what.c_str());
  std::abort();
}

// The directory the tool runs in, for the whole run. The fuzzer itself keeps
// the directory it was started in (its corpus paths may be relative), so the
// tool's directory is entered only while the tool runs.
struct WorkDir {
  WorkDir() {
    char name[] = "/tmp/qvfuzzlisterXXXXXX";
    if (mkdtemp(name) == nullptr) Fail("mkdtemp failed");
    path = name;
    std::ofstream(path + "/CONC.DAT", std::ios::binary);
  }
  ~WorkDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

class EnterDir {
 public:
  explicit EnterDir(const std::string& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~EnterDir() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

WorkDir* work = nullptr;
pm::RecordingServices* services = nullptr;

size_t CountedEntries(const std::uint8_t* data, size_t size) {
  size_t n = 0;
  for (size_t at = 0; at + 16 <= size; at += 16) {
    if (qv::LoadU16(data + at + 10) != 0) ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  work = new WorkDir();
  std::atexit([] { delete work; });
  services = new pm::RecordingServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  services->Clear();
  {
    std::ofstream inx(work->path + "/CONC.INX", std::ios::binary | std::ios::trunc);
    inx.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::filesystem::remove(work->path + "/LEXTALLY.LOG");
  char program[] = "lextally", data_name[] = "CONC.DAT", index_name[] = "CONC.INX";
  char* argv[] = {program, data_name, index_name, nullptr};
  {
    EnterDir in(work->path);
    if (LextallyMain(3, argv) != 0) Fail("non-zero exit status");
  }
  if (pm::OpenFileCount() != 0) Fail("a file was left open");
  if (!services->beeps.empty()) Fail("beeped although both files exist");

  std::ifstream log(work->path + "/LEXTALLY.LOG", std::ios::binary);
  size_t lines = 0;
  for (std::string line; std::getline(log, line); ++lines) {
    if (line.size() < 36 || line[20] != ' ' || line[27] != ' ') Fail("malformed line: " + line);
  }
  const size_t want = CountedEntries(data, size);
  if (lines != want) {
    Fail(std::to_string(lines) + " lines for " + std::to_string(want) + " counted entries");
  }
  return 0;
}
