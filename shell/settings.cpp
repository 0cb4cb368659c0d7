// The settings file: read at start into the settings' owners, written at
// Exit from them. A missing or damaged file leaves every setting off; the
// state file and everything else load as they would without it.
#include "shell/settings.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "shell/shell_internal.h"
#include "textstore/codec.h"
#include "transwin/instep.h"

namespace {

// Written in full and then moved over the settings file, so that an
// interrupted save leaves the previous file whole.
constexpr const char* kSettingsFileNew = "QUORVELA.SET.new";

void ReportSettingsFault(const std::string& text) {
  WriteDebug(text.c_str(), qv::shell::kModule, __LINE__);
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "Error", 0, MB_OK | MB_WARNING);
}

// A settings file that is there and cannot be read (a directory, no access).
SHORT CannotRead(APIRET rc) {
  ReportSettingsFault("The settings " + qv::shell::FullPath(kSettingsFileName) +
                      " could not be read: " + pm::FileErrorText(kSettingsFileName, rc) +
                      ". The reader starts with its settings off.");
  return -1;
}

// The settings' owners from a whole record, and back.
void Apply(const SETTINGS& s) {
  qv::transwin::WindowsInStep().on = s.fWindowsInStep == TRUE;
}

SETTINGS Collect() {
  SETTINGS s{};
  std::memcpy(s.achMagic, kSettingsMagic, sizeof s.achMagic);
  s.usVersion = kSettingsVersion;
  s.fWindowsInStep = qv::transwin::WindowsInStep().on ? TRUE : FALSE;
  return s;
}

}  // namespace

SHORT fnLoadSettings() {
  Apply(SETTINGS{});
  HFILE hf = 0;
  ULONG action = 0;
  if (const APIRET rc = DosOpen(kSettingsFileName, &hf, &action, 0, FILE_NORMAL,
                                OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                                OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr);
      rc != NO_ERROR) {
    if (rc == ERROR_OPEN_FAILED || rc == ERROR_FILE_NOT_FOUND) return 0;  // a first run
    return CannotRead(rc);
  }
  // One byte more than the record, so that a longer file is told apart.
  std::vector<std::uint8_t> image(qv::kSettingsBytes + 1);
  ULONG got = 0;
  const APIRET rc = DosRead(hf, image.data(), static_cast<ULONG>(image.size()), &got);
  DosClose(hf);
  if (rc != NO_ERROR) return CannotRead(rc);
  image.resize(got);
  SETTINGS s{};
  if (const qv::Status status = qv::DecodeSettings(image, &s); !status.ok()) {
    ReportSettingsFault("The settings " + qv::shell::FullPath(kSettingsFileName) +
                        " are damaged (" + status.message() +
                        "). The reader starts with its settings off; Exit writes them anew.");
    return 0;
  }
  Apply(s);
  return 0;
}

SHORT fnSaveSettings() {
  std::vector<std::uint8_t> image;
  qv::EncodeSettings(Collect(), &image);
  if (const APIRET rc = qv::shell::ReplaceFile(kSettingsFileName, kSettingsFileNew, image);
      rc != NO_ERROR) {
    ReportSettingsFault(
        "The settings could not be saved to " + qv::shell::FullPath(kSettingsFileName) + ": " +
        pm::FileErrorText(kSettingsFileName, rc) + ". The file is as it was before.");
    return -1;
  }
  return 0;
}
