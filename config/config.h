// Translation configuration: choosing a translation from the .CNF files of
// the current directory.
#pragma once

#include <string_view>

#include "platform/core/pm.h"
#include "textstore/encoder.h"
#include "textstore/records.h"

inline constexpr int kMaxSelect = 50;
inline constexpr int kMaxScannedFiles = 49;

struct SELECTTRANS {
  CHAR szName[80];
  CHAR szPrefix[5];
};
static_assert(sizeof(SELECTTRANS) == 85);

extern SELECTTRANS Select[kMaxSelect];
extern SHORT sNumSelect;
extern TRANSLATION Translation;
extern SHORT sSelected;
// The chosen translation's prefix (up to 3 characters); empty = none.
extern CHAR szSelectedPrefix[5];

// Empties szSelectedPrefix, scans the .CNF files and runs the "Select a
// Translation" dialog; returns its result.
SHORT fnSelectTranslation(HWND hwnd);
MRESULT fnSelectDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
SHORT fnBuildSelectArray();
SHORT fnFillListBox(HWND hwndListbox);
SHORT ReadTranslation(PCSZ szFilename);
// The configuration editor for a prefix.
SHORT fnEditTranslation(HWND hwnd, PCSZ szPrfx);

namespace qv {
// IsPlainPrefix, the rule for a prefix that names a translation, is the
// text store's (textstore/encoder.h), shared with the builder.
void ResetConfigState();
}  // namespace qv
