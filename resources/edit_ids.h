// Resource and control ids of the "Edit Translation Configuration" dialog,
// shared by its template, its procedure and the tests.
#pragma once

#include "platform/core/pm_types.h"

inline constexpr ULONG IDD_EDITTRANS = 8000;
inline constexpr USHORT IDC_EDIT_ABBREVIATION = 8001;  // read-only: the prefix
inline constexpr USHORT IDC_EDIT_NAME = 8002;
inline constexpr USHORT IDC_EDIT_ICON = 8003;
inline constexpr USHORT IDC_EDIT_DATADIR = 8004;
inline constexpr USHORT IDC_EDIT_INFOGROUP = 8005;
// Labels and the notice's lines, which no procedure addresses; each has its
// own id, as the screen takes a control's style from the template entry of
// its id.
inline constexpr USHORT IDC_EDIT_INFOLINE1 = 8006;  // to 8010, one per line
inline constexpr USHORT kEditInfoLines = 5;
inline constexpr USHORT IDC_EDIT_ABBREVIATIONLABEL = 8011;
inline constexpr USHORT IDC_EDIT_NAMELABEL = 8012;
inline constexpr USHORT IDC_EDIT_ICONLABEL = 8013;
inline constexpr USHORT IDC_EDIT_DATADIRLABEL = 8014;
