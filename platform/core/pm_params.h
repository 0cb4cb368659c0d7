// Typed views of the parameters of the platform's messages, for the window
// procedures' switches: each reads one MPARAM into the type its handler
// takes, as the platform packs it.
#pragma once

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_types.h"

namespace pm {

// WM_SIZE: mp1 is the old size, mp2 the new one.
struct SizeParam {
  SHORT cx;
  SHORT cy;
};
inline constexpr SizeParam SizeOf(MPARAM mp) {
  return {static_cast<SHORT>(SHORT1FROMMP(mp)), static_cast<SHORT>(SHORT2FROMMP(mp))};
}

// WM_COMMAND mp1: the command (menu item, button or accelerator) id.
inline constexpr USHORT CommandOf(MPARAM mp1) {
  return SHORT1FROMMP(mp1);
}

// WM_DRAWITEM mp2: the item to draw (borrowed for the message).
inline OWNERITEM* OwnerItemOf(MPARAM mp2) {
  return static_cast<OWNERITEM*>(PVOIDFROMMP(mp2));
}

}  // namespace pm
