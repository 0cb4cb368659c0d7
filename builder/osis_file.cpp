// OSIS documents; the rules are at ReadOsisFile (osis_file.h). The structure
// scan (OsisStructure) finds the verses and the markup between them; the
// text step turns each into verse text with CleanOsisMarkup.
#include "builder/osis_file.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "builder/books.h"
#include "builder/source.h"
#include "builder/source_osis_lex.h"
#include "builder/verse_order.h"

namespace qv::build {
namespace {

using osis::Attribute;
using osis::IsAsciiSpace;
using osis::ScanTag;
using osis::Tag;

constexpr long kMaxChapter = 255;
constexpr long kMaxVerse = 65535;
// No real tag is longer; a '<' whose tag does not end within this is text.
constexpr size_t kMaxTagBytes = 64 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Repairs of the structure, as the report names them.
constexpr std::string_view kVerseNotClosed =
    "verse not closed before the next verse, chapter or book: closed there";
constexpr std::string_view kStrayVerseEnd = "verse end with no verse open: ignored";
constexpr std::string_view kVerseEndMismatch =
    "verse end (eID) that is not the open verse's (sID): taken as its end";
constexpr std::string_view kVerseInParts = "verse given in parts: the parts joined";
// mod2osis writes a verse that a module links to the verse before (one entry
// for both) with that verse's markup again; the module keeps the text in the
// first verse only, and so does this reader.
constexpr std::string_view kVerseRepeated =
    "verse whose markup repeats the verse before byte for byte (a linked verse written "
    "twice): left out";

// A verse's own markup, or a further part of the verse before it.
struct VerseSpan {
  const BookInfo* book;  // borrowed from the static book table
  int chapter;
  int verse;
  size_t begin;
  size_t end;
  bool continues;
};

// Markup between verses, counted as dropped text in the verse `span`.
struct Aside {
  size_t span;
  size_t begin;
  size_t end;
};

class OsisStructure {
 public:
  OsisStructure(std::string_view text, std::string_view label)
      : text_(text), label_(label), lines_(text) {}

  Status Scan() {
    size_t pos = 0;
    if (Status s = ReadProlog(&pos); !s.ok()) return s;
    while (true) {
      const size_t lt = text_.find('<', pos);
      if (lt == std::string_view::npos) break;
      Tag tag;
      const size_t len = ScanMarkup(lt, &tag);
      if (len == 0) {
        pos = lt + 1;
        continue;
      }
      pos = lt + len;
      if (!tag.markup) continue;
      if (Status s = OnTag(tag, lt, pos); !s.ok()) return s;
    }
    if (!saw_osis_text_) {
      return Fail(root_line_, "not an OSIS file: expected <osisText> inside <osis>");
    }
    EndBookRegion(text_.size());
    if (verse_open_) CloseVerse(text_.size(), text_.size(), kVerseNotClosed);
    if (spans_.empty())
      return Status::Error(StatusCode::kBadValue, std::string(label_) + ": no verses");
    return Status::Ok();
  }

  const std::vector<VerseSpan>& spans() const { return spans_; }
  const std::vector<Aside>& asides() const { return asides_; }
  SourceRepairs& repairs() { return repairs_; }

  std::string Name() const {
    if (const auto it = titles_.find(work_); it != titles_.end()) return it->second;
    return first_title_;
  }
  // osisIDWork when it can serve as an abbreviation.
  std::string Abbreviation() const {
    const bool plain =
        !work_.empty() && work_.size() <= 9 && std::all_of(work_.begin(), work_.end(), [](char c) {
          return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        });
    return plain ? work_ : std::string();
  }

 private:
  Status Fail(size_t line, std::string_view message,
              StatusCode code = StatusCode::kBadValue) const {
    std::string m(label_);
    m += ':';
    m += std::to_string(line);
    m += ": ";
    m.append(message);
    return Status::Error(code, std::move(m));
  }

  size_t LineAt(size_t pos) { return lines_.LineAt(pos); }

