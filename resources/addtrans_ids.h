// Resource and control ids of the "Add Translation" dialog, shared by its
// template, its procedure and the tests.
#pragma once

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_types.h"

inline constexpr ULONG IDD_ADDTRANS = 7100;
inline constexpr USHORT IDC_ADD_SOURCEGROUP = 7101;
inline constexpr USHORT IDC_ADD_SOURCES = 7102;  // the installed modules, then a chosen file
inline constexpr USHORT IDC_ADD_CHOOSEFILE = 7103;
inline constexpr USHORT IDC_ADD_WHOLEFOLDER = 7104;  // a USFM file: every USFM file of its folder
inline constexpr USHORT IDC_ADD_ABBREVLABEL = 7105;
inline constexpr USHORT IDC_ADD_ABBREV = 7106;
inline constexpr USHORT IDC_ADD_NAMELABEL = 7107;
inline constexpr USHORT IDC_ADD_NAME = 7108;
inline constexpr USHORT IDC_ADD_STATUS = 7109;    // what the dialog is doing, in a line
inline constexpr USHORT IDC_ADD_PROGRESS = 7110;  // books done of all
inline constexpr USHORT IDC_ADD_DETAILS = 7111;   // what the source loses; the build's summary
inline constexpr USHORT IDC_ADD_BUILD = DID_OK;
inline constexpr USHORT IDC_ADD_CLOSE = DID_CANCEL;  // "Cancel" while a job runs
