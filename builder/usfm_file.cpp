// USFM reader; the rules are at ReadUsfm (usfm_file.h), the markers in
// usfm_markers.cpp. One pass over each file: text runs between markers go to
// the open verse or are dropped, by the state the markers leave.
#include "builder/usfm_file.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "builder/books.h"
#include "builder/source.h"
#include "builder/source_osis_lex.h"
#include "builder/usfm_markers.h"
#include "builder/verse_order.h"

namespace qv::build {
namespace {

using usfm::MarkerKind;

// Both limits are inclusive: chapter 255 is read and chapter 256 refuses the text. Chapter 0 is
// refused as well, while verse 0 passes and is handled as text outside verses.
constexpr long kMaxChapter = 255;
constexpr long kMaxVerse = 65535;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Repairs, as the report names them.
constexpr std::string_view kNoteNotClosed =
    "note (\\f, \\x, ...) not closed: closed at the next paragraph, verse or chapter";
constexpr std::string_view kVerseBeforeChapter = "verse before the first \\c: read as chapter 1";
constexpr std::string_view kBadBytes = "bytes that are not UTF-8, each read as U+FFFD";
constexpr std::string_view kStrayClosing = "closing marker with nothing open: ignored";
constexpr std::string_view kNoteContentOutside =
    "footnote or cross-reference marker (\\ft, \\xt, ...) outside a note: its text kept";
constexpr std::string_view kSidebarNotClosed =
    "sidebar \\esb not closed by \\esbe: dropped to "
    "the end of the book";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Digits and '-' belong to the name, so "q1" and "qt-s" each come out as one name for
// usfm::KindOf. '+' and '*' do not, because OnMarker reads them itself before and after the name.
bool IsMarkerNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// A verse's text as it is read: white space collapsed, and a word break
// where a note was taken out only where the text needs one (as the OSIS
// cleaner does, osis::BoundaryNeedsSpace).
class VerseSink {
 public:
  // Space and Boundary only set a flag. Put turns the flags into at most one blank when the next
  // character arrives, so a verse never begins or ends with one.
  void Space() { space_ = true; }
  void Boundary() { boundary_ = true; }
  // `run` holds no backslash. Returns how many bytes were not UTF-8.
  int Append(std::string_view run) {
    int bad = 0;
    for (size_t i = 0; i < run.size();) {
      const char c = run[i];
      if (IsSpace(c) || c == '~') {  // '~' is USFM's no-break space
        space_ = true;
        ++i;
      } else if (c == '/' && i + 1 < run.size() && run[i + 1] == '/') {  // optional line break
        space_ = true;
        i += 2;
      } else if (static_cast<unsigned char>(c) < 0x80) {
        Put(run.substr(i, 1), static_cast<unsigned char>(c));
        ++i;
      } else {
        char32_t cp;
        const size_t len = osis::DecodeUtf8(run, i, &cp);
        // A length of 1 with U+FFFD is how a bad byte shows here. A U+FFFD that really stands in
        // the source is three bytes long, so it is kept without being counted.
        if (len == 1 && cp == 0xFFFD) {
          ++bad;
          Put("\xEF\xBF\xBD", cp);
        } else {
          Put(run.substr(i, len), cp);
        }
        i += len;
      }
    }
    return bad;
  }
  // Clears the pending breaks and the last character too, so nothing of this verse affects the
  // spacing of the next.
  std::string Take() {
    space_ = boundary_ = false;
    last_ = 0;
    return std::move(out_);
  }

 private:
  void Put(std::string_view bytes, char32_t cp) {
    // White space in the source gives a blank in any case, while a removed note gives one only if
    // the characters on its two sides, last_ and cp, call for it. While out_ is empty both flags
    // are dropped without effect.
    if (!out_.empty() && (space_ || (boundary_ && osis::BoundaryNeedsSpace(last_, cp)))) {
      out_.push_back(' ');
    }
    space_ = boundary_ = false;
    out_.append(bytes);
    last_ = cp;
  }

