// The slot check both search dialogs make before they touch the active
// translation window.
#pragma once

#include "platform/core/pm.h"
#include "textstore/state.h"

namespace qv::search {

// The active slot when its frame window still exists; otherwise sounds the
// bad-slot tone, logs "Bad window offset" for the caller's module and line,
// and returns -1.
inline SHORT LiveActiveSlot(PCSZ module, SHORT line) {
  const SHORT k = qv::Slots().sActiveTransOffset;
  if (k >= 0 && k < kNumSlots && qv::Slots().Wn[k].hwndFrame != NULLHANDLE &&
      WinIsWindow(0, qv::Slots().Wn[k].hwndFrame)) {
    return k;
  }
  pm::Beep(pm::kToneBroken);
  WriteDebug("Bad window offset", module, line);
  return -1;
}

}  // namespace qv::search
