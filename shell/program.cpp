// The program's start, message loop and end.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/core/pm_backend.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "shell/program.h"
#include "shell/saveapp.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "transwin/transwin.h"

namespace {

using qv::shell::kModule;

// Brings the reader up, pumps its messages and takes it down again. StartProgram fills the shared
// Shell() record step by step, from anchor and queue through saved state, classes, frame and menus
// to the folder block, and later steps use the handles that earlier ones stored. Only when it
// returns 0 do the message loop and EndProgram run.
constexpr PCSZ kMainClass = "BIBLE_MAIN";
constexpr PCSZ kTitle = "Quorvela";
constexpr ULONG kFolderBytes = 18018;  // 1001 entries of 18 bytes
// FCF_MENU is left out because LoadMenus adds both bars once the frame exists, and
// FCF_SHELLPOSITION because PlaceAndShow sets the place.
constexpr ULONG kMainFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX |
                                  FCF_ICON | FCF_ACCELTABLE | FCF_NOBYTEALIGN | FCF_SCREENALIGN;
constexpr ULONG kClassWords = 4;  // QWL_USER only

// Steps 4 and 5: the frame with its client, subclassed.
bool CreateMainFrame() {
  ULONG flags = kMainFrameFlags;
  // Style 0 keeps the frame hidden until PlaceAndShow. The client gets WM_CREATE inside this call,
  // before hwndMainFrame is stored, so its handler only posts the restore of the saved windows,
  // which waits for the message loop.
  qv::Shell().hwndMainFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kMainClass, kTitle, 0, 0,
                                                 ID_MAINWND, &qv::Shell().hwndMainClient);
  if (qv::Shell().hwndMainFrame == NULLHANDLE) return false;
  qv::Shell().pfnwpOldFrameProc = WinSubclassWindow(qv::Shell().hwndMainFrame, NewFrameProc);
  if (qv::Shell().pfnwpOldFrameProc == nullptr) return false;
  WinSetWindowPtr(qv::Shell().hwndMainFrame, QWL_USER,
                  reinterpret_cast<PVOID>(qv::Shell().pfnwpOldFrameProc));
  return true;
}

// Steps 6 and 7: the text menu bar (told apart from the tool bar, which is
// the frame's FID_MENU) and the tool bar.
void LoadMenus() {
  qv::Shell().hwndMenuBar = WinLoadMenu(qv::Shell().hwndMainFrame, 0, IDM_MAINMENU);
  // WinLoadMenu gives a menu the id FID_MENU, so this one is renamed before the tool bar loads and
  // takes that id.
  WinSetWindowUShort(qv::Shell().hwndMenuBar, QWS_ID, static_cast<USHORT>(IDM_MAINMENU));
  qv::Shell().hwndToolBar = WinLoadMenu(qv::Shell().hwndMainFrame, 0, IDM_TOOLBAR);
  ULONG rgb = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0));
  WinSetPresParam(qv::Shell().hwndToolBar, PP_BACKGROUNDCOLOR, sizeof rgb, &rgb);
}

