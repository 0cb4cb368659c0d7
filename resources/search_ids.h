// Resource and control ids of the search dialogs (Search Concordance, Jump
// To), shared by their templates, their procedures and the tests.
#pragma once

#include "platform/core/pm_types.h"

// ---- Search Concordance (dialog 1600) ---------------------------------------
inline constexpr ULONG IDD_SEARCHCONC = 1600;
inline constexpr USHORT IDC_SC_PROMPT = 1601;
inline constexpr USHORT IDC_SC_WORDSLABEL = 1602;
inline constexpr USHORT IDC_SC_WORDS = 1603;
inline constexpr USHORT IDC_SC_RANGEGROUP = 1604;
inline constexpr USHORT IDC_SC_FROM = 1605;
inline constexpr USHORT IDC_SC_TO = 1606;
inline constexpr USHORT IDC_SC_OLDTEST = 1607;
inline constexpr USHORT IDC_SC_NEWTEST = 1608;
inline constexpr USHORT IDC_SC_AND = 1609;
inline constexpr USHORT IDC_SC_OR = 1610;
inline constexpr USHORT IDC_SC_METHODGROUP = 2011;
// Labels and frames no procedure addresses; each control keeps an id of its
// own all the same, so that a backend can tell them apart.
inline constexpr USHORT IDC_SC_FROMLABEL = 1611;
inline constexpr USHORT IDC_SC_TOLABEL = 1612;
inline constexpr USHORT IDC_SC_QUICKGROUP = 1613;

// ---- Jump To (dialog 1500) ---------------------------------------------------
inline constexpr ULONG IDD_JUMPTO = 1500;
inline constexpr USHORT IDC_JT_TYPEMODE = 1501;
inline constexpr USHORT IDC_JT_SELECTMODE = 1502;
inline constexpr USHORT IDC_JT_TYPEGROUP = 1503;
inline constexpr USHORT IDC_JT_REFLABEL = 1504;
inline constexpr USHORT IDC_JT_REFERENCE = 1505;
inline constexpr USHORT IDC_JT_SELECTGROUP = 1506;
inline constexpr USHORT IDC_JT_BOOKORDER = 1507;
inline constexpr USHORT IDC_JT_BOOKLABEL = 1508;
inline constexpr USHORT IDC_JT_BOOK = 1509;
inline constexpr USHORT IDC_JT_CHAPTERLABEL = 1510;
inline constexpr USHORT IDC_JT_CHAPTER = 1511;
inline constexpr USHORT IDC_JT_VERSELABEL = 1512;
inline constexpr USHORT IDC_JT_VERSE = 1513;
inline constexpr USHORT IDC_JT_HELP = 1514;
inline constexpr USHORT IDC_JT_MODEGROUP = 1515;  // addressed by none
// The help panel of every Jump To control.
inline constexpr USHORT kJumpToHelpPanel = 1500;
