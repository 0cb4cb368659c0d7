// The folder in memory and its file: clearing, saving and loading. A folder
// file is its entries' records back to back (no header, no count). Loading
// takes a file only when it is whole and every record fits the translation
// it names; saving writes a new file beside the chosen one and puts it in
// place in one step, so a failed save leaves the old file as it was.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/filepick.h"
#include "folder/folder_internal.h"
#include "resources/folder_ids.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "textstore/state.h"

namespace {

constexpr PCSZ kModule = "FOLDFILE";
constexpr PCSZ kPattern = "*.FOL";
constexpr SHORT kNameChars = 99;
constexpr size_t kMaxFileBytes = static_cast<size_t>(kMaxFolderItems) * qv::kFolderRecordBytes;
// The new file a save writes before it replaces the chosen one.
constexpr PCSZ kSaveSuffix = ".new";

void CloseFolderFile() {
  if (qv::Folder().hfFolder != 0) (void)DosClose(qv::Folder().hfFolder);
  qv::Folder().hfFolder = 0;
}

void Warn(HWND hwnd, const std::string& text) {
  WinMessageBox(HWND_DESKTOP, hwnd, text.c_str(), "Error", 0, MB_OK | MB_WARNING | MB_MOVEABLE);
}

// Why the chosen file could not be saved to, in the user's words.
void WarnNotSaved(HWND hwnd, APIRET rc) {
  Warn(hwnd, std::string("The folder could not be saved to ") + qv::Folder().szFolderFilename +
                 ": " + pm::FileErrorText(qv::Folder().szFolderFilename, rc) +
                 ". The file is as it was.");
}

// The beep and the log line, and a box saying which file and why: the beep
// alone goes unnoticed.
void ReportOpenFailure(HWND hwnd, APIRET rc, FolderFileUse use) {
  pm::Beep(pm::kToneFailed);
  CHAR msg[160];
  std::snprintf(msg, sizeof msg, "Error #%d opening %s", static_cast<int>(rc),
                qv::Folder().szFolderFilename);
  WriteDebug(msg, kModule, static_cast<SHORT>(__LINE__));
  if (use == FolderFileUse::kSave) {
    WarnNotSaved(hwnd, rc);
  } else {
    Warn(hwnd, std::string("The folder file ") + qv::Folder().szFolderFilename +
                   " could not be opened: " + pm::FileErrorText(qv::Folder().szFolderFilename, rc) +
                   ". The folder is as it was.");
  }
}

void RefuseFile(HWND hwnd, const std::string& why) {
  Warn(hwnd, std::string("The folder file ") + qv::Folder().szFolderFilename +
                 " was not loaded: " + why + ".");
}

// The whole file from its start, one byte past the largest folder so that a
// longer file shows. False when a read fails.
bool ReadWholeFile(HFILE hf, std::vector<std::uint8_t>* bytes) {
  bytes->assign(kMaxFileBytes + 1, 0);
  size_t got = 0;
  while (got < bytes->size()) {
    ULONG n = 0;
    if (DosRead(hf, bytes->data() + got, static_cast<ULONG>(bytes->size() - got), &n) != NO_ERROR) {
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  bytes->resize(got);
  return true;
}

bool InTranslation(const TRANSLATION* tr, USHORT v) {
  if (v == 0 || v == 0xFFFF) return false;
  return tr == nullptr || v < tr->sNumVersesInBible;
}

// The entries of a folder file, or the reason it is refused.
bool DecodeFolderFile(const std::vector<std::uint8_t>& bytes, std::vector<FOLDER>* entries,
                      std::string* why) {
  if (bytes.size() > kMaxFileBytes) {
    *why = "it holds more than " + std::to_string(kMaxFolderItems) + " entries";
    return false;
  }
  if (bytes.size() % qv::kFolderRecordBytes != 0) {
    *why = "its " + std::to_string(bytes.size()) + " bytes are not whole entries of " +
           std::to_string(qv::kFolderRecordBytes) + " bytes";
    return false;
  }
  const size_t n = bytes.size() / qv::kFolderRecordBytes;
  entries->assign(n, FOLDER{});
  for (size_t i = 0; i < n; ++i) {
    const qv::Bytes record(bytes.data() + i * qv::kFolderRecordBytes, qv::kFolderRecordBytes);
    FOLDER& entry = (*entries)[i];
    if (qv::Status s = qv::DecodeFolder(record, &entry); !s.ok()) {
      *why = "entry " + std::to_string(i + 1) + ": " + s.message();
      return false;
    }
    const TRANSLATION* tr = qv::folder::NumberingOf(entry);
    if (!InTranslation(tr, entry.usFirstVerse) || !InTranslation(tr, entry.usLastVerse)) {
      *why = "entry " + std::to_string(i + 1) + " names verses outside translation " +
             std::string(entry.szTransAbbrev);
      return false;
    }
  }
  return true;
}

APIRET OpenForLoad(PCSZ name, HFILE* hf) {
  ULONG action = 0;
  return DosOpen(name, hf, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS,
                 OPEN_SHARE_DENYNONE | OPEN_ACCESS_READONLY, nullptr);
}

APIRET OpenForSave(PCSZ name, HFILE* hf) {
  ULONG action = 0;
  return DosOpen(name, hf, &action, 0, FILE_NORMAL,
                 OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW,
                 OPEN_SHARE_DENYNONE | OPEN_ACCESS_WRITEONLY, nullptr);
}

}  // namespace

SHORT fnClearFolder(HWND) {
  if (qv::Shell().pFolder != nullptr && qv::Shell().lFolderSize > 0)
    std::memset(qv::Shell().pFolder, 0, static_cast<size_t>(qv::Shell().lFolderSize));
  qv::Folder().sNumFolderItems = 0;
  if (qv::Shell().hwndFolder != NULLHANDLE && WinIsWindow(0, qv::Shell().hwndFolder)) {
    WinSendDlgItemMsg(qv::Shell().hwndFolder, IDC_FOLDER_LIST, LM_DELETEALL, 0, 0);
  }
  return 0;
}

SHORT fnOpenFolderFile(HWND hwnd, FolderFileUse use) {
  CloseFolderFile();
  qv::Folder().save_temp_name.clear();
  // The chooser starts from the name chosen last; a cancel keeps that name.
  CHAR chosen[sizeof qv::Folder().szFolderFilename];
  std::memcpy(chosen, qv::Folder().szFolderFilename, sizeof chosen);
  fnFilePick(hwnd, kPattern, chosen, kNameChars);
  chosen[kNameChars] = '\0';
  if (chosen[0] == '\0') return 0;
  std::memcpy(qv::Folder().szFolderFilename, chosen, sizeof qv::Folder().szFolderFilename);

  APIRET rc = NO_ERROR;
  if (use == FolderFileUse::kLoad) {
    rc = OpenForLoad(qv::Folder().szFolderFilename, &qv::Folder().hfFolder);
  } else {
    qv::Folder().save_temp_name = std::string(qv::Folder().szFolderFilename) + kSaveSuffix;
    rc = OpenForSave(qv::Folder().save_temp_name.c_str(), &qv::Folder().hfFolder);
  }
  if (rc != NO_ERROR) {
    qv::Folder().hfFolder = 0;
    qv::Folder().save_temp_name.clear();
    ReportOpenFailure(hwnd, rc, use);
    return -1;
  }
  return 0;
}

SHORT fnWriteFolderFile(HWND hwnd) {
  if (qv::Folder().hfFolder == 0 || qv::Folder().save_temp_name.empty()) return -1;
  std::vector<std::uint8_t> bytes;
  const FOLDER* entries = qv::folder::Entries();
  for (SHORT i = 0; entries != nullptr && i < qv::Folder().sNumFolderItems; ++i) {
    qv::EncodeFolder(entries[i], &bytes);
  }
  ULONG written = 0;
  APIRET rc = bytes.empty() ? NO_ERROR
                            : DosWrite(qv::Folder().hfFolder, bytes.data(),
                                       static_cast<ULONG>(bytes.size()), &written);
  if (rc == NO_ERROR && written != bytes.size()) rc = ERROR_DISK_FULL;  // cut short
  const APIRET close_rc = DosClose(qv::Folder().hfFolder);
  qv::Folder().hfFolder = 0;
  if (rc == NO_ERROR) rc = close_rc;
  if (rc == NO_ERROR)
    rc = DosMove(qv::Folder().save_temp_name.c_str(), qv::Folder().szFolderFilename);
  if (rc != NO_ERROR) (void)DosDelete(qv::Folder().save_temp_name.c_str());
  qv::Folder().save_temp_name.clear();
  if (rc != NO_ERROR) {
    WarnNotSaved(hwnd, rc);
    return -1;
  }
  return 0;
}

SHORT fnLoadFolder(HWND hwnd) {
  if (fnOpenFolderFile(hwnd, FolderFileUse::kLoad) != 0 || qv::Folder().hfFolder == 0) return 0;
  qv::folder::LoadOpenedFolderFile(hwnd);
  return 0;
}

namespace qv::folder {

bool LoadOpenedFolderFile(HWND hwnd) {
  std::vector<std::uint8_t> bytes;
  const bool read = ReadWholeFile(qv::Folder().hfFolder, &bytes);
  CloseFolderFile();
  std::vector<FOLDER> entries;
  std::string why;
  if (!read) {
    RefuseFile(hwnd, "it could not be read");
    return false;
  }
  if (!DecodeFolderFile(bytes, &entries, &why)) {
    RefuseFile(hwnd, why);
    return false;
  }
  if (Entries() == nullptr) return false;
  fnClearFolder(hwnd);
  // An empty file is an empty folder: nothing to copy (and no buffer to copy from).
  if (!entries.empty()) std::memcpy(Entries(), entries.data(), entries.size() * sizeof(FOLDER));
  qv::Folder().sNumFolderItems = static_cast<SHORT>(entries.size());
  return true;
}

bool LoadFolderFrom(HWND hwnd, const char* path) {
  CloseFolderFile();
  std::snprintf(qv::Folder().szFolderFilename, sizeof qv::Folder().szFolderFilename, "%s", path);
  const APIRET rc = OpenForLoad(qv::Folder().szFolderFilename, &qv::Folder().hfFolder);
  if (rc != NO_ERROR) {
    qv::Folder().hfFolder = 0;
    ReportOpenFailure(hwnd, rc, FolderFileUse::kLoad);
    return false;
  }
  return LoadOpenedFolderFile(hwnd);
}

}  // namespace qv::folder
