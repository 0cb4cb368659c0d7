// Resource and control ids of the file-open dialog, shared by its template,
// its procedure and the tests.
#pragma once

#include "platform/core/pm_types.h"

inline constexpr ULONG IDD_FILEPICK = 2300;
inline constexpr USHORT IDC_FP_FILENAME = 2301;  // the pattern or a typed name
inline constexpr USHORT IDC_FP_DRIVE = 2302;     // the roots: "/" and the home directory
inline constexpr USHORT IDC_FP_FILES = 2303;
inline constexpr USHORT IDC_FP_DIRS = 2304;
inline constexpr USHORT IDC_FP_WHERE = 2305;  // the listed directory as a plain path
// Labels and group boxes no procedure addresses; each has its own id, as the
// screen takes a control's style from the template entry of its id.
inline constexpr USHORT IDC_FP_FILENAMELABEL = 2306;
inline constexpr USHORT IDC_FP_DRIVELABEL = 2307;
inline constexpr USHORT IDC_FP_FILESGROUP = 2308;
inline constexpr USHORT IDC_FP_DIRSGROUP = 2309;
inline constexpr USHORT IDC_FP_OPEN = 1;
inline constexpr USHORT IDC_FP_CANCEL = 4007;
// The number UM_FILEPICKHELP carries to the main client.
inline constexpr USHORT kFilePickHelpPanel = 900;
