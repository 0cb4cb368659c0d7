// Export and the verse folder as the other windows call them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "textstore/records.h"
#include "textstore/saved_records.h"  // FOLDER
#include "textstore/state.h"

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

// The folder's and export's part of the reader's state.
struct FolderState {
  // The output text file; 0 / "" while none is open.
  HFILE hfExport = 0;
  CHAR szExportFilename[100]{};
  // The number of folder entries (the dialog while it is open is the
  // shell's hwndFolder, which SendResetMsg tells too).
  SHORT sNumFolderItems = 0;

  // Export (export_*.cpp): the text built by the last FillBuffer call, from
  // DosAllocMem; its caller owns it and releases it (qv::ClipStringOwner).
  PSZ szClipString = nullptr;
  // The inclusive range of absolute verse numbers the next FillBuffer call
  // turns into text.
  USHORT usFirstVerse = 0;
  USHORT usLastVerse = 0;
  // The slot given to the export call now running.
  SHORT sWinOff = 0;

  // The folder file while a save or load runs; 0 otherwise.
  HFILE hfFolder = 0;
  // The path last chosen for a folder file; kept between uses.
  CHAR szFolderFilename[100]{};
  // The new file a save writes before it replaces the chosen one.
  std::string save_temp_name;
  // The preview's transfer buffer (kPreviewBufferBytes) while the dialog is open.
  CHAR* pchMLE = nullptr;
  // The verse the preview shows; 0 = none.
  USHORT usPriorVerse = 0;
  // The dialog's own view of its list: the line under the cursor (the line the
  // user last selected or deselected; -1 for none), the selection it last
  // saw, and the slot whose translation numbers the verse the preview shows.
  struct ListView {
    SHORT cursor = -1;
    std::vector<bool> selected;
    SHORT preview_slot = -1;
  };
  ListView view;
  // The record of the last closed translation an entry was read in.
  std::unique_ptr<TRANSLATION> closed_source;
};

inline FolderState& Folder() {
  return CurrentPart<FolderState>::Get();
}

}  // namespace qv
