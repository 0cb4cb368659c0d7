// The search windows' state, reset between tests.
#include "search/search.h"

namespace qv {

void ResetSearchState() {}

}  // namespace qv
