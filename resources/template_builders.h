// The builders every dialog template of the reader is made with, and the
// control styles the dialogs share. Positions and sizes are dialog units
// from the dialog's bottom left.
#pragma once

#include <vector>

#include "platform/core/pm_dlg.h"

namespace qv::resources {

inline constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER;
inline constexpr ULONG kGroup = WS_VISIBLE | SS_GROUPBOX;
inline constexpr ULONG kEntry = WS_VISIBLE | ES_LEFT | ES_MARGIN;
inline constexpr ULONG kPush = WS_VISIBLE | BS_PUSHBUTTON;
// The frame of a dialog the user can move and close from its system menu.
inline constexpr ULONG kDialogFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;

struct Box {
  SHORT x, y, cx, cy;
};

// A control of class cls; an empty font inherits the dialog's.
pm::ControlTemplate MakeControl(PCSZ cls, PCSZ text, USHORT id, ULONG style, Box box,
                                PCSZ font = "");
// A dialog in the default font whose controls are made in the order given
// (a control made later lies below the ones made before it).
pm::DialogTemplate MakeDialog(ULONG id, PCSZ title, ULONG frame_flags, Box box,
                              std::vector<pm::ControlTemplate> controls);

}  // namespace qv::resources
