// The search windows' state, reset between tests.
#include "search/results_internal.h"
#include "search/search.h"

namespace qv {

void ResetSearchState() {
  results::ResetResultsState();
}

}  // namespace qv
