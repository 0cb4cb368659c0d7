// The file-open dialog: a pattern field, the files of the listed directory
// matching it, its subdirectories and the roots to start from ("/" and the
// home directory). Moves are made as the process's current directory
// changes, but only for the handler making them: the current directory the
// program sees is its own from before the dialog, during it and after it.
//
// The caller's buffer stays empty until the user picks a file or types a
// name, so every other end (Cancel, Esc, closing, a failed listing) answers
// "cancelled". A path that does not fit the buffer whole is never returned
// cut short: the user is told and the dialog stays open.
#include "config/filepick.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "config/filepick_path.h"
#include "resources/filepick_ids.h"
#include "resources/messages.h"
#include "shell/shell.h"

namespace {

using qv::ClassifyTyped;
using qv::JoinPlainPath;
using qv::PatternParts;
using qv::SplitPattern;
using qv::TypedKind;

constexpr size_t kCriteriaChars = qv::ConfigState::FilePick::kCriteriaChars;
constexpr LONG kFileFieldChars = qv::ConfigState::FilePick::kFileFieldChars;
constexpr const char* kAllEntries = "*.*";
constexpr const char* kParent = "..";
constexpr const char* kSelf = ".";

void StorePattern(std::string_view pattern) {
  std::memset(qv::Config().filepick.szSearchCriteria, 0,
              sizeof qv::Config().filepick.szSearchCriteria);
  pattern.copy(qv::Config().filepick.szSearchCriteria, kCriteriaChars);
}

// The whole current directory, however long, without its leading '/'.
APIRET QueryCurrentDir(std::string* out) {
  ULONG size = 1;
  CHAR probe[1];
  APIRET rc = DosQueryCurrentDir(0, probe, &size);
  if (rc == NO_ERROR) {
    out->clear();
    return rc;
  }
  if (rc != ERROR_BUFFER_OVERFLOW) return rc;
  std::vector<CHAR> buffer(size);
  rc = DosQueryCurrentDir(0, buffer.data(), &size);
  if (rc == NO_ERROR) out->assign(buffer.data());
  return rc;
}

std::string PlainDir() {
  return "/" + qv::Config().filepick.szCurrDir;
}

// The user's home directory as an absolute path without a trailing '/';
// empty when there is none other than the root.
std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  std::string path = home != nullptr ? home : "";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || path.front() != '/' || path == "/") return "";
  return path;
}

bool IsWithin(const std::string& path, const std::string& root) {
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

// Inserts in ascending order; false (after telling the user) when the list
// takes no more lines.
bool InsertSorted(HWND hwnd_list, const char* text) {
  const SHORT at =
      SHORT1FROMMR(WinSendMsg(hwnd_list, LM_INSERTITEM,
                              MPFROMSHORT(static_cast<USHORT>(LIT_SORTASCENDING)), MPFROMP(text)));
  if (at != LIT_ERROR && at != LIT_MEMERROR) return true;
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Error inserting item into listbox.", "", 0,
                MB_OK | MB_ERROR);
  return false;
}

void ReportFindError(HWND hwnd, APIRET rc, PCSZ caption) {
  pm::Beep(pm::kToneFailed);
  CHAR text[64];
  std::snprintf(text, sizeof text, "Error %ld during DosFindFirst", static_cast<long>(rc));
  WinMessageBox(HWND_DESKTOP, hwnd, text, caption, 0, MB_OK | MB_ERROR);
}

bool IsListingEnd(APIRET rc) {
  return rc == NO_ERROR || rc == ERROR_PATH_NOT_FOUND || rc == ERROR_NO_MORE_FILES;
}