  // A tag, comment or processing instruction at text_[lt]; 0 when the '<'
  // starts none. A comment that is never closed is remembered, so that
  // later ones are not searched for again.
  size_t ScanMarkup(size_t lt, Tag* tag) {
    if (text_.compare(lt, 4, "<!--") == 0) {
      if (lt >= unclosed_comment_from_) return 0;
      const size_t end = text_.find("-->", lt + 4);
      if (end == std::string_view::npos) {
        unclosed_comment_from_ = lt;
        return 0;
      }
      *tag = Tag{};
      tag->markup = false;
      return end + 3 - lt;
    }
    return ScanTag(text_.substr(0, std::min(text_.size(), lt + kMaxTagBytes)), lt, tag);
  }

  // Up to and including the root element, which must be <osis>.
  Status ReadProlog(size_t* pos) {
    if (text_.size() >= 2 && ((text_[0] == '\xFF' && text_[1] == '\xFE') ||
                              (text_[0] == '\xFE' && text_[1] == '\xFF'))) {
      return Fail(1, "the file is UTF-16; only UTF-8 OSIS files are read");
    }
    size_t p = text_.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
    while (true) {
      while (p < text_.size() && IsAsciiSpace(static_cast<unsigned char>(text_[p]))) ++p;
      if (p == text_.size()) {
        return Fail(LineAt(p),
                    "not an OSIS file: expected the root element <osis>, found the end "
                    "of the file");
      }
      if (text_[p] != '<') {
        return Fail(LineAt(p), "not an OSIS file: expected the root element <osis>, found text");
      }
      Tag tag;
      const size_t len = ScanMarkup(p, &tag);
      if (len == 0) {
        return Fail(LineAt(p),
                    "not an OSIS file: expected the root element <osis>, found a '<' "
                    "that starts no tag");
      }
      if (!tag.markup) {
        if (text_.compare(p, 5, "<?xml") == 0) {
          if (Status s = CheckEncoding(text_.substr(p, len), LineAt(p)); !s.ok()) return s;
        }
        p += len;
        continue;
      }
      if (tag.name != "osis" || tag.end) {
        return Fail(LineAt(p), "not an OSIS file: expected the root element <osis>, found <" +
                                   std::string(tag.end ? "/" : "") + std::string(tag.name) + ">");
      }
      root_line_ = LineAt(p);
      *pos = p + len;
      return Status::Ok();
    }
  }

  Status CheckEncoding(std::string_view declaration, size_t line) const {
    std::string encoding(Attribute(declaration, "encoding"));
    for (char& c : encoding) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (encoding.empty() || encoding == "utf-8" || encoding == "utf8" || encoding == "us-ascii") {
      return Status::Ok();
    }
    return Fail(line, "the file declares encoding \"" +
                          std::string(Attribute(declaration, "encoding")) +
                          "\"; only UTF-8 OSIS files are read");
  }

  Status OnTag(const Tag& tag, size_t lt, size_t after) {
    const std::string_view name = tag.name;
    if (name == "verse") return OnVerse(tag, lt, after);
    if (name == "chapter") {
      // A verse container may hold a chapter milestone (mod2osis writes the
      // module's own <chapter eID/> inside the chapter's last verse).
      if (verse_open_ && !verse_container_) CloseVerse(lt, lt, kVerseNotClosed);
      return Status::Ok();
    }
    if (name == "div") {
      OnDiv(tag, lt, after);
      return Status::Ok();
    }
    if (verse_open_) return Status::Ok();
    if (name == "osisText" && !tag.end) {
      saw_osis_text_ = true;
      work_ = std::string(Attribute(tag.attrs, "osisIDWork"));
    } else if (name == "header") {
      in_header_ = !tag.end && !tag.empty;
    } else if (in_header_ && name == "work") {
      header_work_ = tag.end ? std::string() : std::string(Attribute(tag.attrs, "osisWork"));
    } else if (in_header_ && name == "title" && !tag.end && !tag.empty) {
      ReadHeaderTitle(after);
    }
    return Status::Ok();
  }

