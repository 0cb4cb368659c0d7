// Pictures as icons: the core's SVG pictures (tool bar buttons, the
// program's icon) rendered on demand at the device pixel ratio, so they are
// crisp on any screen, and icon files named by WinLoadFileIcon.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

#include "platform/core/pm_types.h"

namespace pm::qt {

// The icon of an SVG document; a null icon when it does not parse.
QIcon IconFromSvg(const std::string& svg);
// The icon of picture `id` (pm::PictureOf); null when there is none.
QIcon PictureIcon(ULONG id);
// An icon file (SVG or an image format Qt reads); null when unreadable.
QIcon IconFromFile(const std::string& path);

}  // namespace pm::qt
