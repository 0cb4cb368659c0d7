// The settings file from arbitrary bytes: written as "QUORVELA.SET" in a
// scratch directory and read by fnLoadSettings as at start-up. Besides the
// sanitizers' findings, a setting turned on by a file the codec refuses, a
// damaged file read without a word to the user, or a whole record that does
// not survive its own encoding is reported.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "shell/reader_state.h"
#include "shell/settings.h"
#include "textstore/codec.h"
#include "transwin/instep.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_settings: %s\n", what);
  std::abort();
}

void EnterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  char dir[] = "/tmp/qvfuzzsettingsXXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) Fail("no scratch directory");
  entered = true;
}

void WriteSettingsFile(const std::uint8_t* data, size_t size) {
  FILE* f = std::fopen(kSettingsFileName, "wb");
  if (f == nullptr) Fail("cannot write the settings file");
  if (size != 0 && std::fwrite(data, 1, size, f) != size) Fail("short write");
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  EnterScratchDirectory();
  static auto* state = new qv::ReaderState();  // lives for the whole run
  (void)state;
  pm::RecordingServices quiet;  // the box of a damaged file is recorded, not shown
  qv::transwin::WindowsInStep().on = true;
  WriteSettingsFile(data, size);
  if (fnLoadSettings() != 0) Fail("an existing settings file was not read");

  SETTINGS decoded{};
  const bool whole = qv::DecodeSettings(qv::Bytes(data, size), &decoded).ok();
  if (!whole && qv::transwin::WindowsInStep().on) Fail("a damaged file turned a setting on");
  if (!whole && quiet.boxes.empty()) Fail("a damaged file was read without a message");
  if (whole && !quiet.boxes.empty()) Fail("a whole file was called damaged");
  if (whole && qv::transwin::WindowsInStep().on != (decoded.fWindowsInStep == TRUE)) {
    Fail("the setting differs from the file");
  }
  if (whole) {
    std::vector<std::uint8_t> image;
    qv::EncodeSettings(decoded, &image);
    if (image.size() != size || std::memcmp(image.data(), data, size) != 0) {
      Fail("the record does not survive its own encoding");
    }
  }
  return 0;
}
