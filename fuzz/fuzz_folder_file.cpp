// A folder file from arbitrary bytes: written as "INPUT.FOL" in a scratch
// directory and loaded as Open Folder loads a chosen file, with the tiny
// translation open so that records are checked against it. Besides the
// sanitizers' findings, a load that takes a file in part, keeps entries the
// file does not hold, or leaves an abbreviation unterminated is reported; a
// refused file must leave the folder exactly as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "folder/folder.h"
#include "folder/folder_internal.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "shell/reader_state.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"

namespace {

constexpr const char* kInput = "INPUT.FOL";

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_folder_file: %s\n", what);
  std::abort();
}

void EnterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  char dir[] = "/tmp/qvfuzzfolderXXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) Fail("no scratch directory");
  qv::testing::WriteTranslation(qv::testing::TinyTranslation(), dir);
  entered = true;
}

void WriteInput(const std::uint8_t* data, size_t size) {
  FILE* f = std::fopen(kInput, "wb");
  if (f == nullptr) Fail("cannot write the input file");
  if (size != 0 && std::fwrite(data, 1, size, f) != size) Fail("short write");
  std::fclose(f);
}

// Two entries the folder holds before the load.
void FillFolder() {
  auto* entries = static_cast<FOLDER*>(qv::Shell().pFolder);
  std::memset(qv::Shell().pFolder, 0, static_cast<size_t>(qv::Shell().lFolderSize));
  for (int i = 0; i < 2; ++i) {
    std::snprintf(entries[i].szTransAbbrev, sizeof entries[i].szTransAbbrev, "TNY");
    entries[i].usFirstVerse = static_cast<USHORT>(i + 1);
    entries[i].usLastVerse = static_cast<USHORT>(i + 3);
  }
  qv::Folder().sNumFolderItems = 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  EnterScratchDirectory();
  const auto state = std::make_unique<qv::ReaderState>();  // fresh for each input
  pm::RecordingServices quiet;  // the refusal's box is recorded, not shown
  static std::vector<std::uint8_t> block(kFolderBlockBytes);
  qv::Shell().pFolder = block.data();
  qv::Shell().lFolderSize = kFolderBlockBytes;
  const HWND client = qv::testing::OpenTestSlot(0, "TNY");
  if (client == NULLHANDLE) Fail("the tiny translation did not open");
  FillFolder();
  const std::vector<std::uint8_t> before(block.begin(), block.end());
  WriteInput(data, size);

  const bool loaded = qv::folder::LoadFolderFrom(client, kInput);
  if (qv::Folder().hfFolder != 0) Fail("the folder file was left open");
  if (!loaded) {
    if (qv::Folder().sNumFolderItems != 2 || block != before)
      Fail("a refused file changed the folder");
    if (quiet.boxes.empty()) Fail("a refused file was not reported");
  } else {
    if (size % qv::kFolderRecordBytes != 0 ||
        static_cast<size_t>(qv::Folder().sNumFolderItems) != size / qv::kFolderRecordBytes ||
        qv::Folder().sNumFolderItems > kMaxFolderItems) {
      Fail("the folder does not hold exactly the file's records");
    }
    std::vector<std::uint8_t> image;
    const auto* entries = static_cast<const FOLDER*>(qv::Shell().pFolder);
    for (SHORT i = 0; i < qv::Folder().sNumFolderItems; ++i) {
      if (strnlen(entries[i].szTransAbbrev, sizeof entries[i].szTransAbbrev) >=
          sizeof entries[i].szTransAbbrev) {
        Fail("an abbreviation was taken unterminated");
      }
      qv::EncodeFolder(entries[i], &image);
    }
    if (image.size() != size || (size != 0 && std::memcmp(image.data(), data, size) != 0)) {
      Fail("the entries differ from the file's records");
    }
    for (size_t b = image.size(); b < block.size(); ++b) {
      if (block[b] != 0) Fail("bytes behind the entries are not zero");
    }
  }
  qv::testing::CloseSlots();
  pm::ClearFaults();
  pm::ResetWindowing();
  return 0;
}
