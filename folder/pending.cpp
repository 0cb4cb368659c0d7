// The globals that export and the verse folder share with the other
// windows: the output file's name and handle and the number of folder
// entries, and their reset (with the shell's hwndFolder) for tests. The
// export calls are in export_*.cpp, the folder's in folder_*.cpp, the file
// chooser in config/filepick.cpp.
#include <cstring>

#include "folder/folder.h"
#include "shell/shell.h"

HFILE hfExport;
CHAR szExportFilename[100];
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
