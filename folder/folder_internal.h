// The verse folder inside this directory: the Folder dialog, the folder
// file, and how an entry is read in the translations that are open.
#pragma once

#include <string>

#include "folder/folder.h"
#include "platform/core/pm.h"
#include "textstore/records.h"

inline constexpr ULONG kPreviewBufferBytes = 10000;

MRESULT fnFolderDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Empties the folder block and the dialog's list (when the dialog is open). 0.
SHORT fnClearFolder(HWND hwnd);
// Asks for a folder file. Loading opens it to read; saving opens a new file
// beside it that fnWriteFolderFile fills and puts in its place. 0 when a
// file was opened or none was chosen (szFolderFilename empty, hfFolder 0);
// -1 when opening failed.
enum class FolderFileUse { kLoad, kSave };
SHORT fnOpenFolderFile(HWND hwnd, FolderFileUse use);
// Writes the folder's entries to the file fnOpenFolderFile opened for
// saving, closes it and replaces the chosen file with it in one step. 0, or
// -1 when the write, the close or the replacement fails (the chosen file is
// then as it was).
SHORT fnWriteFolderFile(HWND hwnd);
// Removes the selected lines and their entries, keeping line i on entry i. 0.
SHORT DeleteSelectedLboxItems(HWND hwndListbox);
// Shows verse usVerse of slot sSlot's translation in control idMLE. 0.
SHORT fnShowVerseInMLE(HWND hwnd, USHORT idMLE, USHORT usVerse, SHORT sSlot);

namespace qv::folder {

// The folder block's entries (pFolder); null before the block exists.
FOLDER* Entries();

// Where an entry's verses are read: the slot of an open window showing the
// entry's translation (the active one first), else the active slot with the
// entry carried over by reference. slot -1 when no window is open; a verse
// of 0 is one the translation of that slot lacks. `installed` is false when
// neither a window nor a configuration file knows the entry's translation,
// so that its reference cannot be read.
struct EntryPlace {
  SHORT slot = -1;
  USHORT first = 0;
  USHORT last = 0;
  bool installed = true;
};
EntryPlace PlaceEntry(const FOLDER& entry);

// Why an entry's translation is not installed, naming its configuration
// file: "XYZ.CNF: the file does not exist".
std::string WhyNotInstalled(const FOLDER& entry);

// The translation whose numbering an entry's verses are checked against when
// a folder file is loaded: an open window's translation of the entry's
// abbreviation, else that translation's configuration file in the current
// directory, else the active window's translation. Null when none is known.
const TRANSLATION* NumberingOf(const FOLDER& entry);

// The list line of an entry: both references cut or padded to 12 characters,
// " - " between them, a space and the entry's abbreviation.
std::string FolderLine(const FOLDER& entry);

// The verse's whole text as the preview shows it: no line ends, and of each
// run of spaces only one.
std::string PreviewText(SHORT slot, USHORT verse);

// Reads the folder file open in hfFolder (szFolderFilename) and closes it;
// the folder becomes its entries when the file is whole and every record
// fits its translation, else the user is told why and the folder stays as it
// was. True when the folder was replaced.
bool LoadOpenedFolderFile(HWND hwnd);
// As fnLoadFolder with the file already chosen.
bool LoadFolderFrom(HWND hwnd, const char* path);

}  // namespace qv::folder
