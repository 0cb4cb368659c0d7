// Where each mark goes in the reader's output, for the tokenizer: which
// side of a word a mark belongs to, and its rank and bit on each side.
// Internal to the tokenizer.
#pragma once

#include <optional>

#include "builder/tokenizer_chars.h"
#include "textstore/records.h"

namespace qv::build::internal {

enum class Side { kOpening, kClosing, kNeutral };

// Opening marks go before a word, closing ones after it; dashes, the
// ellipsis and ASCII quotation marks can stand on either side.
Side SideOf(Mark m);
// A quotation mark as it stands before a word (opening) or after one.
Mark AsOpening(Mark m);
Mark AsClosing(Mark m);

// A mark's rank in the reader's fixed order for its side, and the flag or
// special bit that stores it.
struct Slot {
  int rank;
  USHORT flag;
  USHORT special;
};
std::optional<Slot> PreSlot(Mark m);
std::optional<Slot> TrailSlot(Mark m);

}  // namespace qv::build::internal