  std::string out_;
  char32_t last_ = 0;
  bool space_ = false;
  bool boundary_ = false;
};

// The info pointer is the book's identity: OnId and ReadUsfm find duplicates by comparing it, and
// ReadUsfm sorts by its distance from the start of AllBooks(). It must therefore point into that
// table, not at a copy.
struct UsfmBook {
  const BookInfo* info;  // borrowed from the static book table
  std::string place;     // where its \id stands, "GEN.usfm:1"
  std::vector<SourceVerse> verses;
};

// A state machine for one text, meant for a single Parse call. OnMarker changes the state and
// OnText reads it to decide where a run goes; the first sign of an error in status_ ends the scan.
// It holds views of the text and the label, so both must outlive it, and books() and repairs() are
// complete only after Parse has returned Ok.
class UsfmParser {
 public:
  UsfmParser(std::string_view text, std::string_view label)
      : text_(text), label_(label), lines_(text) {}

  Status Parse() {
    size_t pos = text_.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
    if (Status s = CheckStart(pos); !s.ok()) return s;
    while (pos < text_.size() && status_.ok()) {
      const size_t backslash = text_.find('\\', pos);
      const size_t run_end = backslash == std::string_view::npos ? text_.size() : backslash;
      if (run_end > pos) OnText(text_.substr(pos, run_end - pos), pos);
      if (backslash == std::string_view::npos) break;
      // OnMarker returns a position beyond the backslash in every case, which is what makes the
      // loop end.
      pos = OnMarker(backslash);
    }
    // No further \id comes to close the last book, so it is closed here. Closing its last verse
    // can still fail on the text size, hence the return of status_ and not of a plain Ok.
    if (status_.ok()) EndBook();
    return status_;
  }

  std::vector<UsfmBook>& books() { return books_; }
  SourceRepairs& repairs() { return repairs_; }

 private:
  // A paragraph-level marker's text: verse text, or dropped (counted as the
  // source's text or not).
  enum class Mode { kText, kDropped, kDroppedCounted };

  // Whether the marker drops its text is kept with the name, so that OnCharacter can lower
  // dropping_characters_ by the right amount when entries are removed.
  struct OpenCharacter {
    std::string_view name;
    bool drops;
  };

  // Refuses the text at text_[pos]; returns the end of the text, where the
  // scan then stops.
  size_t Fail(size_t pos, std::string_view message, StatusCode code = StatusCode::kBadValue) {
    std::string m(label_);
    m += ':';
    m += std::to_string(LineAt(pos));
    m += ": ";
    m.append(message);
    status_ = Status::Error(code, m);
    // Handlers can return this value directly as their next position. Code that goes on after a
    // failure must expect a later Fail to replace the message.
    return text_.size();
  }

  size_t LineAt(size_t pos) { return lines_.LineAt(pos); }

  std::string Place(size_t pos) { return std::string(label_) + ":" + std::to_string(LineAt(pos)); }

  // The reference of a repair: the open verse, else the chapter, else the line.
  std::string Here(size_t pos) {
    // verse_ keeps its old number after CloseVerse, so verse_open_ has to be tested before it is
    // used. Between verses the reference falls back to the book and chapter, such as the book's
    // name followed by " 3".
    if (book_ != nullptr && verse_open_) return VerseReference(book_->osis, chapter_, verse_);
    if (book_ != nullptr && chapter_ > 0) return book_->osis + " " + std::to_string(chapter_);
    return Place(pos);
  }

  Status CheckStart(size_t pos) {
    while (pos < text_.size() && IsSpace(text_[pos])) ++pos;
    // White space or the end must follow, otherwise "\ide" would pass for "\id".
    if (text_.compare(pos, 3, "\\id") == 0 &&
        (pos + 3 == text_.size() || IsSpace(text_[pos + 3]))) {
      return Status::Ok();
    }
    std::string found = pos == text_.size() ? "the end of the file" : "\"";
    if (pos < text_.size()) {
      constexpr size_t kShown = 30;
      // Without a line end the count becomes npos - pos, which substr cuts down to the rest of the
      // text.
      const std::string_view line = text_.substr(pos, text_.find_first_of("\r\n", pos) - pos);
      found.append(line.substr(0, kShown));
      found += line.size() > kShown ? "...\"" : "\"";
    }
    Fail(pos, "not a USFM file: expected \\id and a book code at the start, found " + found);
    return status_;
  }

