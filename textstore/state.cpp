/*
 * Defines namespace-scope slot, search and special-mark records, all zero before start-up code
 * runs.
 */
#include "textstore/state.h"

TRANSWIN Wn[kNumSlots];
TRANSLATION Tr[kNumSlots];
SEARCH Sr;
SHORT sActiveTransOffset = 0;
CHAR szSpecialPre[20];
CHAR szSpecialTrail[20];