  // <title> in the header's <work>: the work's name.
  void ReadHeaderTitle(size_t after) {
    for (size_t pos = after;;) {
      const size_t lt = text_.find('<', pos);
      if (lt == std::string_view::npos) return;
      Tag tag;
      const size_t len = ScanMarkup(lt, &tag);
      pos = lt + std::max<size_t>(len, 1);
      if (len == 0 || !tag.markup || tag.name != "title" || !tag.end) continue;
      const std::string title = CleanOsisMarkup(text_.substr(after, lt - after));
      if (first_title_.empty()) first_title_ = title;
      titles_.emplace(header_work_, title);
      return;
    }
  }

  void OnDiv(const Tag& tag, size_t lt, size_t after) {
    const bool book = Attribute(tag.attrs, "type") == "book";
    if (tag.empty) {
      // A book in milestone form; inside a verse container it is the
      // verse's own markup, as chapter milestones are.
      if (!book || (verse_open_ && verse_container_)) return;
      if (!Attribute(tag.attrs, "sID").empty()) {
        StartBookRegion(lt, after);
      } else if (!Attribute(tag.attrs, "eID").empty()) {
        EndBookRegion(lt);
      }
    } else if (!tag.end) {
      divs_.push_back(book);
      if (book) StartBookRegion(lt, after);
    } else if (!divs_.empty()) {
      const bool closes_book = divs_.back();
      divs_.pop_back();
      if (closes_book) EndBookRegion(lt);
    }
  }

  void StartBookRegion(size_t lt, size_t after) {
    EndBookRegion(lt);
    region_start_ = after;
    book_first_span_ = spans_.size();
  }

  // The end of a book: markup after its last verse goes to that verse.
  void EndBookRegion(size_t lt) {
    if (verse_open_) CloseVerse(lt, lt, kVerseNotClosed);
    if (region_start_ != std::string_view::npos && spans_.size() > book_first_span_) {
      asides_.push_back(Aside{spans_.size() - 1, region_start_, lt});
    }
    region_start_ = std::string_view::npos;
  }

  Status OnVerse(const Tag& tag, size_t lt, size_t after) {
    const std::string_view end_id = Attribute(tag.attrs, "eID");
    if (tag.end || (tag.empty && !end_id.empty())) {
      if (!verse_open_) {
        repairs_.Add(kStrayVerseEnd, 1, "line " + std::to_string(LineAt(lt)));
      } else if (!tag.end && (verse_container_ || end_id != open_id_)) {
        CloseVerse(lt, after, kVerseEndMismatch);
      } else {
        CloseVerse(lt, after, {});
      }
      return Status::Ok();
    }
    if (verse_open_) CloseVerse(lt, lt, kVerseNotClosed);
    return OpenVerse(tag, lt, after);
  }

