// OSIS entry → plain verse text. The rules are listed at CleanOsisMarkup in
// source.h; this file is the element logic over the lexical layer of
// source_osis_lex.h. It works on one entry at a time and never allocates
// per tag: names and attribute values are views into the entry.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "builder/source.h"
#include "builder/source_osis_lex.h"

namespace qv::build {
namespace {

using osis::AppendUtf8;
using osis::Attribute;
using osis::BoundaryNeedsSpace;
using osis::DecodeEntity;
using osis::DecodeUtf8;
using osis::IsAsciiSpace;
using osis::ScanTag;
using osis::ScanUsfmCode;
using osis::Tag;
using osis::UsfmCode;

// Collects the visible characters. Whitespace in the text and boundaries
// implied by markup are held back until the next visible character, so
// nothing trails and runs collapse.
class TextSink {
 public:
  void Space() {
    space_ = true;
    word_ended_ = false;
  }
  void Boundary() { boundary_ = true; }
  // </w> then <w> with nothing visible between: two words. Anything visible
  // between (an apostrophe in "<w>day</w>’<w>s</w>") joins them instead.
  void WordEnd() { word_ended_ = true; }
  void WordStart() {
    if (word_ended_) boundary_ = true;
  }
  void Put(std::string_view bytes, char32_t cp) {
    if (!out_.empty() && (space_ || (boundary_ && BoundaryNeedsSpace(last_, cp)))) {
      out_.push_back(' ');
    }
    space_ = boundary_ = word_ended_ = false;
    out_.append(bytes);
    last_ = cp;
  }
  void PutCodepoint(char32_t cp) {
    std::string bytes;
    AppendUtf8(cp, &bytes);
    Put(bytes, cp);
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
  char32_t last_ = 0;
  bool space_ = false;
  bool boundary_ = false;
  bool word_ended_ = false;
};

// Elements dropped with their content: not verse text. Footnotes,
// cross-references (also a bare <reference>), figures and editorial
// headings are apparatus; canonical
// titles, speaker labels and front and back matter are text of the source
// and are counted (CountsAsText).
bool IsDroppedElement(std::string_view name) {
  return name == "note" || name == "title" || name == "speaker" || name == "figure" ||
         name == "head" || name == "reference";
}

// Division types that hold apparatus (front and back matter), not verses.
bool IsApparatusDivision(std::string_view type) {
  static constexpr std::array<std::string_view, 24> kTypes = {
      // The OSIS division types of front and back matter.
      "acknowledgement",
      "afterword",
      "annotant",
      "appendix",
      "back",
      "bibliography",
      "commentary",
      "concordance",
      "coverPage",
      "dedication",
      "devotional",
      "front",
      "gazetteer",
      "glossary",
      "imprimatur",
      "index",
      "introduction",
      "map",
      "outline",
      "preface",
      "publicationData",
      "summary",
      "tableofContents",
      "titlePage"};
  return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

// Elements that separate the words on either side of them.
bool IsSeparatingElement(std::string_view name) {
  static constexpr std::array<std::string_view, 14> kNames = {
      "l",       "lg",    "lb",        "div",   "p",   "list", "item",
      "chapter", "verse", "milestone", "table", "row", "cell", "br"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

bool CountsAsText(const Tag& tag, bool apparatus_division) {
  return apparatus_division || tag.name == "speaker" ||
         (tag.name == "title" && Attribute(tag.attrs, "canonical") == "true");
}

// Whether any text stands outside the tags of `rest`.
bool HasText(std::string_view rest) {
  size_t i = 0;
  while (i < rest.size()) {
    Tag tag;
    const size_t len = rest[i] == '<' ? ScanTag(rest, i, &tag) : 0;
    if (len > 0) {
      i += len;
      continue;
    }
    if (!IsAsciiSpace(static_cast<unsigned char>(rest[i]))) return true;
    ++i;
  }
  return false;
}

class OsisScanner {
 public:
  explicit OsisScanner(std::string_view raw) : raw_(raw) {}

  // Elements of text dropped from the entry (see CountsAsText), after Run.
  int dropped_text() const { return dropped_text_; }
  // Faults read around in the kept text, after Run.
  const MarkupRepairs& repairs() const { return repairs_; }

  std::string Run() {
    size_t i = 0;
    while (i < raw_.size() && !done_) {
      const char c = raw_[i];
      size_t len = 0;
      if (c == '<') {
        Tag tag;
        len = ScanTag(raw_, i, &tag);
        if (len > 0) {
          if (tag.markup) OnTag(tag);
          i += len;
          continue;
        }
      }
      if (Dropping()) {
        if (counting_ > 0 && !IsAsciiSpace(static_cast<unsigned char>(c))) counted_text_ = true;
        ++i;
        continue;
      }
      char32_t cp;
      if (c == '&' && (len = DecodeEntity(raw_, i, &cp)) > 0) {
        IsAsciiSpace(cp) ? sink_.Space() : PutText(cp, {});
        i += len;
        continue;
      }
      if (c == '&') ++repairs_.loose_ampersand;
      if (c == '<') ++repairs_.loose_less_than;
      if (const UsfmCode code = c == '\\' ? ScanUsfmCode(raw_, i) : UsfmCode{}; code.length > 0) {
        OnUsfmCode(code);
        i += code.length;
      } else if (IsAsciiSpace(static_cast<unsigned char>(c))) {
        sink_.Space();
        ++i;
      } else {
        len = DecodeUtf8(raw_, i, &cp);
        // A malformed byte is written as U+FFFD: the output stays UTF-8.
        const bool malformed = len == 1 && cp == 0xFFFD;
        if (malformed) ++repairs_.bad_bytes;
        PutText(cp, malformed ? std::string_view() : raw_.substr(i, len));
        i += len;
      }
    }
    if (counting_ > 0 && counted_text_) ++dropped_text_;
    // What follows the end of a book (back matter in the same entry).
    if (done_ && HasText(raw_.substr(std::min(i, raw_.size())))) ++dropped_text_;
    return sink_.Take();
  }

 private:
  // A container element seen open and not yet closed. Views point into raw_.
  struct Open {
    std::string_view name;
    bool drops;
    bool counts;  // dropped text of the source, not apparatus
    bool ends_book;
    std::string_view marker;  // <q marker="..."> to repeat at </q>
  };

  bool Dropping() const { return dropping_ > 0 || !dropped_regions_.empty(); }

  // One character of text; `bytes` is its UTF-8 form when it is taken
  // unchanged from the entry, empty when it must be encoded. A divine name
  // is set in small capitals, which plain text writes as capitals ("Lord"
  // → "LORD", "Jah" → "JAH"); a possessive after it keeps its case
  // ("LORD’s").
  void PutText(char32_t cp, std::string_view bytes) {
    if (divine_name_depth_ > 0) {
      if (cp == U'\u2019' || cp == U'\'') {
        divine_possessive_ = true;
      } else if (!divine_possessive_ && cp >= U'a' && cp <= U'z') {
        cp = cp - U'a' + U'A';
        bytes = {};
      }
    }
    if (bytes.empty()) {
      sink_.PutCodepoint(cp);
    } else {
      sink_.Put(bytes, cp);
    }
  }

  void EmitMarker(std::string_view marker) {
    if (marker.empty() || Dropping()) return;
    // The marker is attribute text: the same entity rules as the text itself.
    OsisScanner inner(marker);
    const std::string text = inner.Run();
    size_t i = 0;
    while (i < text.size()) {
      char32_t cp;
      const size_t len = DecodeUtf8(text, i, &cp);
      sink_.Put(std::string_view(text).substr(i, len), cp);
      i += len;
    }
  }

  void OnTag(const Tag& tag) {
    const std::string_view type = Attribute(tag.attrs, "type");
    const bool is_div = tag.name == "div";
    const bool apparatus_division = is_div && IsApparatusDivision(type);
    const bool drops = IsDroppedElement(tag.name) || apparatus_division;
    // Counted once, by the outermost dropped element.
    const bool counts = drops && !Dropping() && CountsAsText(tag, apparatus_division);
    const bool ends_book = is_div && (type == "book" || type == "bookGroup");
    if (drops || IsSeparatingElement(tag.name)) sink_.Boundary();
    if (tag.end) {
      CloseElement(tag.name);
      if (tag.name == "w") sink_.WordEnd();
    } else if (tag.empty) {
      OnMilestone(tag, drops, counts, ends_book);
    } else {
      if (tag.name == "w") sink_.WordStart();
      const std::string_view marker = tag.name == "q" ? Attribute(tag.attrs, "marker") : "";
      EmitMarker(marker);
      OpenElement(Open{tag.name, drops, counts, ends_book, marker});
    }
  }

  // A USFM code left in OSIS text by a faulty conversion. \nd is the divine
  // name, and its start code often stands where the <divineName> start tag
  // was lost (the </divineName> is still there), so it opens that element;
  // any other code is just removed.
  void OnUsfmCode(const UsfmCode& code) {
    ++repairs_.usfm_codes;
    if (code.name != "nd") return;
    if (code.closing) {
      CloseElement("divineName");
    } else {
      OpenElement(Open{"divineName", false, false, false, {}});
    }
  }

  void OpenElement(const Open& element) {
    if (element.name == "divineName" && divine_name_depth_++ == 0) divine_possessive_ = false;
    if (element.drops) ++dropping_;
    if (element.counts) StartCounting();
    open_.push_back(element);
  }

  // </name>: closes the innermost open element of that name and whatever was
  // left open inside it. An end tag with no open element (markup that lost
  // its start tag to a stray code) is ignored.
  void CloseElement(std::string_view name) {
    auto it = std::find_if(open_.rbegin(), open_.rend(),
                           [name](const Open& o) { return o.name == name; });
    if (it == open_.rend()) return;
    const size_t index = static_cast<size_t>(open_.rend() - it) - 1;
    const Open closed = open_[index];
    for (size_t k = index; k < open_.size(); ++k) {
      if (open_[k].drops) --dropping_;
      if (open_[k].counts) StopCounting();
      if (open_[k].name == "divineName") --divine_name_depth_;
    }
    open_.resize(index);
    if (closed.ends_book) done_ = true;
    EmitMarker(closed.marker);
  }

  // <name .../>: sID and eID pair up milestones that stand for a container.
  void OnMilestone(const Tag& tag, bool drops, bool counts, bool ends_book) {
    const std::string_view start_id = Attribute(tag.attrs, "sID");
    const std::string_view end_id = Attribute(tag.attrs, "eID");
    if (!end_id.empty()) {
      // Nothing after the end of a book belongs to its last verse.
      if (ends_book) done_ = true;
      auto it = std::find_if(dropped_regions_.begin(), dropped_regions_.end(),
                             [end_id](const Region& r) { return r.id == end_id; });
      if (it != dropped_regions_.end()) {
        if (it->counts) StopCounting();
        dropped_regions_.erase(it);
      }
    } else if (drops && !start_id.empty()) {
      dropped_regions_.push_back(Region{start_id, counts});
      if (counts) StartCounting();
    }
    if (tag.name == "q") EmitMarker(Attribute(tag.attrs, "marker"));
  }

  // A dropped element in milestone form, from its sID to the matching eID.
  struct Region {
    std::string_view id;
    bool counts;
  };

  void StartCounting() {
    if (counting_++ == 0) counted_text_ = false;
  }
  void StopCounting() {
    if (--counting_ == 0 && counted_text_) ++dropped_text_;
  }

  std::string_view raw_;
  TextSink sink_;
  std::vector<Open> open_;
  int dropping_ = 0;           // entries of open_ with drops set
  int divine_name_depth_ = 0;  // entries of open_ that are divineName
  bool divine_possessive_ = false;
  std::vector<Region> dropped_regions_;  // open dropped milestones
  int counting_ = 0;                     // open dropped elements and regions that count
  bool counted_text_ = false;            // text skipped since counting_ became nonzero
  int dropped_text_ = 0;
  MarkupRepairs repairs_;
  bool done_ = false;
};

}  // namespace

std::string CleanOsisMarkup(std::string_view raw, int* dropped_text, MarkupRepairs* repairs) {
  OsisScanner scanner(raw);
  std::string text = scanner.Run();
  if (dropped_text != nullptr) *dropped_text = scanner.dropped_text();
  if (repairs != nullptr) *repairs = scanner.repairs();
  return text;
}

}  // namespace qv::build
