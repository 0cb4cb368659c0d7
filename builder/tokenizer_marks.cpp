/*
 * Fixed tables that tell the tokenizer how a mark fits a word. SideOf helps to choose the word
 * while gaps are placed, AsOpening or AsClosing gives a quotation mark the form for that side, and
 * PreSlot or TrailSlot then yields its rank and bit. The conversion must come first, as each slot
 * table knows only its own side's quotation marks.
 */
#include "builder/tokenizer_marks.h"

namespace qv::build::internal {

Side SideOf(Mark m) {
  switch (m) {
    case Mark::kOpenDouble:
    case Mark::kOpenSingle:
    case Mark::kOpenBracket:
    case Mark::kOpenAngle:
      return Side::kOpening;
    case Mark::kDash:
    case Mark::kEllipsis:
    case Mark::kAsciiDouble:
    case Mark::kAsciiSingle:
      return Side::kNeutral;
    // Includes the hyphen, which has a bit only in TrailSlot. A mark added to the enum also lands
    // here unless it gets a case.
    default:
      return Side::kClosing;
  }
}

Mark AsOpening(Mark m) {
  // A closing form can stand before a word: the ’ of "’tis" is stored as an opening single quote.
  if (m == Mark::kAsciiDouble || m == Mark::kCloseDouble) return Mark::kOpenDouble;
  if (m == Mark::kAsciiSingle || m == Mark::kCloseSingle) return Mark::kOpenSingle;
  return m;
}
Mark AsClosing(Mark m) {
  if (m == Mark::kAsciiDouble || m == Mark::kOpenDouble) return Mark::kCloseDouble;
  if (m == Mark::kAsciiSingle || m == Mark::kOpenSingle) return Mark::kCloseSingle;
  return m;
}

// Where a mark goes in the reader's output: its rank in the fixed order of
// its side, and the flag or special bit that stores it.

std::optional<Slot> PreSlot(Mark m) {
  // Ranks must differ within a side and stay below 32, because ApplyMarks records them as bits of
  // a 32-bit value and takes a repeated rank for a doubled mark.
  switch (m) {
    case Mark::kEllipsis:
      return Slot{0, 0, SC_PRE_ELLIPSIS};
    case Mark::kOpenBracket:
      return Slot{1, 0, SC_PRE_BRACKET};
    case Mark::kOpenAngle:
      return Slot{2, 0, SC_PRE_ANGLE};
    case Mark::kDash:
      return Slot{3, 0, SC_PRE_DASH};
    case Mark::kOpenDouble:
      return Slot{4, WF_PREQUOTE, 0};
    case Mark::kOpenSingle:
      return Slot{5, WF_PRESINGLEQUOTE, 0};
    default:
      // For a mark with no place before a word, such as a comma, ApplyMarks stores nothing and
      // reports the order as lost.
      return std::nullopt;
  }
}

std::optional<Slot> TrailSlot(Mark m) {
  // A comma and then a closing double quote rank 6 and 5: both bits are set, but the falling rank
  // costs an order loss. A question mark and then the quote, 1 and 5, cost nothing.
  switch (m) {
    case Mark::kHyphen:
      return Slot{0, WF_TRAILHYPHEN, 0};
    case Mark::kQuestion:
      return Slot{1, WF_TRAILQUESTION, 0};
    case Mark::kPeriod:
      return Slot{2, WF_TRAILPERIOD, 0};
    case Mark::kExclamation:
      return Slot{3, WF_TRAILEXCLAMATION, 0};
    case Mark::kCloseSingle:
      return Slot{4, WF_TRAILSINGLEQUOTE, 0};
    case Mark::kCloseDouble:
      return Slot{5, WF_TRAILQUOTE, 0};
    case Mark::kComma:
      return Slot{6, WF_TRAILCOMMA, 0};
    case Mark::kSemicolon:
      return Slot{7, WF_TRAILSEMICOLON, 0};
    case Mark::kColon:
      return Slot{8, WF_TRAILCOLON, 0};
    case Mark::kDash:
      return Slot{9, 0, SC_TRAIL_DASH};
    case Mark::kCloseAngle:
      return Slot{10, 0, SC_TRAIL_ANGLE};
    case Mark::kCloseBracket:
      return Slot{11, 0, SC_TRAIL_BRACKET};
    case Mark::kEllipsis:
      return Slot{12, 0, SC_TRAIL_ELLIPSIS};
    default:
      return std::nullopt;
  }
}

}  // namespace qv::build::internal
