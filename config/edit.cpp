// The translation configuration editor: the "Edit Translation
// Configuration" dialog over one .CNF record.
//
// The record is written back only when it was read whole and passes the
// text store's checks of a record; otherwise the dialog says why and offers
// no OK. A save goes to "<name>.new" first and is moved over the .CNF, so
// the file holds the old record or the new one, never a part.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/config.h"
#include "resources/edit_ids.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "textstore/textstore.h"

// The editor's state is its own, apart from the selection dialog's record of
// the same name: everything below up to fnEditTranslation lives in this
// file's unnamed namespace, where these names are found first.
namespace {

constexpr const char* kModule = "edit";
constexpr const char* kNewSuffix = ".new";

// An edited field: its control, the record's array and the characters an
// OK keeps of it.
struct Field {
  USHORT id;
  CHAR* text;
  size_t size;
  size_t kept;
};

std::vector<Field> EditedFields() {
  return {
      {IDC_EDIT_NAME, qv::Config().edit.Translation.szName,
       sizeof qv::Config().edit.Translation.szName, 78},
      {IDC_EDIT_ICON, qv::Config().edit.Translation.szIconFilename,
       sizeof qv::Config().edit.Translation.szIconFilename, 18},
      {IDC_EDIT_DATADIR, qv::Config().edit.Translation.szDataDirectory,
       sizeof qv::Config().edit.Translation.szDataDirectory, 98},
  };
}

std::string CnfName() {
  return std::string(qv::Config().edit.szPrefix) + ".CNF";
}

void Warn(HWND owner, const std::string& text) {
  WinMessageBox(HWND_DESKTOP, owner, text.c_str(), "Error", 0, MB_OK | MB_WARNING | MB_MOVEABLE);
}

// Reads up to one record of the file into Translation, a short file laid
// over zeros; *pulBytes gets how many bytes came. Returns 0, or -1 when the
// file cannot be opened for reading and writing or cannot be read.
SHORT ReadTranslation(PCSZ szFilename, ULONG* pulBytes) {
  *pulBytes = 0;
  HFILE hf = 0;
  ULONG action = 0;
  if (DosOpen(szFilename, &hf, &action, 0, FILE_NORMAL,
              OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
              OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR) {
    return -1;
  }
  std::vector<std::uint8_t> image(kTranslationBytes, 0);
  const APIRET rc = DosRead(hf, image.data(), static_cast<ULONG>(image.size()), pulBytes);
  (void)DosClose(hf);
  if (rc != NO_ERROR) return -1;
  (void)qv::DecodeTranslation(image, &qv::Config().edit.Translation);  // a whole image: cannot fail
  return 0;
}

// Reads the record of szPrefix afresh; returns the fault that keeps it
// from being written back, empty when there is none.
std::string ReadRecord() {
  std::memset(&qv::Config().edit.Translation, 0, sizeof qv::Config().edit.Translation);
  if (!qv::IsPlainPrefix(qv::Config().edit.szPrefix)) {
    return std::string("The translation \"") + qv::Config().edit.szPrefix +
           "\" has no configuration file in the current directory; it cannot be edited.";
  }
  const std::string cnf = CnfName();
  ULONG bytes = 0;
  if (ReadTranslation(cnf.c_str(), &bytes) != 0) {
    return "The configuration file " + cnf + " cannot be read; it cannot be edited.";
  }
  if (bytes < kTranslationBytes) {
    return "The configuration file " + cnf + " holds " + std::to_string(bytes) +
           " bytes, less than one record of " + std::to_string(kTranslationBytes) +
           "; it cannot be edited.";
  }
  if (const qv::Status status = qv::CheckTranslationRecord(qv::Config().edit.Translation);
      !status.ok()) {
    // The check names the file itself ("X.CNF: ..."); the box names it once.
    std::string why = status.message();
    if (const size_t colon = why.find(": "); colon != std::string::npos) why.erase(0, colon + 2);
    WriteDebug((cnf + ": " + why).c_str(), kModule, __LINE__);
    return "The configuration file " + cnf + " is damaged (" + why + "); it cannot be edited.";
  }
  return {};
}

// Puts the prefix and the three edited fields into fields 8001 to 8004.
// Returns 0.
SHORT fnUpdateScreen(HWND hwnd) {
  WinSetDlgItemText(hwnd, IDC_EDIT_ABBREVIATION, qv::Config().edit.szPrefix);
  for (const Field& f : EditedFields()) {
    const std::string text(f.text, strnlen(f.text, f.size));
    WinSetDlgItemText(hwnd, f.id, text.c_str());
  }
  return 0;
}

// Takes fields 8002 to 8004 back, each cut to what an OK keeps and
// NUL-terminated; the bytes after the NUL stay as they were read, so an
// unchanged field writes back the same bytes. Returns 0.
SHORT fnReadScreen(HWND hwnd) {
  for (const Field& f : EditedFields()) {
    std::vector<CHAR> text(f.kept + 1, '\0');
    WinQueryDlgItemText(hwnd, f.id, static_cast<LONG>(text.size()), text.data());
    std::memcpy(f.text, text.data(), strnlen(text.data(), f.kept) + 1);
  }
  return 0;
}

// Writes the whole record to "<szFilename>.new" and moves that over the
// file. Returns 0, or -1 (the file as it was, no .new left) when any step
// fails.
SHORT WriteTranslation(PCSZ szFilename) {
  std::vector<std::uint8_t> image;
  qv::EncodeTranslation(qv::Config().edit.Translation, &image);
  const std::string temp = std::string(szFilename) + kNewSuffix;
  HFILE hf = 0;
  ULONG action = 0;
  if (DosOpen(temp.c_str(), &hf, &action, 0, FILE_NORMAL,
              OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW,
              OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR) {
    return -1;
  }
  ULONG written = 0;
  const APIRET write_rc = DosWrite(hf, image.data(), static_cast<ULONG>(image.size()), &written);
  const APIRET close_rc = DosClose(hf);
  if (write_rc != NO_ERROR || written != image.size() || close_rc != NO_ERROR ||
      DosMove(temp.c_str(), szFilename) != NO_ERROR) {
    (void)DosDelete(temp.c_str());
    return -1;
  }
  return 0;
}

// The fields hold what their record arrays can (the platform's default
// limit would cut a longer name while it is shown); OK only for a record
// that may be written back. Returns TRUE: the focus is set here.
MRESULT OnInitDlg(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  WinSendDlgItemMsg(hwnd, IDC_EDIT_ABBREVIATION, EM_SETTEXTLIMIT,
                    MPFROMSHORT(sizeof qv::Config().edit.szPrefix - 1), 0);
  for (const Field& f : EditedFields()) {
    WinSendDlgItemMsg(hwnd, f.id, EM_SETTEXTLIMIT, MPFROMSHORT(static_cast<USHORT>(f.size - 1)), 0);
  }
  fnUpdateScreen(hwnd);
  WinEnableControl(hwnd, DID_OK, qv::Config().edit.record_fault.empty() ? TRUE : FALSE);
  WinDefDlgProc(hwnd, WM_INITDLG, mp1, mp2);
  // The typing starts in the name, the first field that can be changed.
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EDIT_NAME));
  return MRFROMLONG(TRUE);
}

// A failed save is reported and the dialog stays open with the edits, to
// try again or cancel.
MRESULT OnOk(HWND hwnd) {
  if (!qv::Config().edit.record_fault.empty()) return 0;
  fnReadScreen(hwnd);
  const std::string cnf = CnfName();
  if (WriteTranslation(cnf.c_str()) != 0) {
    WriteDebug(("cannot write " + cnf).c_str(), kModule, __LINE__);
    Warn(hwnd, "The configuration file " + cnf + " could not be written; the file is as it was.");
    return 0;
  }
  WinDismissDlg(hwnd, 0);
  return 0;
}

MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  if (SHORT1FROMMP(mp1) == DID_OK) return OnOk(hwnd);
  return WinDefDlgProc(hwnd, WM_COMMAND, mp1, mp2);
}

