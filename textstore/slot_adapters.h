// What the text store's fn* adapters share: the slot's file-set holder and
// the slot rules without their tone. Internal to the text store.
#pragma once

#include "platform/core/pm_types.h"
#include "textstore/core.h"

// The file-set holder of slot k: the set is shared with the other slots that
// show the same translation, so a handle or block goes only with its last
// holder (ReleaseFileSet's rule).
const qv::FileSetHolder& SlotHolder(SHORT k);

// The slot the active-live rule gives, or -1 without the tone.
SHORT FindActiveLiveSlot(HWND hwnd);

// The last search's highlight words in Sr.
qv::HighlightWords SearchHighlights();
// The last search's phrase words in Sr, in order (none after a search of
// words).
qv::HighlightWords SearchPhraseWords();