// Step 8. A main frame that comes back taller or shorter than it was saved
// keeps the saved windows inside at their distance from its top.
void PlaceAndShow() {
  const RECTL saved = qv::Settings().SaveApp.rclMain;  // a packed field: copied, not referenced
  const qv::FramePlace place = qv::PlaceMainFrame(saved, pm::DesktopAvailableRect());
  WinSetWindowPos(qv::Shell().hwndMainFrame, HWND_TOP, place.x, place.y, place.cx, place.cy,
                  SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
  // An empty saved rectangle means a first run with no height to compare. Otherwise a saved height
  // of 600 that comes back as 500 shifts the places by -100: a top edge at 550 moves to 450, still
  // 50 below the top.
  if (saved.xRight != saved.xLeft || saved.yTop != saved.yBottom) {
    qv::ShiftSavedPlaces(static_cast<LONG>(place.cy - (0LL + saved.yTop - saved.yBottom)));
  }
}

// Step 9.
void AddSwitchEntry() {
  SWCNTRL entry{};
  entry.hwnd = qv::Shell().hwndMainFrame;
  entry.idProcess = static_cast<ULONG>(::getpid());
  entry.uchVisibility = SWL_VISIBLE;
  entry.fbJump = SWL_JUMPABLE;
  std::snprintf(entry.szSwtitle, sizeof entry.szSwtitle, "%s", kTitle);
  qv::Shell().hswitch = WinAddSwitchEntry(&entry);
}

// Step 11.
bool AllocateFolder() {
  const APIRET rc =
      DosAllocMem(&qv::Shell().pFolder, kFolderBytes, PAG_COMMIT | PAG_READ | PAG_WRITE);
  if (rc != NO_ERROR || qv::Shell().pFolder == nullptr) {
    qv::Shell().pFolder = nullptr;
    pm::Beep(pm::kToneFailed);
    CHAR text[48];
    std::snprintf(text, sizeof text, "Error %ld allocating folder", static_cast<long>(rc));
    WriteDebug(text, kModule, __LINE__);
    return false;
  }
  qv::Shell().lFolderSize = static_cast<LONG>(kFolderBytes);
  return true;
}

}  // namespace

namespace qv {

void RegisterReaderClasses() {
  WinRegisterClass(qv::Shell().hab, kMainClass, fnMainWndProc,
                   CS_MAINCLIENT | CS_SIZEREDRAW | CS_SYNCPAINT, kClassWords);
  WinRegisterClass(qv::Shell().hab, kTranslationClass, fnTranslationWndProc,
                   CS_CLIPSIBLINGS | CS_SIZEREDRAW | CS_SYNCPAINT, kClassWords);
  WinRegisterClass(qv::Shell().hab, kSliderClass, fnSliderWndProc, CS_SIZEREDRAW, kClassWords);
}

int StartProgram() {
  qv::Shell().hab = WinInitialize(0);
  qv::Shell().hmq = WinCreateMsgQueue(qv::Shell().hab, 0);
  // The menus, accelerator tables, dialogs and pictures the windows load.
  RegisterResources();
  // Loaded before the frame is made, since the client's WM_CREATE already packs the saved windows
  // and PlaceAndShow reads the saved rectangle.
  fnLoadApp(1);
  fnLoadSettings();
  RegisterReaderClasses();
  if (!CreateMainFrame()) return -1;
  LoadMenus();
  PlaceAndShow();
  AddSwitchEntry();
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
  if (!AllocateFolder()) return -1;
  SendResetMsg(1);
  // The ticks arrive only once the message loop runs. With three hidden windows restored, they
  // appear at about 1, 2 and 3 seconds; the fourth tick stops this timer and starts the one that
  // repeats the saved search.
  WinStartTimer(qv::Shell().hab, qv::Shell().hwndMainClient, kTimerReveal, kRevealPeriodMs);
  return 0;
}

int RunMessageLoop() {
  QMSG qmsg{};
  // WinGetMsg returns FALSE on WM_QUIT, which the Exit command posts after saving the state.
  while (WinGetMsg(qv::Shell().hab, &qmsg, NULLHANDLE, 0, 0))
    WinDispatchMsg(qv::Shell().hab, &qmsg);
  return 0;
}

void EndProgram() {
  if (qv::Shell().hswitch != 0) WinRemoveSwitchEntry(qv::Shell().hswitch);
  qv::Shell().hswitch = 0;
  WinDestroyMsgQueue(qv::Shell().hmq);
  qv::Shell().hmq = 0;
  WinTerminate(qv::Shell().hab);
}

}  // namespace qv

int QuorvelaMain() {
  if (qv::StartProgram() != 0) return -1;
  qv::RunMessageLoop();
  qv::EndProgram();
  return 0;
}
