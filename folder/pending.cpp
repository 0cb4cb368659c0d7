// Export and the verse folder as the other windows reach them. The export
// file's name and handle and the folder's globals are kept here; the export,
// folder and file-choice windows are not part of this build yet, so their
// calls do nothing (the file chooser answers as if cancelled).
#include <cstring>

#include "folder/folder.h"

HFILE hfExport;
CHAR szExportFilename[100];
HWND hwndFolder;
SHORT sNumFolderItems;

namespace qv {

void ResetFolderState() {
  if (hfExport != 0) DosClose(hfExport);
  hfExport = 0;
  std::memset(szExportFilename, 0, sizeof szExportFilename);
  hwndFolder = NULLHANDLE;
  sNumFolderItems = 0;
}

}  // namespace qv