// Fills the list with the names of a search, one at a time. Returns the
// search's error when it is more than the end of the listing.
APIRET FillFromSearch(HWND hwnd_list, PCSZ pattern, ULONG attributes, bool directories) {
  WinSendMsg(hwnd_list, LM_DELETEALL, 0, 0);
  HDIR hdir = HDIR_CREATE;
  FILEFINDBUF3 found{};
  ULONG count = 1;
  APIRET rc = DosFindFirst(pattern, &hdir, attributes, &found, sizeof found, &count, FIL_STANDARD);
  if (!IsListingEnd(rc)) return rc;
  const bool at_root = qv::Config().filepick.szCurrDir.empty();
  while (rc == NO_ERROR && count != 0) {
    found.achName[sizeof found.achName - 1] = '\0';
    const std::string_view name = found.achName;
    // "." is no move; at the root ".." leads nowhere.
    const bool skip = directories && (name == kSelf || (at_root && name == kParent));
    if (!skip && !InsertSorted(hwnd_list, found.achName)) break;
    count = 1;
    rc = DosFindNext(hdir, &found, sizeof found, &count);
  }
  if (hdir != HDIR_CREATE) DosFindClose(hdir);
  return NO_ERROR;
}

// The roots, with the one holding the listed directory selected (the
// selection's notice comes while fRefreshActive is set and is ignored).
void FillDrives(HWND hwnd) {
  const HWND drives = WinWindowFromID(hwnd, IDC_FP_DRIVE);
  WinSendMsg(drives, LM_DELETEALL, 0, 0);
  const std::string home = HomeDirectory();
  if (!InsertSorted(drives, "/")) return;
  if (!home.empty() && !InsertSorted(drives, home.c_str())) return;
  const std::string shown = !home.empty() && IsWithin(PlainDir(), home) ? home : "/";
  const SHORT index = SHORT1FROMMR(WinSendMsg(
      drives, LM_SEARCHSTRING, MPFROM2SHORT(LSS_CASESENSITIVE, static_cast<USHORT>(LIT_FIRST)),
      MPFROMP(shown.c_str())));
  if (index != LIT_NONE) {
    WinSendMsg(drives, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMLONG(TRUE));
  }
}

// The listed directory is the process's current directory only inside the
// handler that moves or lists: between messages every relative name of the
// program (the error log written while the dialog runs, the configurations a
// restored window reads) resolves where it did before the dialog.
class InListedDirectory {
 public:
  InListedDirectory()
      : kept_(qv::Config().filepick.ulOriginalDrive != 0),
        entered_(kept_ && DosSetCurrentDir(PlainDir().c_str()) == NO_ERROR) {}
  ~InListedDirectory() {
    if (kept_)
      static_cast<void>(
          DosSetCurrentDir(("/" + qv::Config().filepick.cbOriginalDirectory).c_str()));
  }
  InListedDirectory(const InListedDirectory&) = delete;
  InListedDirectory& operator=(const InListedDirectory&) = delete;
  // False when the listed directory is gone: a relative move has no base.
  bool entered() const { return entered_; }

 private:
  bool kept_;
  bool entered_;
};

// Moves into the requested directory (a failed move stays where it was) and
// reads back where that is.
void ChangeToRequested(const InListedDirectory& here) {
  const bool absolute = !qv::Config().filepick.szRequestedDir.empty() &&
                        qv::Config().filepick.szRequestedDir.front() == '/';
  if (!qv::Config().filepick.szRequestedDir.empty() && (here.entered() || absolute)) {
    static_cast<void>(DosSetCurrentDir(qv::Config().filepick.szRequestedDir.c_str()));
  }
  qv::Config().filepick.szRequestedDir.clear();
  std::string now;
  if (QueryCurrentDir(&now) == NO_ERROR) qv::Config().filepick.szCurrDir = now;
}

// Builds the result for a chosen path: false when it does not fit whole.
bool TakeResult(HWND hwnd, const std::string& path) {
  if (path.size() > static_cast<size_t>(qv::Config().filepick.sPathLength)) {
    CHAR text[160];
    std::snprintf(text, sizeof text,
                  "The path is longer than %d characters. Choose a shorter name or directory.",
                  static_cast<int>(qv::Config().filepick.sPathLength));
    WinMessageBox(HWND_DESKTOP, hwnd, text, "Warning", 0, MB_OK | MB_WARNING);
    return false;
  }
  std::memset(qv::Config().filepick.pszResultsPath, 0,
              static_cast<size_t>(qv::Config().filepick.sPathLength));
  std::memcpy(qv::Config().filepick.pszResultsPath, path.c_str(), path.size() + 1);
  return true;
}

