// Test controls that span several areas of the core.

#include "platform/core/pm_internal.h"
#include "platform/core/pm_services.h"
#include "platform/core/pm_testing.h"

namespace pm {

void ClearFaults() {
  internal::ClearFileFaults();
  internal::ClearAllocationFault();
}

// Windows go without WM_DESTROY: a test's window procedures may refer to state
// that is already gone. The clock keeps its time and handles keep counting up,
// so nothing from an earlier test can look valid again.
void ResetWindowing() {
  internal::ResetQueue();
  internal::ResetTimers();
  internal::ResetPainting();
  internal::ResetRegistry();
  internal::RestoreDesktopSize();
  internal::ResetMenus();
  internal::ResetHelp();
  internal::ResetClipboard();
  internal::ResetDialogs();
  internal::CloseAllFiles();
  internal::CloseAllFinds();
  ClearFaults();
  SetUserServices(nullptr);
}

}  // namespace pm
