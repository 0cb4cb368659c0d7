// Presentation spaces and painting.
#include "platform/core/pm_internal.h"
#include "platform/core/pm_win.h"

namespace pm::internal {

void InvalidateTree(HWND, bool) {}
bool PaintOneInvalid(HWND) {
  return false;
}
void ResetPainting() {}

}  // namespace pm::internal
