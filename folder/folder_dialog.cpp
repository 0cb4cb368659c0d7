// The Folder dialog: one list line per folder entry, a preview of the first
// verse of the line under the cursor once the user pauses for half a second,
// export, delete, clear and save. Modal, owned by the main client; the only
// window that changes the folder while it is open.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "folder/folder_internal.h"
#include "resources/folder_ids.h"
#include "resources/messages.h"
#include "shell/shell.h"
#include "textstore/state.h"

namespace {

// Messages reach fnFolderDlgProc, which passes them to the handlers above it. List line i stands
// for folder entry i, so filling and deleting keep the two in step. A list notification sets the
// cursor line, and it or a key restarts the preview timer; when that fires, OnTimer places the
// cursor's entry and posts UM_SHOWFOLDERVERSE, which fills the preview. The cursor, the remembered
// selection and the preview buffer live in qv::Folder(). The buffer is allocated after
// initialization and freed by fnViewFolder once the modal loop ends.
constexpr PCSZ kModule = "FOLDDLG";

HWND ListOf(HWND hwnd) {
  return WinWindowFromID(hwnd, IDC_FOLDER_LIST);
}

std::vector<bool> Selection(HWND list) {
  std::vector<bool> out(
      static_cast<size_t>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0))));
  // Passing the last hit back in asks for the next selected line after it.
  for (SHORT i = SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
       i != LIT_NONE && i >= 0 && static_cast<size_t>(i) < out.size();
       i = SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(i), 0))) {
    out[static_cast<size_t>(i)] = true;
  }
  return out;
}

// The line whose selection changed since the list was last seen becomes the
// cursor line.
void FollowCursor(HWND list) {
  std::vector<bool> now = Selection(list);
  for (size_t i = 0; i < now.size(); ++i) {
    // A line past the end of the remembered selection counts as unselected before.
    const bool before = i < qv::Folder().view.selected.size() && qv::Folder().view.selected[i];
    if (now[i] != before) {
      qv::Folder().view.cursor = static_cast<SHORT>(i);
      break;
    }
  }
  qv::Folder().view.selected = std::move(now);
}

// The fresh snapshot makes the next FollowCursor measure changes from the list as it stands now.
void ForgetCursor(HWND list) {
  qv::Folder().view.cursor = -1;
  qv::Folder().view.selected = Selection(list);
}

// Each call starts the wait over, so a burst of keys or clicks ends in one preview.
void RestartPreviewTimer(HWND hwnd) {
  WinStopTimer(0, hwnd, kTimerFolderPreview);
  WinStartTimer(0, hwnd, kTimerFolderPreview, kFolderPreviewMs);
}

// After Delete Item(s) or Clear Folder no line is under the cursor: the
// preview shows nothing rather than an entry that is gone, and a preview
// already on its way is dropped.
void ClearPreview(HWND hwnd) {
  WinStopTimer(0, hwnd, kTimerFolderPreview);
  ForgetCursor(ListOf(hwnd));
  if (qv::Folder().pchMLE != nullptr) std::memset(qv::Folder().pchMLE, 0, kPreviewBufferBytes);
  WinSetDlgItemText(hwnd, IDC_FOLDER_PREVIEW, "");
  // Verse and slot are reset together; otherwise fnShowVerseInMLE would take a later request for
  // the same verse as already shown and leave the preview blank.
  qv::Folder().usPriorVerse = 0;
  qv::Folder().view.preview_slot = -1;
}

void FillList(HWND hwnd) {
  const HWND list = ListOf(hwnd);
  const FOLDER* entries = qv::folder::Entries();
  for (SHORT i = 0; entries != nullptr && i < qv::Folder().sNumFolderItems; ++i) {
    const std::string line = qv::folder::FolderLine(entries[i]);
    const SHORT at =
        SHORT1FROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                                MPFROMP(const_cast<char*>(line.c_str()))));
    // Skipping only the failed line would put every later line on the wrong entry.
    if (at == LIT_MEMERROR || at == LIT_ERROR) break;  // the rest stay in the folder, unlisted
  }
}

MRESULT OnInitDlg(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  qv::Shell().hwndFolder = hwnd;
  qv::Folder().usPriorVerse = 0;
  qv::Folder().view = qv::FolderState::ListView{};
  FillList(hwnd);
  // Taken after the list is filled, so the remembered selection covers all its lines.
  ForgetCursor(ListOf(hwnd));
  // Posted rather than sent, so the allocation, and the dismissal when it fails, come after this
  // handler has returned.
  WinPostMsg(hwnd, UM_INITPREVIEW, 0, 0);
  SendResetMsg(hwnd);
  return WinDefDlgProc(hwnd, WM_INITDLG, mp1, mp2);
}

