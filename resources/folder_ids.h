// The Folder dialog's resource, control ids and timer (its private messages
// are numbered in resources/messages.h).
#pragma once

#include "platform/core/pm_win.h"
#include "resources/messages.h"

inline constexpr ULONG IDD_FOLDER = 1900;
inline constexpr USHORT IDC_FOLDER_CONTENTS = 1901;  // group box "Folder Contents"
inline constexpr USHORT IDC_FOLDER_LIST = 1902;      // one line per entry
inline constexpr USHORT IDC_FOLDER_PREVIEW = 1903;   // the first verse under the cursor
inline constexpr USHORT IDC_FOLDER_SAVE = 1904;
inline constexpr USHORT IDC_FOLDER_CLEAR = 1905;
inline constexpr USHORT IDC_FOLDER_COPY = 1906;
inline constexpr USHORT IDC_FOLDER_WRITE = 1907;
inline constexpr USHORT IDC_FOLDER_DELETE = 1908;
inline constexpr USHORT IDC_FOLDER_HIDE = 1;  // the default button

// One shot: the preview follows the list's cursor once the user pauses.
inline constexpr ULONG kTimerFolderPreview = 10;
inline constexpr ULONG kFolderPreviewMs = 500;