  Status OpenVerse(const Tag& tag, size_t lt, size_t after) {
    std::string_view id = Attribute(tag.attrs, "osisID");
    const size_t line = LineAt(lt);
    if (id.empty()) return Fail(line, "<verse> without an osisID");
    // Several ids: the verse stands for all of them and keeps its text in the first.
    while (!id.empty() && IsAsciiSpace(static_cast<unsigned char>(id.front()))) id.remove_prefix(1);
    id = id.substr(0, id.find_first_of(" \t\r\n"));
    if (const size_t colon = id.rfind(':'); colon != std::string_view::npos) {
      id.remove_prefix(colon + 1);  // a work prefix, "Bible.KJV:"
    }
    id = id.substr(0, id.find('!'));  // a part of a verse, "Gen.1.1!a"
    const size_t dot1 = id.find('.');
    const size_t dot2 = dot1 == std::string_view::npos ? dot1 : id.find('.', dot1 + 1);
    long chapter = 0, verse = 0;
    if (dot2 == std::string_view::npos || id.find('.', dot2 + 1) != std::string_view::npos ||
        !ParseSourceNumber(id.substr(dot1 + 1, dot2 - dot1 - 1), &chapter) ||
        !ParseSourceNumber(id.substr(dot2 + 1), &verse)) {
      return Fail(line, "verse osisID \"" + std::string(Attribute(tag.attrs, "osisID")) +
                            "\" is not BOOK.CHAPTER.VERSE");
    }
    const std::string_view book_id = id.substr(0, dot1);
    const BookInfo* book = FindBook(book_id);
    if (book == nullptr) {
      return Fail(line, "unknown book \"" + std::string(book_id) + "\" in verse osisID \"" +
                            std::string(Attribute(tag.attrs, "osisID")) + "\"");
    }
    if (chapter > kMaxChapter) {
      return Fail(line, "chapter " + std::to_string(chapter) + " of " + std::string(id) +
                            " is outside 1.." + std::to_string(kMaxChapter));
    }
    if (verse > kMaxVerse) {
      return Fail(line, "verse " + std::to_string(verse) + " of " + std::string(id) +
                            " is outside 1.." + std::to_string(kMaxVerse));
    }
    verse_open_ = true;
    verse_container_ = !tag.empty;
    open_id_ = Attribute(tag.attrs, "sID");
    // Chapter and verse 0 are introductions: read as markup between verses.
    if (chapter == 0 || verse == 0) {
      skipping_ = true;
      return Status::Ok();
    }
    skipping_ = false;
    const bool continues = !spans_.empty() && spans_.back().book == book &&
                           spans_.back().chapter == chapter && spans_.back().verse == verse;
    if (continues) {
      repairs_.Add(kVerseInParts, 1,
                   VerseReference(book->osis, static_cast<int>(chapter), static_cast<int>(verse)));
    } else if (const std::string complaint =
                   order_.Next(*book, static_cast<int>(chapter), static_cast<int>(verse),
                               "line " + std::to_string(line));
               !complaint.empty()) {
      return Fail(line, complaint, StatusCode::kOutOfOrder);
    }
    if (region_start_ != std::string_view::npos && lt > region_start_) {
      asides_.push_back(Aside{spans_.size(), region_start_, lt});
    }
    spans_.push_back(VerseSpan{book, static_cast<int>(chapter), static_cast<int>(verse), after,
                               after, continues});
    return Status::Ok();
  }

  // Ends the open verse at text_[end]; markup between verses resumes at
  // text_[resume], after the verse's end tag. `repair`, when given, is counted.
  void CloseVerse(size_t end, size_t resume, std::string_view repair) {
    verse_open_ = false;
    if (skipping_) {
      skipping_ = false;
      return;
    }
    VerseSpan& span = spans_.back();
    span.end = end;
    if (!repair.empty()) {
      repairs_.Add(repair, 1, VerseReference(span.book->osis, span.chapter, span.verse));
    }
    if (region_start_ != std::string_view::npos) region_start_ = resume;
  }

