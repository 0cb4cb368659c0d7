// The help library "QUORVELA.HLP": its panel ids and the help tables that
// assign them to the program's windows.
#pragma once

#include "platform/core/pm_types.h"

namespace qv::help {

inline constexpr const char* kLibraryName = "QUORVELA.HLP";
inline constexpr USHORT kHelpTable = 1;  // loaded by every HelpCreate

// Panels of the library's own pages.
inline constexpr USHORT kPanelUsingHelp = 10;
inline constexpr USHORT kPanelKeys = 20;
inline constexpr USHORT kPanelIndex = 30;
inline constexpr USHORT kPanelGeneral = 100;
inline constexpr USHORT kPanelTranslations = 110;

// Panels of the windows and dialogs.
inline constexpr USHORT kPanelMainWindow = 300;
inline constexpr USHORT kPanelFileOpen = 900;  // the number the file-open dialog's F1 names
inline constexpr USHORT kPanelTranslationWindow = 1200;
inline constexpr USHORT kPanelSearchResults = 1300;
inline constexpr USHORT kPanelJumpTo = 1500;
inline constexpr USHORT kPanelSearchConcordance = 1600;
inline constexpr USHORT kPanelFolder = 1900;
inline constexpr USHORT kPanelSelectFont = 3400;
inline constexpr USHORT kPanelProductInfo = 6000;
inline constexpr USHORT kPanelSelectTranslation = 7000;
inline constexpr USHORT kPanelEditConfiguration = 8000;
inline constexpr USHORT kPanelAddTranslation = 7100;

// Help subtables (control id -> panel) of help table 1.
inline constexpr USHORT kSubtableMain = 300;
inline constexpr USHORT kSubtableJumpTo = 1500;

// Window ids the help table names (frame and dialog resource ids).
inline constexpr USHORT kWindowMain = 1;
inline constexpr USHORT kWindowTranslationFirst = 12;  // slots 0..2: 12..14
inline constexpr USHORT kWindowSearchResults = 13;     // shared with slot 1: told by client class
inline constexpr USHORT kWindowFileOpen = 2300;
inline constexpr USHORT kWindowJumpTo = 1500;
inline constexpr USHORT kWindowSearchConcordance = 1600;
inline constexpr USHORT kWindowFolder = 1900;
inline constexpr USHORT kWindowProductInfo = 6000;
inline constexpr USHORT kWindowSelectTranslation = 7000;
inline constexpr USHORT kWindowEditConfiguration = 8000;
inline constexpr USHORT kWindowAddTranslation = 7100;

inline constexpr const char* kTranslationClientClass = "BIBLE_TRANSLATION";
inline constexpr const char* kResultsClientClass = "BIBLE_SEARCHLIST";
inline constexpr const char* kFontDialogTitle = "Select a Font";

}  // namespace qv::help
