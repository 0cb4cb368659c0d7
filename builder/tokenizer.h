// Verse text (UTF-8, plain) to the words the data files can hold.
//
// The data files keep words of 1 to 16 letters A-Z and the apostrophe, each
// with a flags word (capitals, the quotation marks and trailing punctuation
// the reader prints) and an optional special code (brackets, "--", "...",
// angle marks). Everything else in a verse is either folded to that form or
// dropped, and every such place is reported as a loss of one kind, so that a
// build never loses text silently.
//
// What the reader gives back is fixed by its conversion: pre-marks, the word,
// its trailing marks in the order - ? . ! ' " , ; : and then the special
// marks, and a space unless the word ends with a hyphen and has no special
// marks. A word's flags and special code are both kept. Where the source has
// another order, spacing the format cannot show, or a mark the reader would
// not print where it stands, the loss is "mark order".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "textstore/encoder.h"

namespace qv::build {

enum class LossKind {
  kNoCode,       // a character with no code: digits, symbols, parentheses (kept as brackets)
  kMarkOrder,    // marks kept, but not in their source order or spacing
  kSplitWord,    // a word of more than 16 letters, split into hyphenated pieces
  kFolded,       // a letter or typographic mark stored as its plain ASCII form
  kDroppedMark,  // a mark dropped: the paragraph sign, a doubled mark
  kCase,         // mixed case that neither capital flag can show
  // Text of the source that is not verse text (canonical titles, speaker
  // labels, back matter), dropped by the source reader; never reported by
  // the tokenizer.
  kDroppedText,
};
inline constexpr int kLossKinds = 7;
inline constexpr std::array<LossKind, kLossKinds> kAllLossKinds = {
    LossKind::kNoCode,      LossKind::kMarkOrder, LossKind::kSplitWord,  LossKind::kFolded,
    LossKind::kDroppedMark, LossKind::kCase,      LossKind::kDroppedText};

// The report's name of a kind: "no code", "mark order", "split word",
// "folded", "dropped mark", "case", "dropped text".
std::string_view LossKindName(LossKind kind);

struct TokenizedVerse {
  std::vector<EncodedWord> words;  // in text order; empty letters = the empty word
  std::vector<LossKind> losses;    // one entry per place lost, in text order
};

// What a verse leaves open for the next: a single quotation may span verses,
// and a word-final ’ or ' closes one only while one is open (otherwise it is
// the word's apostrophe letter, as in "sons’"). Start each book closed.
struct QuoteState {
  bool single_open = false;
};

// Splits one verse's text into encoded words. Never fails: what cannot be
// stored is folded or dropped and reported in `losses`. `quotes` is read and
// updated (borrowed; the caller carries it from verse to verse).
TokenizedVerse TokenizeVerse(std::string_view text, QuoteState* quotes);
// As above for a verse on its own: no single quotation open before it.
TokenizedVerse TokenizeVerse(std::string_view text);

}  // namespace qv::build
