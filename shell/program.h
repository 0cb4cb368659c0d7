// The program and its main window, the top of the reader: they start every
// other window (translation windows, the results window, the dialogs) and
// register the resources, so nothing below includes this header.
#pragma once

#include "platform/core/pm.h"
#include "shell/shell.h"

// The program's body from reading the saved state to the end of the message
// loop: 0 after a normal end, -1 when the frame cannot be created or
// subclassed or the folder block cannot be allocated. The caller installs
// the backend and the user services first.
int QuorvelaMain();

MRESULT fnMainWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
SHORT fnProductInfo(HWND hwnd);
MRESULT fnProductDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// ---- window arrangement --------------------------------------------------------------
SHORT CascadeWindows(HWND hwnd);
SHORT TileWindows(HWND hwnd);

namespace qv {
// The program's start (reading the state through starting timer 1), its
// message loop and its end, apart so that tests can drive the windows
// between them. StartProgram returns 0 or -1 as the program does.
int StartProgram();
int RunMessageLoop();
void EndProgram();
// Registers the window classes of the reader, in order.
void RegisterReaderClasses();
}  // namespace qv
