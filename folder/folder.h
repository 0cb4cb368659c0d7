// Export and the verse folder as the other windows call them.
#pragma once

#include <cstddef>

#include "platform/core/pm.h"

#pragma pack(push, 1)
// One folder entry; also the record of a folder file.
struct FOLDER {
  CHAR szTransAbbrev[10];
  USHORT usFirstVerse;
  USHORT usLastVerse;
  BOOL fFlag;
};
#pragma pack(pop)
static_assert(sizeof(FOLDER) == 18);
static_assert(offsetof(FOLDER, usFirstVerse) == 10);
static_assert(offsetof(FOLDER, usLastVerse) == 12);
static_assert(offsetof(FOLDER, fFlag) == 14);

// The output text file; 0 / "" while none is open.
extern HFILE hfExport;
extern CHAR szExportFilename[100];
// The folder dialog while it is open, and the number of folder entries.
extern HWND hwndFolder;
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
// The file chooser of the program: an empty result means cancelled.
SHORT fnFilePick(HWND hwnd, PCSZ szPattern, CHAR* szBuffer, SHORT sLength);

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