void Pick(HWND hwnd, const std::string& name) {
  if (TakeResult(hwnd, JoinPlainPath(PlainDir(), name))) WinDismissDlg(hwnd, 0);
}

void RequestListing(HWND hwnd, std::string_view directory) {
  qv::Config().filepick.szRequestedDir.assign(directory);
  WinPostMsg(hwnd, UM_REFRESHDIR, 0, 0);
}

std::string SelectedLine(HWND hwnd, USHORT id) {
  const HWND list = WinWindowFromID(hwnd, id);
  const SHORT index = SHORT1FROMMR(
      WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), 0));
  if (index == LIT_NONE) return "";
  const SHORT length = SHORT1FROMMR(
      WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(static_cast<USHORT>(index)), 0));
  if (length <= 0) return "";
  std::vector<CHAR> text(static_cast<size_t>(length) + 1);
  WinSendMsg(list, LM_QUERYITEMTEXT,
             MPFROM2SHORT(static_cast<USHORT>(index), static_cast<USHORT>(length + 1)),
             MPFROMP(text.data()));
  return text.data();
}

// The field's text lists the next directory's files too, unless it is empty
// or names another directory.
void AdoptFieldPattern() {
  const std::string_view typed = qv::Config().filepick.szCurrFile;
  if (ClassifyTyped(typed) == TypedKind::kEmpty) return;
  if (typed.find_first_of("/\\") != std::string_view::npos) return;
  StorePattern(typed);
}

void EnterSelectedDirectory(HWND hwnd) {
  const std::string directory = SelectedLine(hwnd, IDC_FP_DIRS);
  if (directory.empty()) return;
  AdoptFieldPattern();
  RequestListing(hwnd, directory);
}

void PickSelectedFile(HWND hwnd) {
  const std::string file = SelectedLine(hwnd, IDC_FP_FILES);
  if (!file.empty()) Pick(hwnd, file);
}

// Open with a pattern (or nothing) in the field: enter the selected
// directory, else take the selected file, else list again.
void OpenWithPattern(HWND hwnd) {
  if (!SelectedLine(hwnd, IDC_FP_DIRS).empty()) {
    EnterSelectedDirectory(hwnd);
  } else if (!SelectedLine(hwnd, IDC_FP_FILES).empty()) {
    PickSelectedFile(hwnd);
  } else {
    RequestListing(hwnd, "");
  }
}

MRESULT OnOpenFile(HWND hwnd, USHORT source) {
  std::memset(qv::Config().filepick.szCurrFile, 0, sizeof qv::Config().filepick.szCurrFile);
  WinQueryDlgItemText(hwnd, IDC_FP_FILENAME, kFileFieldChars + 1, qv::Config().filepick.szCurrFile);
  // Enter on a line is that line's choice, whatever the field holds.
  if (source == IDC_FP_DIRS) {
    EnterSelectedDirectory(hwnd);
    return 0;
  }
  if (source == IDC_FP_FILES) {
    PickSelectedFile(hwnd);
    return 0;
  }
  switch (ClassifyTyped(qv::Config().filepick.szCurrFile)) {
    case TypedKind::kEmpty:
      OpenWithPattern(hwnd);
      break;
    case TypedKind::kPattern: {
      const PatternParts parts = SplitPattern(qv::Config().filepick.szCurrFile);
      if (!parts.pattern.empty()) StorePattern(parts.pattern);
      if (!parts.directory.empty()) {
        RequestListing(hwnd, parts.directory);
      } else {
        OpenWithPattern(hwnd);
      }
      break;
    }
    case TypedKind::kName:
      Pick(hwnd, qv::Config().filepick.szCurrFile);
      break;
  }
  return 0;
}