  std::string_view text_;
  std::string_view label_;
  size_t root_line_ = 1;
  LineCounter lines_;
  size_t unclosed_comment_from_ = std::string_view::npos;
  bool saw_osis_text_ = false;
  bool in_header_ = false;
  std::string work_;         // osisIDWork
  std::string header_work_;  // the <work> being read in the header
  std::map<std::string, std::string> titles_;
  std::string first_title_;
  std::vector<bool> divs_;  // open <div> containers: whether each is a book
  // Where markup between verses of the current book starts; npos outside books.
  size_t region_start_ = std::string_view::npos;
  size_t book_first_span_ = 0;
  bool verse_open_ = false;
  bool verse_container_ = false;
  bool skipping_ = false;  // the open verse is an introduction
  std::string_view open_id_;
  VerseOrder order_;
  std::vector<VerseSpan> spans_;
  std::vector<Aside> asides_;
  SourceRepairs repairs_;
};

// Dropped text of markup between verses: its counted elements, and any text
// left in it.
int DroppedBetween(std::string_view markup) {
  int dropped = 0;
  if (!CleanOsisMarkup(markup, &dropped).empty()) ++dropped;
  return dropped;
}

}  // namespace

Status ReadOsisFromString(std::string_view text, std::string_view file_label, SourceBible* out,
                          BuildControl* control) {
  OsisStructure structure(text, file_label);
  if (Status s = structure.Scan(); !s.ok()) return s;
  const std::vector<VerseSpan>& spans = structure.spans();
  std::vector<int> dropped(spans.size(), 0);
  for (const Aside& a : structure.asides()) {
    dropped[a.span] += DroppedBetween(text.substr(a.begin, a.end - a.begin));
  }

  size_t books_total = 0;
  for (size_t i = 0; i < spans.size(); ++i) {
    if (i == 0 || spans[i].book != spans[i - 1].book) ++books_total;
  }
  SourceBible bible;
  bible.name = structure.Name();
  bible.abbrev = structure.Abbreviation();
  size_t books_done = 0;
  // Dropped text counted in verses that hold no text goes to the book's next
  // verse with text, else its last.
  int carried = 0;
  const auto end_book = [&bible, &carried](const BookInfo* book) {
    if (carried != 0 && !bible.verses.empty() && bible.verses.back().book == book->osis) {
      bible.verses.back().dropped_text += carried;
    }
    carried = 0;
  };
  Report(control, BuildStage::kReading, 0, books_total);
  for (size_t i = 0; i < spans.size(); ++i) {
    const VerseSpan& span = spans[i];
    if (i > 0 && span.book != spans[i - 1].book) {
      end_book(spans[i - 1].book);
      Report(control, BuildStage::kReading, ++books_done, books_total);
      if (Cancelled(control)) return CancelledStatus();
    }
    const std::string_view raw = text.substr(span.begin, span.end - span.begin);
    const std::string reference = VerseReference(span.book->osis, span.chapter, span.verse);
    if (i > 0 && !span.continues && spans[i - 1].book == span.book &&
        raw == text.substr(spans[i - 1].begin, spans[i - 1].end - spans[i - 1].begin) &&
        !bible.verses.empty() && bible.verses.back().book == span.book->osis &&
        bible.verses.back().chapter == spans[i - 1].chapter &&
        bible.verses.back().verse == spans[i - 1].verse) {
      structure.repairs().Add(kVerseRepeated, 1, reference);
      continue;
    }
    int dropped_inside = 0;
    MarkupRepairs markup;
    std::string verse_text = CleanOsisMarkup(raw, &dropped_inside, &markup);
    AddMarkupRepairs(markup, reference, &structure.repairs());
    const int verse_dropped = dropped_inside + dropped[i] + carried;
    carried = 0;
    if (span.continues && !bible.verses.empty() && bible.verses.back().book == span.book->osis &&
        bible.verses.back().chapter == span.chapter && bible.verses.back().verse == span.verse) {
      SourceVerse& joined = bible.verses.back();
      if (!verse_text.empty()) joined.text = NormalizeSpace(joined.text + " " + verse_text);
      joined.dropped_text += verse_dropped;
    } else if (!verse_text.empty()) {
      bible.verses.push_back(SourceVerse{span.book->osis, span.chapter, span.verse,
                                         std::move(verse_text), verse_dropped});
    } else {
      carried = verse_dropped;
      continue;
    }
    if (const std::string fault = VerseTextSizeFault(bible.verses.back().text.size());
        !fault.empty()) {
      return Status::Error(StatusCode::kTooLarge,
                           std::string(file_label) + ": verse " + reference + ": " + fault);
    }
  }
  if (!spans.empty()) end_book(spans.back().book);
  Report(control, BuildStage::kReading, books_total, books_total);
  if (bible.verses.empty()) {
    return Status::Error(StatusCode::kBadValue, std::string(file_label) + ": no verse text");
  }
  bible.repairs = std::move(structure.repairs());
  *out = std::move(bible);
  return Status::Ok();
}

Status ReadOsisFile(const std::string& path, SourceBible* out, BuildControl* control) {
  std::string contents;
  if (Status s = ReadSourceFile(path, &contents); !s.ok()) return s;
  return ReadOsisFromString(contents, path, out, control);
}

}  // namespace qv::build
