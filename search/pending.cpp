// The search windows are not part of this build yet: the commands that open
// them do nothing, and a repeated search finds nothing.
#include "search/search.h"

SHORT fnSearchConc(HWND) {
  return 0;
}

SHORT fnSelectFromList(HWND) {
  return 0;
}

SHORT fnSearchRef(HWND) {
  return 0;
}

USHORT MakeSearchList(HWND, PCSZ, USHORT, USHORT) {
  return 0;
}

namespace qv {

void ResetSearchState() {}

}  // namespace qv