MRESULT OnRefreshDir(HWND hwnd) {
  if (qv::Config().filepick.fRefreshActive) return 0;
  qv::Config().filepick.fRefreshActive = TRUE;
  const SHORT rc = fnRefreshDir(hwnd);
  qv::Config().filepick.fRefreshActive = FALSE;
  if (rc != 0) WinDismissDlg(hwnd, 0);
  return 0;
}

MRESULT OnInitDlg(HWND hwnd) {
  fnGetCurrDriveDir(hwnd);
  WinSendDlgItemMsg(hwnd, IDC_FP_FILENAME, EM_SETTEXTLIMIT, MPFROMSHORT(kFileFieldChars), 0);
  // The first listing is there when the dialog shows.
  // Moved in, not assigned: GCC 12 reports a false overlapping copy
  // (-Wrestrict) for assigning the literal in optimised builds.
  qv::Config().filepick.szRequestedDir = std::string(kSelf);
  WinSendMsg(hwnd, UM_REFRESHDIR, 0, 0);
  return FALSE;
}

void OnListFocus(HWND hwnd, USHORT id) {
  UnselectAll(WinWindowFromID(hwnd, id == IDC_FP_DIRS ? IDC_FP_FILES : IDC_FP_DIRS));
}

// At most one of the two lists has a selection. The focus notice does it
// where the platform sends one; a selection does it in every case.
void OnListSelect(HWND hwnd, USHORT id) {
  if (!SelectedLine(hwnd, id).empty()) OnListFocus(hwnd, id);
}

void OnDriveChosen(HWND hwnd) {
  const std::string root = SelectedLine(hwnd, IDC_FP_DRIVE);
  if (!root.empty()) RequestListing(hwnd, root);
}

MRESULT OnControl(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  if (qv::Config().filepick.fRefreshActive) return 0;
  const USHORT id = SHORT1FROMMP(mp1);
  const USHORT code = SHORT2FROMMP(mp1);
  const bool is_list = id == IDC_FP_FILES || id == IDC_FP_DIRS;
  if (is_list && code == LN_ENTER) {
    WinPostMsg(hwnd, UM_OPENFILE, mp1, mp2);
    return 0;
  }
  if (is_list && code == LN_SETFOCUS) OnListFocus(hwnd, id);
  if (is_list && code == LN_SELECT) OnListSelect(hwnd, id);
  if (id == IDC_FP_DRIVE && code == CBN_LBSELECT) OnDriveChosen(hwnd);
  return WinDefDlgProc(hwnd, WM_CONTROL, mp1, mp2);
}

MRESULT OnCancel(HWND hwnd) {
  std::memset(qv::Config().filepick.pszResultsPath, 0,
              static_cast<size_t>(qv::Config().filepick.sPathLength));
  WinDismissDlg(hwnd, 0);
  return 0;
}

MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  switch (SHORT1FROMMP(mp1)) {
    case IDC_FP_OPEN:
      WinPostMsg(hwnd, UM_OPENFILE, mp1, mp2);
      return 0;
    case IDC_FP_CANCEL:
    case DID_CANCEL:
      return OnCancel(hwnd);
    default:
      return WinDefDlgProc(hwnd, WM_COMMAND, mp1, mp2);
  }
}

// F1 asks the main window for the dialog's help, which it does not give.
// The platform reports key presses only, so the press stands for the
// release the request was made on.
MRESULT OnChar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  if ((fs & KC_VIRTUALKEY) != 0 && SHORT2FROMMP(mp2) == VK_F1) {
    WinPostMsg(qv::Shell().hwndMainClient, UM_FILEPICKHELP, MPFROMSHORT(kFilePickHelpPanel), 0);
  }
  return WinDefDlgProc(hwnd, WM_CHAR, mp1, mp2);
}

}  // namespace

