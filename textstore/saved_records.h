// The records of the reader's own files, byte for byte: the saved state
// (the state file, one SAVEAPP) and the verse folder (a folder file is a run
// of FOLDER records; the folder block in memory holds the same entries).
// Their byte order is the codec's (textstore/codec.h); the windows that own
// the live records are above the text store (shell/saveapp.h, folder/folder.h).
#pragma once

#include <cstddef>

#include "platform/core/pm_types.h"

// The state file "QUORVELA.PRF": this one record.
#pragma pack(push, 1)
struct SAVEAPP {
  RECTL rclMain;          // main frame, screen coordinates
  RECTL rclTrWindows[3];  // n-th open translation frame, main client coordinates
  CHAR szTrFontname[50];
  CHAR szTrPrefix[3][5];
  USHORT usTrCurrVerse[3];
  BOOL fJTTypeSelect;
  BOOL fJTBookOrder;
  BOOL fSROT;
  BOOL fSRNT;
  USHORT usSRFirstVerse;
  USHORT usSRLastVerse;
  CHAR szSRString[100];
  RECTL rclSR;
  CHAR szSRFontname[50];
};
#pragma pack(pop)

static_assert(sizeof(SAVEAPP) == 321);
static_assert(offsetof(SAVEAPP, rclTrWindows) == 16);
static_assert(offsetof(SAVEAPP, szTrFontname) == 64);
static_assert(offsetof(SAVEAPP, szTrPrefix) == 114);
static_assert(offsetof(SAVEAPP, usTrCurrVerse) == 129);
static_assert(offsetof(SAVEAPP, fJTTypeSelect) == 135);
static_assert(offsetof(SAVEAPP, fJTBookOrder) == 139);
static_assert(offsetof(SAVEAPP, fSROT) == 143);
static_assert(offsetof(SAVEAPP, fSRNT) == 147);
static_assert(offsetof(SAVEAPP, usSRFirstVerse) == 151);
static_assert(offsetof(SAVEAPP, usSRLastVerse) == 153);
static_assert(offsetof(SAVEAPP, szSRString) == 155);
static_assert(offsetof(SAVEAPP, rclSR) == 255);
static_assert(offsetof(SAVEAPP, szSRFontname) == 271);

#pragma pack(push, 1)
// One folder entry; also the record of a folder file.
struct FOLDER {
  CHAR szTransAbbrev[10];
  USHORT usFirstVerse;
  USHORT usLastVerse;
  BOOL fFlag;
};
#pragma pack(pop)
static_assert(sizeof(FOLDER) == 18);
static_assert(offsetof(FOLDER, usFirstVerse) == 10);
static_assert(offsetof(FOLDER, usLastVerse) == 12);
static_assert(offsetof(FOLDER, fFlag) == 14);

// ---- the program's settings file (QUORVELA.SET, beside the state file) -----

#pragma pack(push, 1)
struct SETTINGS {
  CHAR achMagic[4];     // kSettingsMagic, not terminated
  USHORT usVersion;     // kSettingsVersion
  BOOL fWindowsInStep;  // 0 or 1: the windows are kept in step
};
#pragma pack(pop)

static_assert(sizeof(SETTINGS) == 10);
static_assert(offsetof(SETTINGS, usVersion) == 4);
static_assert(offsetof(SETTINGS, fWindowsInStep) == 6);

inline constexpr char kSettingsMagic[4] = {'Q', 'V', 'S', 'T'};
inline constexpr USHORT kSettingsVersion = 1;
