// The parts of RegisterResources, one per kind of resource.
#pragma once

namespace qv::resources {

void RegisterMenus();
void RegisterAccelTables();
void RegisterDialogs();
// Dialog 2300, the file-open dialog.
void RegisterFilePickDialog();
void RegisterSearchDialogs();
void RegisterPictures();
// Menu 13, accelerator table 13 and picture 13 of the search results window.
void RegisterSearchResults();
// Dialog 1900, the Folder.
void RegisterFolderDialog();
// Dialog 8000, the translation configuration editor.
void RegisterConfigDialog();
// Dialog 7100, Add Translation.
void RegisterAddTranslationDialog();
// The help library "QUORVELA.HLP" and help table 1 with its subtables.
void RegisterHelp();

}  // namespace qv::resources