SHORT fnFilePick(HWND hwnd, PCSZ pszSearchCrit, CHAR* pszResultsPth, SHORT sPathLen) {
  if (pszResultsPth == nullptr || sPathLen <= 0) return -1;
  qv::Config().filepick.pszResultsPath = pszResultsPth;
  qv::Config().filepick.sPathLength = sPathLen;
  std::memset(qv::Config().filepick.pszResultsPath, 0,
              static_cast<size_t>(qv::Config().filepick.sPathLength));
  StorePattern(pszSearchCrit != nullptr ? pszSearchCrit : kAllEntries);
  qv::Config().filepick.ulOriginalDrive = 0;
  const HWND owner = WinIsWindow(0, hwnd) ? hwnd : HWND_DESKTOP;
  const ULONG result = WinDlgBox(HWND_DESKTOP, owner, FilePickDlgProc, 0, IDD_FILEPICK, nullptr);
  // The program's relative names (the state file, the configurations)
  // resolve where they did before.
  if (qv::Config().filepick.ulOriginalDrive != 0) {
    static_cast<void>(DosSetDefaultDisk(qv::Config().filepick.ulOriginalDrive));
    static_cast<void>(DosSetCurrentDir(("/" + qv::Config().filepick.cbOriginalDirectory).c_str()));
  }
  qv::Config().filepick.szCurrDir.clear();
  qv::Config().filepick.szRequestedDir.clear();
  qv::Config().filepick.cbOriginalDirectory.clear();
  std::memset(qv::Config().filepick.szCurrFile, 0, sizeof qv::Config().filepick.szCurrFile);
  qv::Config().filepick.fRefreshActive = FALSE;
  qv::Config().filepick.pszResultsPath = nullptr;
  return result == DID_ERROR ? -1 : static_cast<SHORT>(result);
}

MRESULT FilePickDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return OnInitDlg(hwnd);
    case WM_CONTROL:
      return OnControl(hwnd, mp1, mp2);
    case WM_COMMAND:
      return OnCommand(hwnd, mp1, mp2);
    case WM_CLOSE:
      return OnCancel(hwnd);
    case WM_CHAR:
      return OnChar(hwnd, mp1, mp2);
    case UM_REFRESHDIR:
      return OnRefreshDir(hwnd);
    case UM_OPENFILE:
      return OnOpenFile(hwnd, qv::OpenFileSourceOf(mp1));
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

SHORT fnGetCurrDriveDir(HWND) {
  ULONG drive = 0;
  DosQueryCurrentDisk(&drive, &qv::Config().filepick.ulLogicalDriveMap);
  std::string directory;
  if (QueryCurrentDir(&directory) != NO_ERROR) return 0;
  qv::Config().filepick.cbOriginalDirectory = directory;
  qv::Config().filepick.szCurrDir = directory;
  qv::Config().filepick.ulOriginalDrive = drive;
  return 0;
}

SHORT fnRefreshDir(HWND hwnd) {
  WinSetDlgItemText(hwnd, IDC_FP_FILENAME, qv::Config().filepick.szSearchCriteria);
  APIRET files_rc = NO_ERROR;
  APIRET dirs_rc = NO_ERROR;
  {
    const InListedDirectory here;
    ChangeToRequested(here);
    files_rc = FillFromSearch(WinWindowFromID(hwnd, IDC_FP_FILES),
                              qv::Config().filepick.szSearchCriteria, FILE_NORMAL, false);
    if (files_rc == NO_ERROR) {
      dirs_rc = FillFromSearch(WinWindowFromID(hwnd, IDC_FP_DIRS), kAllEntries,
                               MUST_HAVE_DIRECTORY | FILE_DIRECTORY, true);
    }
  }
  if (files_rc != NO_ERROR) {
    ReportFindError(hwnd, files_rc, "Test");
    return -1;
  }
  if (dirs_rc != NO_ERROR) {
    ReportFindError(hwnd, dirs_rc, "Error");
    return -1;
  }
  FillDrives(hwnd);
  WinSetDlgItemText(hwnd, IDC_FP_WHERE, PlainDir().c_str());
  return 0;
}

SHORT UnselectAll(HWND hwndListbox) {
  const SHORT index = SHORT1FROMMR(
      WinSendMsg(hwndListbox, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), 0));
  if (index != LIT_NONE) {
    WinSendMsg(hwndListbox, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)),
               MPFROMLONG(FALSE));
  }
  return 0;
}