  // The word after a marker (a book code, a chapter or verse number), and
  // the position after it and one space.
  std::string_view Argument(size_t* pos) {
    // OnMarker has already taken one white space character after the name, which may have been a
    // line end. From here only blanks and tabs are skipped, so a missing argument does not pull in
    // a word from a later line. The word may come back empty, and the callers deal with that.
    size_t k = *pos;
    while (k < text_.size() && (text_[k] == ' ' || text_[k] == '\t')) ++k;
    const size_t begin = k;
    while (k < text_.size() && !IsSpace(text_[k]) && text_[k] != '\\') ++k;
    const std::string_view word = text_.substr(begin, k - begin);
    if (k < text_.size() && (text_[k] == ' ' || text_[k] == '\t')) ++k;
    *pos = k;
    return word;
  }

  size_t OnMarker(size_t backslash) {
    size_t k = backslash + 1;
    // The '+' is left out of the name, so "\+w" and "\w" are looked up, opened and closed as the
    // same marker.
    const bool nested = k < text_.size() && text_[k] == '+';
    if (nested) ++k;
    const size_t name_begin = k;
    while (k < text_.size() && IsMarkerNameChar(text_[k])) ++k;
    const std::string_view name = text_.substr(name_begin, k - name_begin);
    const bool closing = k < text_.size() && text_[k] == '*';
    if (closing) ++k;
    if (name.empty()) {
      if (closing && !nested) {  // "\*" ends a milestone's attributes
        in_milestone_ = false;
        return k;
      }
      // A backslash that starts no marker is text.
      OnText(text_.substr(backslash, 1), backslash);
      // Only the backslash is used up, so a '+' or '*' after it is scanned again as ordinary text.
      return backslash + 1;
    }
    // The one white space after an opening marker belongs to the marker: "\w word" gives "word".
    // After a closing marker it is text, so "\w* next" keeps its word break.
    if (!closing && k < text_.size() && IsSpace(text_[k])) {
      k += text_.compare(k, 2, "\r\n") == 0 ? 2 : 1;
    }
    // Any named marker ends attributes and milestones, so a milestone that lacks its "\*" loses
    // text only up to the next named marker.
    in_attributes_ = false;
    in_milestone_ = false;
    const MarkerKind kind = usfm::KindOf(name);
    // \id comes before the two skips below, because it must be seen both after a book that was
    // left out and inside a sidebar that was never closed.
    if (kind == MarkerKind::kId) return OnId(backslash, k);
    if (book_ == nullptr) return k;  // a book left out: up to the next \id
    // Even \c and \v are passed over in a sidebar, so numbers inside it cannot move the chapter or
    // verse.
    if (in_sidebar_ && kind != MarkerKind::kSidebarEnd) return k;
    switch (kind) {
      case MarkerKind::kChapter:
        return closing ? k : OnChapter(backslash, k);
      case MarkerKind::kVerse:
        return closing ? k : OnVerse(backslash, k);
      case MarkerKind::kParagraph:
        if (!closing) StartParagraph(Mode::kText, backslash);
        return k;
      case MarkerKind::kHeading:
      case MarkerKind::kMetadata:
        if (!closing) StartParagraph(Mode::kDropped, backslash);
        return k;
      case MarkerKind::kSourceTitle:
      case MarkerKind::kFrontMatter:
        if (!closing) StartParagraph(Mode::kDroppedCounted, backslash);
        return k;
      case MarkerKind::kNote:
        OnNote(name, closing, backslash);
        return k;
      case MarkerKind::kNoteContent:
        if (!in_note_) {
          // The marker is then opened like a character marker, so that its own closing marker
          // finds a match and is not reported as stray.
          if (!closing) repairs_.Add(kNoteContentOutside, 1, Here(backslash));
          OnCharacter(name, closing, false, backslash);
        }
        return k;
      case MarkerKind::kCharacter:
        // Character markers inside a note are not tracked. A closing marker there therefore cannot
        // close one that was opened in the verse before the note.
        if (!in_note_) OnCharacter(name, closing, false, backslash);
        return k;
      case MarkerKind::kCharacterDropped:
        if (!in_note_) OnCharacter(name, closing, true, backslash);
        return k;
      case MarkerKind::kMilestone:
        in_milestone_ = true;
        return k;
      case MarkerKind::kUnknownMilestone:
        repairs_.Add("unknown milestone \\" + std::string(name) + ": dropped", 1, Here(backslash));
        in_milestone_ = true;
        return k;
      case MarkerKind::kSidebar:
        if (!closing) in_sidebar_ = true;
        return k;
      case MarkerKind::kSidebarEnd:
        // The verse and mode_ were left alone during the sidebar, so text after \esbe continues
        // the verse that was open before it.
        in_sidebar_ = false;
        return k;
      case MarkerKind::kUnknown:
        if (!closing) {
          repairs_.Add(
              "unknown marker \\" + std::string(name) + ": the marker dropped, its text kept", 1,
              Here(backslash));
        }
        // Handled as a character marker that keeps its text. The repair above is added inside
        // notes too, though the text there goes with the note.
        if (!in_note_) OnCharacter(name, closing, false, backslash);
        return k;
      case MarkerKind::kId:
        break;
    }
    return k;
  }

