// Where top-level windows go on the screen. The core places a top-level
// frame by its own rectangle; the window manager adds its title bar and
// border around it, which the core does not know. These rules keep the
// whole decorated window, title bar first, on the screen's available area.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace pm::qt {

// The widget rectangle `rect` (without decoration) moved so that it and its
// decoration lie on `available`; with `may_shrink`, first made smaller where
// the decorated window is larger than the area. A window that stays larger
// keeps its decoration's top left corner at the area's (the title bar shows).
QRect FitOnScreen(const QRect& rect, const QMargins& decoration, const QRect& available,
                  bool may_shrink);

// True when the decorated window fills the available area but for `slack`
// pixels in each direction: it is shown maximized.
bool FillsScreen(const QRect& rect, const QMargins& decoration, const QRect& available, int slack);

// The decoration the window manager gives `window`: its frame margins once
// it has them, else those another window had (`known`), else a title bar as
// high as the style draws one (none on a screen without a window manager).
QMargins DecorationOf(const QWidget* window, const QMargins& known);

// Places a window of Qt's own (a message box, a file or font chooser) about
// to be shown: centred over `over` (the screen when nullptr), with the
// decoration the shown window `over` has, on the available screen, at the
// size it asks for.
void CentreOver(QWidget* window, const QWidget* over);

}  // namespace pm::qt
