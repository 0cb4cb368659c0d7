// The "Select a Translation" dialog over the .CNF files of the current
// directory; its result is the chosen translation's prefix.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "resources/ids.h"
#include "resources/messages.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "textstore/encoder.h"
#include "textstore/state.h"

namespace {

constexpr const char* kModule = "select";
constexpr const char* kPattern = "*.CNF";
constexpr size_t kPrefixChars = 3;
constexpr size_t kNameChars = 79;
constexpr SHORT kLineChars = 511;

// At most n characters of a fixed field, never past its end.
void CopyField(CHAR* out, size_t out_size, const CHAR* field, size_t field_size, size_t n) {
  const size_t len = strnlen(field, std::min(field_size, n));
  std::memset(out, 0, out_size);
  std::memcpy(out, field, std::min(len, out_size - 1));
}

void AddEntry(SHORT index) {
  SELECTTRANS& entry = qv::Config().Select[index];
  CopyField(entry.szPrefix, sizeof entry.szPrefix, qv::Config().Translation.szAbbreviation,
            sizeof qv::Config().Translation.szAbbreviation, kPrefixChars);
  CopyField(entry.szName, sizeof entry.szName, qv::Config().Translation.szName,
            sizeof qv::Config().Translation.szName, kNameChars);
}

// The prefix of a list line: its first three characters, ending at the
// first space.
std::string LinePrefix(HWND list, SHORT index) {
  CHAR line[kLineChars + 1] = {};
  WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(index), kLineChars),
             MPFROMP(line));
  const std::string_view head(line, strnlen(line, kPrefixChars));
  return std::string(head.substr(0, head.find(' ')));
}

// The prefix of list line sSelected into szSelectedPrefix; nothing when no
// line is selected.
void TakeLinePrefix(HWND hwnd) {
  std::memset(qv::Config().szSelectedPrefix, 0, sizeof qv::Config().szSelectedPrefix);
  if (qv::Config().sSelected < 0) return;
  const std::string prefix =
      LinePrefix(WinWindowFromID(hwnd, IDC_SELECT_LIST), qv::Config().sSelected);
  std::memcpy(qv::Config().szSelectedPrefix, prefix.data(), std::min(prefix.size(), kPrefixChars));
}

// The translation of the active window, when one is open: the dialog
// offers it first.
std::string ActivePrefix() {
  const SHORT k = qv::Slots().sActiveTransOffset;
  if (k < 0 || k >= kNumSlots || !qv::Slots().Wn[k].fActive ||
      !WinIsWindow(0, qv::Slots().Wn[k].hwndFrame))
    return {};
  return qv::TranslationPrefix(std::string_view(
      qv::Slots().Tr[k].szAbbreviation, strnlen(qv::Slots().Tr[k].szAbbreviation, kPrefixChars)));
}

// The line the dialog opens with: the active window's translation, else
// the first line; -1 when the list is empty.
SHORT InitialLine(HWND list) {
  const SHORT count = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
  if (count <= 0) return -1;
  const std::string active = ActivePrefix();
  for (SHORT i = 0; !active.empty() && i < count; ++i) {
    if (LinePrefix(list, i) == active) return i;
  }
  return 0;
}

void QuerySelection(HWND hwnd) {
  qv::Config().sSelected = static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(
      hwnd, IDC_SELECT_LIST, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), 0)));
}

MRESULT OnReset(HWND hwnd) {
  const BOOL selected = qv::Config().sSelected != -1 ? TRUE : FALSE;
  WinEnableControl(hwnd, DID_OK, selected);
  WinEnableControl(hwnd, IDC_SELECT_EDIT, selected);
  return 0;
}

// The dialog opens with a line selected, so that Enter opens it; the
// buttons follow the selection from the start.
MRESULT OnInitDlg(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const HWND list = WinWindowFromID(hwnd, IDC_SELECT_LIST);
  fnFillListBox(list);
  if (const SHORT line = InitialLine(list); line >= 0) {
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(line)), MPFROMSHORT(TRUE));
  }
  QuerySelection(hwnd);
  OnReset(hwnd);
  return WinDefDlgProc(hwnd, WM_INITDLG, mp1, mp2);
}