  size_t OnId(size_t backslash, size_t k) {
    // The previous book must be finished first, while book_ and books_.back() still refer to it.
    EndBook();
    const std::string_view code = Argument(&k);
    std::string upper(code);
    // "\id gen" is accepted like "\id GEN". Both code tables hold capitals, so the change has to
    // come before either lookup.
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const std::string_view osis_id = usfm::OsisIdOfBookCode(upper);
    book_ = osis_id.empty() ? nullptr : FindBook(osis_id);
    if (book_ == nullptr) {
      repairs_.Add(
          usfm::IsPeripheralBookCode(upper)
              ? "front or back matter (\\id FRT, INT, BAK, GLO, ...): not read"
              : "book code in \\id that names no book of the book table: the book not read",
          1, Place(backslash) + " \\id " + std::string(code));
      return k;
    }
    // EndBook removes a book that produced no verses, so an earlier \id of the same book counts as
    // a duplicate only if verses were read under it.
    if (std::any_of(books_.begin(), books_.end(),
                    [this](const UsfmBook& b) { return b.info == book_; })) {
      return Fail(backslash, "book " + upper + " appears twice in the file");
    }
    books_.push_back(UsfmBook{book_, Place(backslash), {}});
    chapter_ = 0;
    StartParagraph(Mode::kDropped, backslash);  // the rest of the \id line
    return k;
  }

  size_t OnChapter(size_t backslash, size_t k) {
    // The order matters: an open note is reported under the verse it stands in, and CloseVerse
    // stores the verse with the old chapter_, so both must come before the new number is set.
    EndParagraph(backslash);
    CloseVerse();
    const std::string_view number = Argument(&k);
    long chapter = 0;
    if (!ParseSourceNumber(number, &chapter)) {
      return Fail(backslash,
                  "\\c without a chapter number (found \"" + std::string(number) + "\")");
    }
    if (chapter < 1 || chapter > kMaxChapter) {
      return Fail(backslash, "chapter " + std::string(number) + " is outside 1.." +
                                 std::to_string(kMaxChapter));
    }
    chapter_ = static_cast<int>(chapter);
    // Text between \c and the first \v now reaches the "no verse open" branch of OnText and is
    // counted as dropped.
    mode_ = Mode::kText;
    return k;
  }

