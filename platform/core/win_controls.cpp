// The predefined controls' procedures.
#include "platform/core/pm_internal.h"
#include "platform/core/pm_win.h"

namespace pm::internal {

PFNWP ControlClassProc(const std::string&) {
  return WinDefWindowProc;
}
void ResetDialogs() {}

}  // namespace pm::internal
