// The reader's resources as data: menus 4000, 5000 and 12, accelerator
// tables 1 and 12, dialogs 6000 and 7000, the program's icon and the tool
// bar's pictures. Registered with the platform once at start.
#pragma once

#include <string_view>

#include "platform/core/pm_types.h"
#include "resources/ids.h"
#include "version/version.h"

namespace qv {

// Registers every menu, accelerator table, dialog template and picture
// (tool bar buttons by their ids, the program's icon as picture 1); safe to
// call more than once.
void RegisterResources();

// The picture of a tool bar button (IDB_OPENTRANS .. IDB_HELP) as an SVG
// document drawn on a 32 x 32 grid; empty for another id.
std::string_view ToolbarPictureSvg(USHORT button_id);
// The program's icon (icon 1) as an SVG document.
std::string_view ProgramIconSvg();

// The version line of the Product Information dialog: the program's version.
inline constexpr const char* kVersionLine = "Version " QV_VERSION;

}  // namespace qv