  size_t OnVerse(size_t backslash, size_t k) {
    // Only a note is closed here. Character markers stay open across \v, so a \wj opened in one
    // verse still matches a \wj* that stands in the next.
    if (in_note_) CloseNote(backslash, true);
    CloseVerse();
    const std::string_view token = Argument(&k);
    // "5", "5a", "1-2", "1-2a": the first number names the verse.
    size_t digits = 0;
    while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9') ++digits;
    long verse = 0;
    if (!ParseSourceNumber(token.substr(0, digits), &verse)) {
      return Fail(backslash, "\\v without a verse number (found \"" + std::string(token) + "\")");
    }
    if (verse > kMaxVerse) {
      return Fail(backslash, "verse " + std::string(token.substr(0, digits)) + " is outside 1.." +
                                 std::to_string(kMaxVerse));
    }
    mode_ = Mode::kText;
    // Must come before pending_dropped_ is handed to the verse below, or text just ahead of this
    // \v would be counted one verse late.
    FlushDroppedText();
    if (verse == 0) return k;  // not a verse: its text is text outside verses
    if (chapter_ == 0) {
      // Setting the chapter also means that the repair is reported once for the book and not for
      // each verse before \c.
      chapter_ = 1;
      repairs_.Add(kVerseBeforeChapter, 1, VerseReference(book_->osis, 1, static_cast<int>(verse)));
    }
    std::vector<SourceVerse>& verses = books_.back().verses;
    // "\v 5a" stores verse 5, and "\v 5b" then finds it as the last stored verse and joins it. The
    // number does not advance, so the order check is skipped for such a part.
    joining_ = !verses.empty() && verses.back().chapter == chapter_ && verses.back().verse == verse;
    if (!joining_) {
      const std::string complaint =
          order_.Next(*book_, chapter_, static_cast<int>(verse), Place(backslash));
      if (!complaint.empty()) {
        return Fail(backslash, complaint, StatusCode::kOutOfOrder);
      }
    }
    verse_open_ = true;
    verse_ = static_cast<int>(verse);
    verse_dropped_ = pending_dropped_;
    pending_dropped_ = 0;
    return k;
  }

  void OnNote(std::string_view name, bool closing, size_t backslash) {
    if (closing) {
      // Only the marker that opened the note closes it. In "\f ... \x ... \x* ... \f*" everything
      // up to "\f*" is dropped, and the inner "\x*" is passed over without a repair.
      if (in_note_ && name == note_) {
        in_note_ = false;
        sink_.Boundary();
      } else if (!in_note_) {
        repairs_.Add(kStrayClosing, 1, Here(backslash));
      }
      return;
    }
    if (in_note_) return;  // a note inside a note: part of it
    in_note_ = true;
    note_ = name;
    sink_.Boundary();
  }

  void OnCharacter(std::string_view name, bool closing, bool drops, size_t backslash) {
    if (!closing) {
      characters_.push_back(OpenCharacter{name, drops});
      if (drops) ++dropping_characters_;
      return;
    }
    const auto it = std::find_if(characters_.rbegin(), characters_.rend(),
                                 [name](const OpenCharacter& c) { return c.name == name; });
    if (it == characters_.rend()) {
      repairs_.Add(kStrayClosing, 1, Here(backslash));
      return;
    }
    // Closing an outer marker also closes those opened inside it. With wj, nd, w open, "\nd*"
    // gives rend() - it = 2 and index 1, so nd and w go and wj stays.
    const size_t index = static_cast<size_t>(characters_.rend() - it) - 1;
    for (size_t i = index; i < characters_.size(); ++i) {
      if (characters_[i].drops) --dropping_characters_;
    }
    characters_.resize(index);
  }

  void OnText(std::string_view run, size_t pos) {
    if (book_ == nullptr || in_sidebar_ || in_milestone_ || in_note_ || in_attributes_) return;
    // Outside character markers a '|' is ordinary text and is kept.
    if (!characters_.empty()) {
      // Attributes of a character marker: "\w word|strong="H1234"\w*".
      if (const size_t bar = run.find('|'); bar != std::string_view::npos) {
        // The flag is needed beyond this run, because a backslash that starts no marker splits the
        // attributes into several calls.
        in_attributes_ = true;
        run = run.substr(0, bar);
      }
    }
    if (dropping_characters_ > 0) return;
    const bool visible =
        std::any_of(run.begin(), run.end(), [](char c) { return !IsSpace(c) && c != '~'; });
    if (mode_ == Mode::kDropped) return;
    if (mode_ == Mode::kDroppedCounted || !verse_open_) {
      // Blanks and '~' alone do not count, so the line end between \c and \p is not taken for
      // dropped text.
      if (visible) dropped_has_text_ = true;
      return;
    }
    if (const int bad = sink_.Append(run); bad > 0) {
      repairs_.Add(kBadBytes, static_cast<size_t>(bad), Here(pos));
    }
  }

  void StartParagraph(Mode mode, size_t backslash) {
    // The open verse is not closed: in "\v 5 a \s Title \p b" the title is dropped and verse 5
    // becomes "a b", with the blank coming from Space below.
    EndParagraph(backslash);
    mode_ = mode;
    sink_.Space();
  }