MRESULT OnControl(HWND hwnd) {
  QuerySelection(hwnd);
  WinPostMsg(hwnd, UM_RESET, 0, 0);
  return 0;
}

MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  switch (SHORT1FROMMP(mp1)) {
    case DID_OK:
      TakeLinePrefix(hwnd);
      WinDismissDlg(hwnd, 0);
      return 0;
    case IDC_SELECT_EDIT:
      TakeLinePrefix(hwnd);
      fnEditTranslation(hwnd, qv::Config().szSelectedPrefix);
      return 0;
    default:
      return WinDefDlgProc(hwnd, WM_COMMAND, mp1, mp2);
  }
}

MRESULT OnHelpError(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  LogHelpError(mp1, kModule, __LINE__);
  return WinDefDlgProc(hwnd, HM_ERROR, mp1, mp2);
}

}  // namespace

// Only OK (result 0) chooses: Esc, the window's close or a dialog that
// could not be made leave nothing chosen, even after Edit... took the
// selected line's prefix.
SHORT fnSelectTranslation(HWND) {
  std::memset(qv::Config().szSelectedPrefix, 0, sizeof qv::Config().szSelectedPrefix);
  qv::Config().sSelected = -1;
  fnBuildSelectArray();
  const ULONG result = WinDlgBox(HWND_DESKTOP, qv::Shell().hwndMainClient, fnSelectDlgProc, 0,
                                 IDD_SELECTTRANS, nullptr);
  if (result != 0)
    std::memset(qv::Config().szSelectedPrefix, 0, sizeof qv::Config().szSelectedPrefix);
  return static_cast<SHORT>(result);
}

MRESULT fnSelectDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return OnInitDlg(hwnd, mp1, mp2);
    case WM_CONTROL:
      return OnControl(hwnd);
    case UM_RESET:
      return OnReset(hwnd);
    case WM_COMMAND:
      return OnCommand(hwnd, mp1, mp2);
    case HM_ERROR:
      return OnHelpError(hwnd, mp1, mp2);
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

SHORT fnBuildSelectArray() {
  HDIR hdir = HDIR_CREATE;
  FILEFINDBUF3 found{};
  ULONG count = 1;
  if (DosFindFirst(kPattern, &hdir, FILE_NORMAL, &found, sizeof found, &count, FIL_STANDARD) !=
          NO_ERROR ||
      count == 0) {
    return -1;
  }
  std::memset(qv::Config().Select, 0, sizeof qv::Config().Select);
  SHORT n = 0;
  while (n < kMaxScannedFiles) {
    found.achName[sizeof found.achName - 1] = '\0';
    ReadTranslation(found.achName);
    AddEntry(n);
    ++n;
    count = 1;
    if (DosFindNext(hdir, &found, sizeof found, &count) != NO_ERROR || count == 0) break;
  }
  DosFindClose(hdir);
  qv::Config().sNumSelect = n;
  return 0;
}

SHORT fnFillListBox(HWND hwndListbox) {
  for (SHORT i = 0; i < qv::Config().sNumSelect && i < kMaxSelect; ++i) {
    CHAR line[sizeof qv::Config().Select[i].szPrefix + sizeof qv::Config().Select[i].szName + 4];
    std::snprintf(line, sizeof line, "%-3.3s %s", qv::Config().Select[i].szPrefix,
                  qv::Config().Select[i].szName);
    WinSendMsg(hwndListbox, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_SORTASCENDING)),
               MPFROMP(line));
  }
  return 0;
}

SHORT ReadTranslation(PCSZ szFilename) {
  HFILE hf = 0;
  ULONG action = 0;
  if (DosOpen(szFilename, &hf, &action, 0, FILE_NORMAL,
              OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
              OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR) {
    return -1;
  }
  // A short file fills only the front: it is laid over the record as it is.
  std::vector<std::uint8_t> image;
  qv::EncodeTranslation(qv::Config().Translation, &image);
  ULONG got = 0;
  (void)DosRead(hf, image.data(), static_cast<ULONG>(image.size()), &got);
  DosClose(hf);
  if (qv::Status status = qv::DecodeTranslation(image, &qv::Config().Translation); !status.ok()) {
    WriteDebug(status.message().c_str(), kModule, __LINE__);
  }
  return 0;
}
