// A translation's configuration file from arbitrary bytes, as the
// configuration editor reads it: written as "FZ.CNF" in a scratch directory,
// shown in the editor's dialog and saved with OK unchanged. Besides the
// sanitizers' findings, a field shown past its record array, or a save that
// writes anything but the record it read, is reported.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/config.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/edit_ids.h"
#include "resources/resources.h"
#include "shell/reader_state.h"
#include "textstore/records.h"

namespace {

constexpr const char* kCnf = "FZ.CNF";

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_config_record: %s\n", what);
  std::abort();
}

void EnterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  char dir[] = "/tmp/qvfuzzcnfXXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) Fail("no scratch directory");
  entered = true;
}

void WriteBytes(const std::uint8_t* data, size_t size) {
  FILE* f = std::fopen(kCnf, "wb");
  if (f == nullptr) Fail("cannot write the configuration file");
  if (size != 0 && std::fwrite(data, 1, size, f) != size) Fail("short write");
  std::fclose(f);
}

std::vector<std::uint8_t> ReadBytes() {
  std::vector<std::uint8_t> bytes;
  FILE* f = std::fopen(kCnf, "rb");
  if (f == nullptr) Fail("the configuration file is gone");
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
    bytes.push_back(static_cast<std::uint8_t>(c));
  std::fclose(f);
  return bytes;
}

// The edited fields: where each lies in the record and what an OK keeps.
struct Field {
  size_t offset;
  size_t size;
  size_t kept;
};
constexpr Field kFields[] = {
    {offsetof(TRANSLATION, szName), sizeof TRANSLATION::szName, 78},
    {offsetof(TRANSLATION, szIconFilename), sizeof TRANSLATION::szIconFilename, 18},
    {offsetof(TRANSLATION, szDataDirectory), sizeof TRANSLATION::szDataDirectory, 98},
};

size_t TextLength(HWND dlg, USHORT id) {
  return static_cast<size_t>(WinQueryWindowTextLength(WinWindowFromID(dlg, id)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static auto* state = new qv::ReaderState();  // lives for the whole run
  (void)state;
  EnterScratchDirectory();
  pm::RecordingServices quiet;  // a refusal's box is recorded, not printed
  qv::RegisterResources();
  WriteBytes(data, size);

  bool ok_offered = false;
  pm::QueueDialogAction(IDD_EDITTRANS, [&](HWND dlg) {
    if (TextLength(dlg, IDC_EDIT_NAME) >= sizeof TRANSLATION::szName ||
        TextLength(dlg, IDC_EDIT_ICON) >= sizeof TRANSLATION::szIconFilename ||
        TextLength(dlg, IDC_EDIT_DATADIR) >= sizeof TRANSLATION::szDataDirectory) {
      Fail("a field shows more than its record array holds");
    }
    ok_offered = WinIsControlEnabled(dlg, DID_OK) != FALSE;
    WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
    pm::DispatchPending();
  });
  fnEditTranslation(NULLHANDLE, "FZ");

  // Unchanged fields keep their bytes, so a save writes the record read,
  // the input's first record, with only a field longer than an OK keeps
  // cut there. A refused record leaves the file as it was.
  const std::vector<std::uint8_t> after = ReadBytes();
  if (ok_offered && size < kTranslationBytes) Fail("OK offered for a short record");
  std::vector<std::uint8_t> expected(data, data + (ok_offered ? kTranslationBytes : size));
  if (ok_offered) {
    for (const Field& f : kFields) {
      const char* text = reinterpret_cast<const char*>(expected.data() + f.offset);
      if (strnlen(text, f.size) > f.kept) expected[f.offset + f.kept] = 0;
    }
  }
  if (after != expected) Fail("the file holds something other than the record read");
  if (!ok_offered && quiet.boxes.empty()) Fail("a refused record was not told");
  pm::ResetWindowing();
  return 0;
}