MRESULT OnInitPreview(HWND hwnd) {
  if (qv::Folder().pchMLE != nullptr) (void)DosFreeMem(qv::Folder().pchMLE);
  // Cleared before the new request, so a failed allocation leaves null and not a freed pointer
  // that fnViewFolder would free again.
  qv::Folder().pchMLE = nullptr;
  PVOID block = nullptr;
  if (DosAllocMem(&block, kPreviewBufferBytes, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR ||
      block == nullptr) {
    pm::Beep(pm::kToneNoPreview);
    WriteDebug("Memory allocation error-MLE", kModule, static_cast<SHORT>(__LINE__));
    WinDismissDlg(hwnd, 0);
    return 0;
  }
  qv::Folder().pchMLE = static_cast<CHAR*>(block);
  WinSendDlgItemMsg(hwnd, IDC_FOLDER_PREVIEW, MLM_SETTEXTLIMIT,
                    MPFROMLONG(static_cast<LONG>(kPreviewBufferBytes)), 0);
  return 0;
}

MRESULT OnControl(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  SendResetMsg(hwnd);
  if (SHORT1FROMMP(mp1) != IDC_FOLDER_LIST) return WinDefDlgProc(hwnd, WM_CONTROL, mp1, mp2);
  FollowCursor(ListOf(hwnd));
  RestartPreviewTimer(hwnd);
  return 0;
}

MRESULT OnChar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  RestartPreviewTimer(hwnd);
  return WinDefDlgProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT OnTimer(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const FOLDER* entries = qv::folder::Entries();
  // A cursor of -1 or one at or past the entry count must not index the block.
  if (LONGFROMMP(mp1) != kTimerFolderPreview || qv::Folder().view.cursor < 0 ||
      qv::Folder().view.cursor >= qv::Folder().sNumFolderItems || entries == nullptr) {
    return WinDefDlgProc(hwnd, WM_TIMER, mp1, mp2);
  }
  // A PM timer repeats until stopped; stopping it here gives one preview per pause.
  WinStopTimer(0, hwnd, kTimerFolderPreview);
  const qv::folder::EntryPlace place = qv::folder::PlaceEntry(entries[qv::Folder().view.cursor]);
  // A first verse of 0, one the slot's translation lacks, yields empty preview text.
  WinPostMsg(hwnd, UM_SHOWFOLDERVERSE, MPFROMSHORT(place.first), MPFROMSHORT(place.slot));
  return 0;
}

MRESULT OnReset(HWND hwnd) {
  const BOOL any = qv::Folder().sNumFolderItems != 0 ? TRUE : FALSE;
  // The export name is empty while no output file is open, which disables the write button.
  WinEnableControl(hwnd, IDC_FOLDER_WRITE, qv::Folder().szExportFilename[0] != '\0' ? TRUE : FALSE);
  WinEnableControl(hwnd, IDC_FOLDER_CLEAR, any);
  WinEnableControl(hwnd, IDC_FOLDER_SAVE, any);
  const SHORT first =
      SHORT1FROMMR(WinSendMsg(ListOf(hwnd), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
  WinEnableControl(hwnd, IDC_FOLDER_DELETE, first != LIT_NONE ? TRUE : FALSE);
  return 0;
}

void Save(HWND hwnd) {
  // A return of 0 also covers a cancelled choice, so the handle must be tested too.
  if (fnOpenFolderFile(hwnd, FolderFileUse::kSave) == 0 && qv::Folder().hfFolder != 0) {
    (void)fnWriteFolderFile(hwnd);
  }
}

MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  switch (SHORT1FROMMP(mp1)) {
    case IDC_FOLDER_COPY:
      CopyFolderToClipboard(hwnd, qv::Slots().sActiveTransOffset);
      return 0;
    case IDC_FOLDER_WRITE:
      WriteFolderToFile(hwnd, qv::Slots().sActiveTransOffset);
      return 0;
    case IDC_FOLDER_CLEAR:
      fnClearFolder(hwnd);
      ClearPreview(hwnd);
      SendResetMsg(hwnd);
      return 0;
    case IDC_FOLDER_DELETE:
      DeleteSelectedLboxItems(ListOf(hwnd));
      // Runs after the deletion, so the selection it remembers is that of the lines left.
      ClearPreview(hwnd);
      SendResetMsg(hwnd);
      return 0;
    case IDC_FOLDER_SAVE:
      Save(hwnd);
      return 0;
    case IDC_FOLDER_HIDE:
      WinDismissDlg(hwnd, 0);
      return 0;
    default:
      return WinDefDlgProc(hwnd, WM_COMMAND, mp1, mp2);
  }
}

MRESULT OnShowFolderVerse(HWND hwnd, qv::FolderVerse shown) {
  if (qv::Folder().view.cursor < 0) return 0;  // posted for a line deleted since
  fnShowVerseInMLE(hwnd, IDC_FOLDER_PREVIEW, shown.verse, shown.slot);
  return 0;
}

MRESULT OnHelpError(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  LogHelpError(mp1, kModule, __LINE__);
  return WinDefDlgProc(hwnd, HM_ERROR, mp1, mp2);
}

MRESULT OnDestroy(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  WinStopTimer(0, hwnd, kTimerFolderPreview);
  // Cleared only while it still names this window.
  if (qv::Shell().hwndFolder == hwnd) qv::Shell().hwndFolder = NULLHANDLE;
  return WinDefDlgProc(hwnd, WM_DESTROY, mp1, mp2);
}

}  // namespace

MRESULT fnFolderDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return OnInitDlg(hwnd, mp1, mp2);
    case UM_INITPREVIEW:
      return OnInitPreview(hwnd);
    case WM_CONTROL:
      return OnControl(hwnd, mp1, mp2);
    case WM_CHAR:
      return OnChar(hwnd, mp1, mp2);
    case WM_TIMER:
      return OnTimer(hwnd, mp1, mp2);
    case UM_SHOWFOLDERVERSE:
      return OnShowFolderVerse(hwnd, qv::ShowFolderVerseOf(mp1, mp2));
    case UM_RESET:
      return OnReset(hwnd);
    case WM_COMMAND:
      return OnCommand(hwnd, mp1, mp2);
    case HM_ERROR:
      return OnHelpError(hwnd, mp1, mp2);
    case WM_DESTROY:
      return OnDestroy(hwnd, mp1, mp2);
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

SHORT fnViewFolder(HWND) {
  const ULONG result =
      WinDlgBox(HWND_DESKTOP, qv::Shell().hwndMainClient, fnFolderDlgProc, 0, IDD_FOLDER, nullptr);
  qv::Shell().hwndFolder = NULLHANDLE;
  if (qv::Folder().pchMLE != nullptr) (void)DosFreeMem(qv::Folder().pchMLE);
  qv::Folder().pchMLE = nullptr;
  return static_cast<SHORT>(result);
}

SHORT DeleteSelectedLboxItems(HWND hwndListbox) {
  FOLDER* entries = qv::folder::Entries();
  for (;;) {
    const SHORT i =
        SHORT1FROMMR(WinSendMsg(hwndListbox, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
    if (i == LIT_NONE || i < 0) break;
    WinSendMsg(hwndListbox, LM_DELETEITEM, MPFROMSHORT(static_cast<USHORT>(i)), 0);
    // A line with no entry behind it leaves only the list.
    if (entries == nullptr || i >= qv::Folder().sNumFolderItems) continue;
    std::memmove(&entries[i], &entries[i + 1],
                 static_cast<size_t>(qv::Folder().sNumFolderItems - i - 1) * sizeof(FOLDER));
    --qv::Folder().sNumFolderItems;
    // The count is already lowered, so it indexes the slot vacated at the end.
    std::memset(&entries[qv::Folder().sNumFolderItems], 0, sizeof(FOLDER));
  }
  return 0;
}

SHORT fnShowVerseInMLE(HWND hwnd, USHORT idMLE, USHORT usVerse, SHORT sSlot) {
  // The slot is compared too, since the same number can name another verse in another translation.
  if (usVerse == qv::Folder().usPriorVerse && sSlot == qv::Folder().view.preview_slot) return 0;
  const std::string text = qv::folder::PreviewText(sSlot, usVerse);
  // At most 9999 bytes are copied, so the zeroed buffer keeps a terminating null.
  const size_t n = std::min<size_t>(text.size(), kPreviewBufferBytes - 1);
  if (qv::Folder().pchMLE != nullptr) {
    std::memset(qv::Folder().pchMLE, 0, kPreviewBufferBytes);
    std::memcpy(qv::Folder().pchMLE, text.data(), n);
  }
  WinSetDlgItemText(hwnd, idMLE, std::string(text, 0, n).c_str());
  qv::Folder().usPriorVerse = usVerse;
  qv::Folder().view.preview_slot = sSlot;
  return 0;
}
