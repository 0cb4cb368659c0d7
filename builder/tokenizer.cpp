#include "builder/tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "builder/tokenizer_chars.h"
#include "builder/tokenizer_marks.h"

namespace qv::build {
namespace {

using internal::Atom;
using internal::Mark;
using internal::Side;
using internal::Slot;

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
char Upper(char c) {
  return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// The capital flags of one stored word. Mixed case keeps the nearer of the
// two forms the flags can show and is a loss.
USHORT CaseFlags(std::string_view letters, std::vector<LossKind>* losses) {
  int upper = 0, lower = 0;
  for (char c : letters) {
    upper += IsUpper(c);
    lower += IsLower(c);
  }
  if (upper == 0) return 0;
  const bool first_upper = IsUpper(letters.front());
  if (lower == 0) return upper >= 2 ? WF_CAPALL : WF_CAPFIRST;
  if (first_upper && upper == 1) return WF_CAPFIRST;
  losses->push_back(LossKind::kCase);
  if (first_upper && upper > lower) return WF_CAPALL;
  return first_upper ? WF_CAPFIRST : 0;
}

// A word before its marks are turned into bits: its letters as in the
// source (empty: the empty word) and its marks in source order.
struct Proto {
  std::string letters;
  std::vector<Mark> pre;
  std::vector<Mark> trail;
  bool space_after_hyphen = false;  // the source has a space after its trailing hyphen
  bool HasMarks() const { return !pre.empty() || !trail.empty(); }
};

struct GapItem {
  bool space;
  Mark mark;
  bool word_final = false;  // a ’ or ' right after a word's letters
};

// Dashes and ellipses between two words that either can carry, in source
// order. Carried by the word whose side of the source spacing they do not
// touch, they cost one more "mark order" place (`loss_on_a`, `loss_on_b`).
struct Flexible {
  std::vector<Mark> marks;
  size_t a;
  size_t b;
  int loss_on_a;
  int loss_on_b;
};

bool IsDashOrEllipsis(Mark m) {
  return m == Mark::kDash || m == Mark::kEllipsis;
}

class Tokenizer {
 public:
  // `quotes` is borrowed for the run.
  Tokenizer(std::string_view text, QuoteState* quotes) : text_(text), quotes_(quotes) {}

  TokenizedVerse Run() {
    const std::vector<Atom> atoms = internal::ReadAtoms(text_, &out_.losses);
    Segment(atoms);
    for (size_t g = 0; g < gaps_.size(); ++g) PlaceGap(g);
    ResolveFlexible();
    std::vector<const Proto*> order;
    if (lead_.HasMarks()) order.push_back(&lead_);
    for (const Proto& p : words_) order.push_back(&p);
    if (tail_.HasMarks()) order.push_back(&tail_);
    for (size_t k = 0; k < order.size(); ++k) Emit(*order[k], k + 1 < order.size());
    return std::move(out_);
  }

 private:
  void Loss(LossKind kind) { out_.losses.push_back(kind); }

  // Words are runs of letters; an apostrophe between two letters is a letter.
  // gaps_[k] holds what stands before word k; the last gap follows the last word.
  void Segment(const std::vector<Atom>& atoms) {
    gaps_.emplace_back();
    bool in_word = false;
    for (size_t i = 0; i < atoms.size(); ++i) {
      const Atom& a = atoms[i];
      if (a.kind == Atom::Kind::kLetter) {
        if (!in_word) {
          words_.emplace_back();
          gaps_.emplace_back();
          in_word = true;
        }
        words_.back().letters += a.letter;
        continue;
      }
      const bool apostrophe = a.kind == Atom::Kind::kMark &&
                              (a.mark == Mark::kCloseSingle || a.mark == Mark::kAsciiSingle);
      if (in_word && apostrophe && i + 1 < atoms.size() &&
          atoms[i + 1].kind == Atom::Kind::kLetter) {
        words_.back().letters += '\'';
        continue;
      }
      // Whether a word-final one is a letter depends on the quotations open
      // at that point, which PlaceGap knows.
      gaps_.back().push_back(GapItem{a.kind == Atom::Kind::kSpace, a.mark, in_word && apostrophe});
      in_word = false;
    }
  }

  // A closing mark for word a (or, with none before it, the verse's leading
  // empty word); an opening mark for word b (or the trailing empty word).
  void ToTrail(std::optional<size_t> a, Mark m, bool lossy) {
    if (lossy || !a) Loss(LossKind::kMarkOrder);
    m = internal::AsClosing(m);
    if (m == Mark::kCloseDouble) double_open_ = false;
    if (m == Mark::kCloseSingle) quotes_->single_open = false;
    (a ? words_[*a] : lead_).trail.push_back(m);
  }
  void ToPre(std::optional<size_t> b, Mark m, bool lossy) {
    if (lossy || !b) Loss(LossKind::kMarkOrder);
    // A ’ before a word is more often an elision ("’tis") than a quotation.
    if (m == Mark::kOpenSingle || m == Mark::kAsciiSingle) quotes_->single_open = true;
    m = internal::AsOpening(m);
    if (m == Mark::kOpenDouble) double_open_ = true;
    (b ? words_[*b] : tail_).pre.push_back(m);
  }
  // A " that touches both words or neither: it closes an open quotation.
  Side DoubleBySequence() const { return double_open_ ? Side::kClosing : Side::kOpening; }

  void PlaceGap(size_t g) {
    std::vector<GapItem>& items = gaps_[g];
    const std::optional<size_t> a = g > 0 ? std::optional<size_t>(g - 1) : std::nullopt;
    const std::optional<size_t> b = g < words_.size() ? std::optional<size_t>(g) : std::nullopt;
    // A word-final apostrophe closes an open single quotation; with none
    // open it is the word's last letter ("sons’").
    if (!items.empty() && items.front().word_final && !quotes_->single_open) {
      words_[*a].letters += '\'';
      items.erase(items.begin());
    }
    size_t first_space = items.size(), last_space = items.size();
    size_t marks = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].space) {
        if (first_space == items.size()) first_space = i;
        last_space = i;
      } else {
        ++marks;
      }
    }
    if (marks == 0) return;
    const bool touching = first_space == items.size();
    if (touching && a && b) return PlaceBetween(items, *a, *b);
    // Dashes and ellipses that end the marks touching a or begin those
    // touching b may go to either word (the spacing of one side is lost).
    size_t a_flex = first_space, b_flex_end = last_space + 1;
    bool a_hyphen = false;
    if (a && b) {
      while (a_flex > 0 && IsDashOrEllipsis(items[a_flex - 1].mark)) --a_flex;
      for (size_t i = 0; i < a_flex; ++i) a_hyphen = a_hyphen || items[i].mark == Mark::kHyphen;
      if (a_hyphen) a_flex = first_space;
      while (b_flex_end < items.size() && IsDashOrEllipsis(items[b_flex_end].mark)) ++b_flex_end;
    }
    if (a_flex < first_space) {
      std::vector<Mark> marks;
      for (size_t i = a_flex; i < first_space; ++i) marks.push_back(items[i].mark);
      flexible_.push_back(Flexible{std::move(marks), *a, *b, 0, 1});
    }
    if (b_flex_end > last_space + 1) {
      std::vector<Mark> marks;
      for (size_t i = last_space + 1; i < b_flex_end; ++i) marks.push_back(items[i].mark);
      flexible_.push_back(Flexible{std::move(marks), *a, *b, 1, 0});
    }
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].space) continue;
      if ((i >= a_flex && i < first_space) || (i > last_space && i < b_flex_end)) continue;
      const Mark m = items[i].mark;
      const bool touches_a = a && (touching || i < first_space);
      const bool touches_b = b && (touching || i > last_space);
      Side side = internal::SideOf(m);
      if (touches_a) {
        if (side == Side::kOpening) {
          ToPre(b, m, true);
        } else {
          if (m == Mark::kHyphen && b) words_[*a].space_after_hyphen = true;
          ToTrail(a, m, false);
        }
      } else if (touches_b) {
        // A ’ before a word is an elision or an opening quote, never closing.
        if (side == Side::kClosing && m != Mark::kCloseSingle) {
          ToTrail(a, m, true);
        } else {
          ToPre(b, m, false);
        }
      } else {  // standing alone between spaces: its spacing cannot be kept
        if (m == Mark::kAsciiDouble) side = DoubleBySequence();
        if (m == Mark::kAsciiSingle) side = a ? Side::kClosing : Side::kOpening;
        if (side == Side::kNeutral && a && b) {
          flexible_.push_back(Flexible{{m}, *a, *b, 1, 1});
        } else if (side == Side::kClosing || (side == Side::kNeutral && a)) {
          ToTrail(a, m, true);
        } else {
          ToPre(b, m, true);
        }
      }
    }
  }

  // Marks between two words with no space. The reader puts a space after a
  // word unless it ends with a hyphen, so only a hyphen among the first
  // word's marks keeps the words joined ("Beth-el").
  // Dashes and ellipses after the first word's closing marks and before the
  // second word's opening ones go to the first word ("“Go!”—they" comes
  // back as "Go!"-- they"); the space the reader puts in is the one loss
  // either way.
  void PlaceBetween(const std::vector<GapItem>& items, size_t a, size_t b) {
    bool to_b = false;
    bool joined = false;
    std::vector<Mark> pending;  // dashes and ellipses not yet given a side
    const auto flush_to_a = [&] {
      for (Mark m : pending) ToTrail(a, m, false);
      pending.clear();
    };
    const auto make_flexible = [&] {
      if (pending.empty()) return;
      if (joined) return flush_to_a();
      flexible_.push_back(Flexible{std::move(pending), a, b, 0, 0});
      pending.clear();
    };
    for (const GapItem& item : items) {
      Side side = internal::SideOf(item.mark);
      if (item.mark == Mark::kAsciiDouble) side = DoubleBySequence();
      if (side == Side::kOpening && !to_b) {
        make_flexible();
        to_b = true;
      }
      if (to_b) {
        ToPre(b, item.mark, false);
      } else if (IsDashOrEllipsis(item.mark)) {
        pending.push_back(item.mark);
      } else {
        flush_to_a();
        joined = joined || item.mark == Mark::kHyphen;
        ToTrail(a, item.mark, false);
      }
    }
    make_flexible();
    if (!joined) Loss(LossKind::kMarkOrder);
  }

  // The word that keeps the source spacing takes the marks; a tie goes to
  // the first word.
  void ResolveFlexible() {
    for (const Flexible& f : flexible_) {
      const bool on_a = f.loss_on_a <= f.loss_on_b;
      if (on_a) {
        words_[f.a].trail.insert(words_[f.a].trail.end(), f.marks.begin(), f.marks.end());
      } else {
        words_[f.b].pre.insert(words_[f.b].pre.begin(), f.marks.begin(), f.marks.end());
      }
      for (int k = 0; k < (on_a ? f.loss_on_a : f.loss_on_b); ++k) Loss(LossKind::kMarkOrder);
    }
  }

  // Turns one side's marks into bits, in the reader's order for that side.
  void ApplyMarks(const std::vector<Mark>& marks, bool pre, EncodedWord* w) {
    int max_rank = -1;
    std::uint32_t seen = 0;
    for (Mark m : marks) {
      const std::optional<Slot> slot = pre ? internal::PreSlot(m) : internal::TrailSlot(m);
      if (!slot) {  // not placeable on this side: nothing of the reader's shows it here
        Loss(LossKind::kMarkOrder);
        continue;
      }
      if (seen & (1u << slot->rank)) {  // the format holds each mark once
        Loss(LossKind::kDroppedMark);
        continue;
      }
      if (slot->rank < max_rank) Loss(LossKind::kMarkOrder);
      max_rank = std::max(max_rank, slot->rank);
      seen |= 1u << slot->rank;
      w->flags = static_cast<USHORT>(w->flags | slot->flag);
      w->special = static_cast<USHORT>(w->special | slot->special);
    }
  }

  // `more` tells whether other words follow this one in the verse.
  void Emit(const Proto& p, bool more) {
    std::vector<std::string> pieces;
    if (p.letters.size() > static_cast<size_t>(kWordLetters)) {
      Loss(LossKind::kSplitWord);
      for (size_t i = 0; i < p.letters.size(); i += kWordLetters) {
        pieces.push_back(p.letters.substr(i, kWordLetters));
      }
    } else {
      pieces.push_back(p.letters);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
      EncodedWord w;
      if (!pieces[i].empty()) w.flags = CaseFlags(pieces[i], &out_.losses);
      for (char c : pieces[i]) w.letters += Upper(c);
      if (i == 0) ApplyMarks(p.pre, true, &w);
      if (i + 1 < pieces.size()) {
        w.flags = static_cast<USHORT>(w.flags | WF_TRAILHYPHEN);
      } else {
        ApplyMarks(p.trail, false, &w);
      }
      const bool last_piece = i + 1 == pieces.size();
      CheckHyphenSpace(w, last_piece && p.space_after_hyphen, more || !last_piece);
      out_.words.push_back(std::move(w));
    }
  }

  // After a trailing hyphen the reader puts no space, unless the word is
  // wrapped in special marks, which always end with one.
  void CheckHyphenSpace(const EncodedWord& w, bool source_space, bool more) {
    if ((w.flags & WF_TRAILHYPHEN) == 0 || !more) return;
    const bool reader_space = w.special != 0;
    if (reader_space != source_space) Loss(LossKind::kMarkOrder);
  }

  std::string_view text_;
  QuoteState* quotes_;  // borrowed from the caller
  TokenizedVerse out_;
  std::vector<Proto> words_;
  std::vector<std::vector<GapItem>> gaps_;
  std::vector<Flexible> flexible_;
  Proto lead_;  // the empty word before the first word, for marks with nothing to close
  Proto tail_;  // the empty word after the last word, for marks with nothing to open
  bool double_open_ = false;
};

}  // namespace

std::string_view LossKindName(LossKind kind) {
  switch (kind) {
    case LossKind::kNoCode:
      return "no code";
    case LossKind::kMarkOrder:
      return "mark order";
    case LossKind::kSplitWord:
      return "split word";
    case LossKind::kFolded:
      return "folded";
    case LossKind::kDroppedMark:
      return "dropped mark";
    case LossKind::kCase:
      return "case";
    case LossKind::kDroppedText:
      return "dropped text";
  }
  return "?";
}

TokenizedVerse TokenizeVerse(std::string_view text, QuoteState* quotes) {
  return Tokenizer(text, quotes).Run();
}

TokenizedVerse TokenizeVerse(std::string_view text) {
  QuoteState closed;
  return TokenizeVerse(text, &closed);
}

}  // namespace qv::build
