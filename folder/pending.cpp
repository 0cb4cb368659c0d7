// The globals that export and the verse folder share with the other
// windows: the output file's name and handle, the Folder dialog while it is
// open and the number of folder entries, and their reset for tests. The
// export calls are in export_*.cpp, the folder's in folder_*.cpp, the file
// chooser in config/filepick.cpp.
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
