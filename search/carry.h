// The last search's result list in another translation's numbering, and the
// record of the translation it was searched in. No windows: the search
// record Sr and the slots' records Tr are the text store's.
#pragma once

#include "platform/core/pm_types.h"
#include "textstore/records.h"

namespace qv {

// The verse of translation `from` as translation `to` numbers it, carried by
// its reference: the book of the same long name (else the same short name),
// the same chapter, the same verse within the chapter. 0 where `to` lacks
// the book, the chapter or the verse, or `verse` is none of `from`'s.
USHORT CarryVerse(const TRANSLATION& from, USHORT verse, const TRANSLATION& to);

// Whether slot sSlot shows the translation Sr's list was searched in (so its
// entries are that slot's verse numbers); also true when the list names no
// translation.
bool SlotShowsSearched(SHORT sSlot);
// The record of the translation the list was searched in, as it was at the
// search; nullptr when unknown.
const TRANSLATION* SearchedTranslation();

// Result entry usIndex of Sr's list as the translation of slot sSlot numbers
// it: the entry itself when that slot shows the translation searched, else
// the verse with the same book, chapter and verse number there. 0 where that
// translation lacks the verse, or for an index or slot out of range.
USHORT ResultVerseInSlot(USHORT usIndex, SHORT sSlot);

namespace search {
// The translation the last search ran in (its record as it was then), kept
// so that results can be carried into another translation's numbering.
void RememberSearchedTranslation(const TRANSLATION& tr);
void ForgetSearchedTranslation();
}  // namespace search
}  // namespace qv
