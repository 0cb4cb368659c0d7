// The search engine is not part of this build yet: a search finds nothing.
#include "search/search.h"

USHORT MakeSearchList(HWND, PCSZ, USHORT, USHORT) {
  return 0;
}
