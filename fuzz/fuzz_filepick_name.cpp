// Text typed into the file-open dialog's file name field: the text rules
// (what kind of entry it is, a pattern's directory part, the joined path)
// with their invariants, then the dialog itself, headless in a scratch
// directory, with the text typed and Open pressed. The answer is empty or a
// plain path naming what was typed, never a cut one; the current directory
// is the scratch directory again afterwards, wherever the text led.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "config/filepick.h"
#include "config/filepick_path.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/filepick_ids.h"
#include "resources/resources.h"
#include "shell/reader_state.h"

namespace {

constexpr size_t kFieldChars = 98;
constexpr SHORT kCallerLength = 99;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_filepick_name: %s\n", what.c_str());
  std::abort();
}

std::string Slashes(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

pm::RecordingServices*& Services() {
  static pm::RecordingServices* services = nullptr;  // lives for the whole run
  return services;
}

std::string& ScratchDir() {
  static std::string dir;
  return dir;
}

void CheckRules(const std::string& typed) {
  const qv::TypedKind kind = qv::ClassifyTyped(typed);
  const bool blank = typed.find_first_not_of(' ') == std::string::npos;
  const bool wild = typed.find_first_of("*?") != std::string::npos;
  if ((kind == qv::TypedKind::kEmpty) != blank) Fail("empty kind");
  if (!blank && (kind == qv::TypedKind::kPattern) != wild) Fail("pattern kind");

  const qv::PatternParts parts = qv::SplitPattern(typed);
  if (parts.pattern.find_first_of("/\\") != std::string::npos) Fail("separator in a pattern");
  const std::string all = Slashes(typed);
  if (parts.directory.empty()) {
    if (parts.pattern != typed) Fail("a pattern without a directory changed");
  } else {
    const std::string tail = "/" + parts.pattern;
    if (all.size() < tail.size() || all.compare(all.size() - tail.size(), tail.size(), tail) != 0) {
      Fail("the pattern is not the end of the text");
    }
    const std::string front = all.substr(0, all.size() - tail.size());
    if (parts.directory != (front.empty() ? "/" : front))
      Fail("the directory part is not the front");
  }

  const std::string joined = qv::JoinPlainPath("/dir", typed);
  if (joined.empty() || joined.front() != '/') Fail("a joined path that is not absolute");
  if (joined.find('\\') != std::string::npos) Fail("a backslash in a joined path");
  const bool full = !all.empty() && all.front() == '/';
  if (joined != (full ? all : "/dir/" + all)) Fail("joined \"" + joined + "\"");
}

void CheckDialog(const std::string& typed) {
  const std::string field = typed.substr(0, kFieldChars);
  pm::QueueDialogAction(IDD_FILEPICK, [&](HWND dlg) {
    pm::InputText(WinWindowFromID(dlg, IDC_FP_FILENAME), field);
    pm::InputButton(WinWindowFromID(dlg, IDC_FP_OPEN));
    pm::DispatchPending();
  });
  CHAR buffer[kCallerLength + 1];
  std::memset(buffer, 'q', sizeof buffer);
  // A dialog the action leaves open is cancelled by the headless driver.
  const SHORT result = fnFilePick(NULLHANDLE, "*.TXT", buffer, kCallerLength);
  if (result != 0 && result != DID_CANCEL) Fail("dialog result " + std::to_string(result));
  if (std::memchr(buffer, '\0', sizeof buffer) == nullptr) Fail("answer not terminated");
  const std::string answer = buffer;
  if (std::filesystem::current_path().string() != ScratchDir()) Fail("directory not put back");
  if (answer.empty()) {
    // Only a name that fits comes back; patterns and blanks never end it.
    if (qv::ClassifyTyped(field) == qv::TypedKind::kName &&
        qv::JoinPlainPath(ScratchDir(), field).size() <= static_cast<size_t>(kCallerLength)) {
      Fail("a name that fits gave no answer");
    }
    return;
  }
  if (qv::ClassifyTyped(field) != qv::TypedKind::kName) Fail("answer for a pattern or blank");
  if (answer != qv::JoinPlainPath(ScratchDir(), field)) Fail("answer \"" + answer + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static auto* state = new qv::ReaderState();  // lives for the whole run
  (void)state;
  char dir[] = "/tmp/qvfuzzpickXXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) Fail("no scratch directory");
  std::filesystem::create_directory("sub");
  std::ofstream("a.TXT") << "x";
  std::ofstream("sub/b.txt") << "x";
  ScratchDir() = std::filesystem::current_path().string();
  Services() = new pm::RecordingServices();  // boxes are answered, not shown
  qv::RegisterResources();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // Text stops at the first zero byte, as it would in a field.
  const std::string typed(reinterpret_cast<const char*>(data),
                          strnlen(reinterpret_cast<const char*>(data), size));
  Services()->Clear();
  CheckRules(typed);
  CheckDialog(typed);
  return 0;
}