MRESULT OnHelpError(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  LogHelpError(mp1, kModule, __LINE__);
  return WinDefDlgProc(hwnd, HM_ERROR, mp1, mp2);
}

MRESULT fnEditDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return OnInitDlg(hwnd, mp1, mp2);
    case WM_COMMAND:
      return OnCommand(hwnd, mp1, mp2);
    case HM_ERROR:
      return OnHelpError(hwnd, mp1, mp2);
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

// A fault is told before the dialog opens, over the window that asked.
SHORT RunEditor(HWND hwnd, PCSZ szPrfx) {
  std::memset(qv::Config().edit.szPrefix, 0, sizeof qv::Config().edit.szPrefix);
  std::snprintf(qv::Config().edit.szPrefix, sizeof qv::Config().edit.szPrefix, "%s",
                szPrfx != nullptr ? szPrfx : "");
  qv::Config().edit.record_fault = ReadRecord();
  if (!qv::Config().edit.record_fault.empty())
    Warn(hwnd != NULLHANDLE ? hwnd : qv::Shell().hwndMainClient, qv::Config().edit.record_fault);
  return static_cast<SHORT>(WinDlgBox(HWND_DESKTOP, qv::Shell().hwndMainClient, fnEditDlgProc, 0,
                                      IDD_EDITTRANS, nullptr));
}

}  // namespace

SHORT fnEditTranslation(HWND hwnd, PCSZ szPrfx) {
  return RunEditor(hwnd, szPrfx);
}
