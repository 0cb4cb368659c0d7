// The program's own file-open dialog (fnFilePick, declared with its callers
// in folder/folder.h). The directory it lists is the process's current
// directory only while it lists or moves; between messages, and when it
// ends, the current directory is the one from before it. Paths are plain:
// "/home/ann/notes.TXT".
#pragma once

#include "folder/folder.h"
#include "platform/core/pm.h"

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