  // A paragraph ends: character markers and a note end with it.
  void EndParagraph(size_t backslash) {
    if (in_note_) CloseNote(backslash, true);
    characters_.clear();
    dropping_characters_ = 0;
    FlushDroppedText();
  }

  void CloseNote(size_t backslash, bool repair) {
    if (repair) repairs_.Add(kNoteNotClosed, 1, Here(backslash));
    in_note_ = false;
    sink_.Boundary();
  }

  // Text of the source seen outside verses or in a counted title since the
  // last flush is one place of dropped text, for the next verse.
  void FlushDroppedText() {
    // However many runs were seen, one flush adds one place. Paragraph ends flush too, so two
    // introduction paragraphs with text count as two.
    if (dropped_has_text_) ++pending_dropped_;
    dropped_has_text_ = false;
  }

  void CloseVerse() {
    if (!verse_open_) return;
    verse_open_ = false;
    std::string text = sink_.Take();
    std::vector<SourceVerse>& verses = books_.back().verses;
    if (joining_) {
      // Parts "In the" and "beginning" become "In the beginning". The size check below then covers
      // the joined text, not just the new part.
      if (!text.empty()) verses.back().text = NormalizeSpace(verses.back().text + " " + text);
      verses.back().dropped_text += verse_dropped_;
    } else if (!text.empty()) {
      verses.push_back(SourceVerse{book_->osis, chapter_, verse_, std::move(text), verse_dropped_});
    } else {
      // Nothing is stored for an empty verse, so the size check is skipped as well: verses.back()
      // would be another verse or not exist.
      pending_dropped_ += verse_dropped_;  // an empty verse passes its count on
      return;
    }
    if (const std::string fault = VerseTextSizeFault(verses.back().text.size()); !fault.empty()) {
      (void)Fail(text_.size(), "verse " + VerseReference(book_->osis, chapter_, verse_) + ": " + fault);
    }
  }

  void EndBook() {
    if (book_ == nullptr) return;
    EndParagraph(text_.size());
    CloseVerse();
    FlushDroppedText();
    std::vector<SourceVerse>& verses = books_.back().verses;
    // Dropped text normally goes to the next verse. At the end of a book there is none, so the
    // last verse takes it and the count cannot pass into the next book.
    if (pending_dropped_ > 0 && !verses.empty()) verses.back().dropped_text += pending_dropped_;
    pending_dropped_ = 0;
    if (in_sidebar_) repairs_.Add(kSidebarNotClosed, 1, books_.back().place);
    in_sidebar_ = false;
    if (verses.empty()) books_.pop_back();
    // A null book_ makes a second EndBook do nothing and makes OnMarker and OnText skip all up to
    // the next usable \id.
    book_ = nullptr;
  }

