// The results window is not part of this build yet: showing it does nothing.
#include "search/search.h"

SHORT fnSelectFromList(HWND) {
  return 0;
}
