// The "Add Translation" dialog (File menu): a translation prepared from an
// installed SWORD module or an OSIS, USFM or tab-separated file into the
// reader's directory, in the background, with progress and a cancel. The
// new translation is in "Select a Translation" as soon as it is built.
#pragma once

#include "platform/core/pm.h"

// Runs the dialog modally, owned by hwnd; returns its result. Translations
// go into the current directory, where the reader finds them.
SHORT fnAddTranslation(HWND hwnd);
MRESULT fnAddTransDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

namespace qv::addtrans {
// How often the dialog looks at a running job, in milliseconds.
inline constexpr ULONG kPollMs = 100;
inline constexpr ULONG kPollTimer = 1;
}  // namespace qv::addtrans