  std::string_view text_;
  std::string_view label_;
  Status status_;
  LineCounter lines_;
  std::vector<UsfmBook> books_;
  SourceRepairs repairs_;
  VerseOrder order_;
  const BookInfo* book_ = nullptr;  // the book being read; null before \id or in a book left out
  // Zero means that no \c has been read in this book yet.
  int chapter_ = 0;
  int verse_ = 0;
  bool verse_open_ = false;
  bool joining_ = false;  // the open verse is a further part of the verse before
  // Places of dropped text charged to the open verse; pending_dropped_ holds those still waiting
  // for one.
  int verse_dropped_ = 0;
  int pending_dropped_ = 0;
  bool dropped_has_text_ = false;
  Mode mode_ = Mode::kDropped;
  VerseSink sink_;
  std::vector<OpenCharacter> characters_;  // names are views into text_
  // Must equal the number of entries in characters_ with drops set; wherever the list shrinks,
  // this is adjusted with it.
  int dropping_characters_ = 0;
  bool in_note_ = false;
  std::string_view note_;
  bool in_attributes_ = false;
  bool in_milestone_ = false;
  bool in_sidebar_ = false;
};

bool IsUsfmFileName(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".usfm" || ext == ".sfm";
}

// The books of one file or text, and its repairs, appended to `books` and
// `repairs`.
Status ParseText(std::string_view text, std::string_view label, std::vector<UsfmBook>* books,
                 SourceRepairs* repairs) {
  // The verse order and duplicate checks live in the parser and so cover one text; ReadUsfm
  // compares books across files. Nothing is appended when parsing fails.
  UsfmParser parser(text, label);
  if (Status s = parser.Parse(); !s.ok()) return s;
  for (UsfmBook& b : parser.books()) books->push_back(std::move(b));
  repairs->Append(parser.repairs());
  return Status::Ok();
}

Status Assemble(std::vector<UsfmBook> books, SourceRepairs repairs, std::string_view label,
                SourceBible* out) {
  SourceBible bible;
  for (UsfmBook& b : books) {
    for (SourceVerse& v : b.verses) bible.verses.push_back(std::move(v));
  }
  // A text that holds only front or back matter ends here, as an error and not as an empty Bible.
  // *out is written only on success.
  if (bible.verses.empty()) {
    return Status::Error(StatusCode::kBadValue, std::string(label) + ": no verses");
  }
  bible.repairs = std::move(repairs);
  *out = std::move(bible);
  return Status::Ok();
}

}  // namespace

Status ReadUsfmFromString(std::string_view text, std::string_view file_label, SourceBible* out) {
  std::vector<UsfmBook> books;
  SourceRepairs repairs;
  if (Status s = ParseText(text, file_label, &books, &repairs); !s.ok()) return s;
  // The books stay in the order of the text; only the folder path of ReadUsfm sorts them.
  return Assemble(std::move(books), std::move(repairs), file_label, out);
}

Status ReadUsfm(const std::string& path, SourceBible* out, BuildControl* control) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    std::string text;
    if (Status s = ReadSourceFile(path, &text); !s.ok()) return s;
    Report(control, BuildStage::kReading, 0, 1);
    if (Status s = ReadUsfmFromString(text, path, out); !s.ok()) return s;
    Report(control, BuildStage::kReading, 1, 1);
    return Status::Ok();
  }
  std::vector<fs::path> files;
  // The error_code forms report failures through ec and do not throw. Subfolders are not entered.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && IsUsfmFileName(it->path())) files.push_back(it->path());
  }
  if (ec) {
    return Status::Error(StatusCode::kIoError, path + ": cannot list the folder: " + ec.message());
  }
  if (files.empty()) {
    return Status::Error(StatusCode::kNotFound,
                         path + ": no USFM files (*.usfm, *.sfm) in the folder");
  }
  // A folder is listed in no defined order. Sorting makes the order of the repairs, and which
  // error is met first, the same on each run.
  std::sort(files.begin(), files.end());
  std::vector<UsfmBook> books;
  SourceRepairs repairs;
  std::string text;
  for (size_t i = 0; i < files.size(); ++i) {
    Report(control, BuildStage::kReading, i, files.size());
    // Cancelling takes effect between files and leaves *out as it was.
    if (Cancelled(control)) return CancelledStatus();
    if (Status s = ReadSourceFile(files[i].string(), &text); !s.ok()) return s;
    if (Status s = ParseText(text, files[i].string(), &books, &repairs); !s.ok()) return s;
  }
  Report(control, BuildStage::kReading, files.size(), files.size());
  // One book per file as published, so the folder's order is the book table's.
  const std::span<const BookInfo> table = AllBooks();
  // The distance from the table's first entry is the book's position in it.
  const auto rank = [&table](const UsfmBook& b) { return b.info - table.data(); };
  // Equal books keep the order of the sorted file names, so the message below names the earlier
  // file first. Sorting also makes duplicates neighbours, which is why comparing each book with
  // the one before is enough.
  std::stable_sort(books.begin(), books.end(),
                   [&rank](const UsfmBook& a, const UsfmBook& b) { return rank(a) < rank(b); });
  for (size_t i = 1; i < books.size(); ++i) {
    if (books[i].info == books[i - 1].info) {
      return Status::Error(StatusCode::kBadValue, "book " + books[i].info->osis + " is in both " +
                                                      books[i - 1].place + " and " +
                                                      books[i].place);
    }
  }
  return Assemble(std::move(books), std::move(repairs), path, out);
}

}  // namespace qv::build
