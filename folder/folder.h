// Export and the verse folder as the other windows call them.
#pragma once

#include "platform/core/pm.h"
#include "textstore/saved_records.h"  // FOLDER

// The output text file; 0 / "" while none is open.
extern HFILE hfExport;
extern CHAR szExportFilename[100];
// The number of folder entries (the folder dialog while it is open is the
// shell's hwndFolder, which SendResetMsg tells too).
extern SHORT sNumFolderItems;
inline constexpr SHORT kMaxFolderItems = 1000;
inline constexpr LONG kFolderBlockBytes = 18018;  // 1001 entries of 18 bytes

SHORT OpenExportFile(HWND hwnd);
SHORT CopyVersesToClipboard(HWND hwnd, SHORT sSlot, USHORT usFirst, USHORT usLast);
SHORT WriteVersesToFile(HWND hwnd, SHORT sSlot, USHORT usFirst, USHORT usLast);
SHORT CopyFolderToClipboard(HWND hwnd, SHORT sSlot);
// The folder's entries appended to the output file (the folder dialog's
// "Write to Text file").
SHORT WriteFolderToFile(HWND hwnd, SHORT sSlot);
// The last search's result list, as the results window offers it: copied to
// the clipboard, added to the folder, or written to the output file.
SHORT CopyResultsToClipboard(HWND hwnd, SHORT sSlot);
SHORT AddResultsToFolder(HWND hwnd, SHORT sSlot);
SHORT WriteResultsToFile(HWND hwnd, SHORT sSlot);
SHORT fnLoadFolder(HWND hwnd);
SHORT fnViewFolder(HWND hwnd);

namespace qv {

// A marked verse range: the verses between its two marks, whichever was
// set first, so a range marked backwards names the verses one marked
// forwards does. Every consumer of a marked range (copy, write, the folder)
// takes it through this.
struct MarkedSpan {
  USHORT first;
  USHORT last;
};
inline constexpr MarkedSpan VersesBetween(USHORT a, USHORT b) {
  return a <= b ? MarkedSpan{a, b} : MarkedSpan{b, a};
}

void ResetFolderState();
}  // namespace qv
