// Arranging the translation windows and the results window inside the main
// client: the list of windows to arrange and the function that collects it.
#pragma once

#include <cstddef>

#include "platform/core/pm_types.h"

#pragma pack(push, 1)
// The windows to arrange, filled by CountWindow.
struct WINDOWPOS {
  SHORT sFound;    // translation frames found, 0..3
  HWND hwndTr[3];  // their frames, packed to the front in slot order; the rest 0
  HWND hwndSR;     // the results frame when it exists and is shown, else 0
  RECTL rclTr[3];  // window rectangle (size only) of each hwndTr entry
  RECTL rclSR;     // window rectangle of hwndSR
};
#pragma pack(pop)

static_assert(offsetof(WINDOWPOS, hwndTr) == 2);
static_assert(offsetof(WINDOWPOS, hwndSR) == 14);
static_assert(offsetof(WINDOWPOS, rclTr) == 18);
static_assert(offsetof(WINDOWPOS, rclSR) == 66);
static_assert(sizeof(WINDOWPOS) == 82);

// Zeroes wp and fills it from the open slots and the results window. Returns 0.
SHORT CountWindow(WINDOWPOS* wp);
