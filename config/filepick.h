// The program's own file-open dialog. The directory it lists is the
// process's current directory only while it lists or moves; between
// messages, and when it ends, the current directory is the one from before
// it. Paths are plain: "/home/ann/notes.TXT".
#pragma once

#include "platform/core/pm.h"

// The file chooser of the program: an empty result means cancelled.
SHORT fnFilePick(HWND hwnd, PCSZ szPattern, CHAR* szBuffer, SHORT sLength);

MRESULT FilePickDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Notes the current drive, the drive map and the current directory as the
// ones to put back when the dialog ends. Returns 0.
SHORT fnGetCurrDriveDir(HWND hwnd);
// Lists the requested directory: the files matching the pattern, the
// subdirectories ("..", not "."), the roots. Returns 0, or -1 after a failed
// search (the user was told).
SHORT fnRefreshDir(HWND hwnd);
// Removes the selection of the list's first selected line, if any. Returns 0.
SHORT UnselectAll(HWND hwndListbox);
