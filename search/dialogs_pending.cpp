// The Search Concordance and Jump To dialogs are not part of this build yet:
// the commands that open them do nothing.
#include "search/search.h"

SHORT fnSearchConc(HWND) {
  return 0;
}

SHORT fnSearchRef(HWND) {
  return 0;
}
