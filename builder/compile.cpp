/*
 * Turns a parsed source into the translation image and the per-verse records that the fidelity
 * check reads later. CompileTranslation refuses bad input first, numbers the books by first
 * appearance, has TokenizeAll tokenize and normalise the verses, then walks them in source order
 * to fill the references, the loss tallies and the encoder's input. The verse index ties these
 * together: words, normalised text, reference and loss flag at index i belong to source verse i.
 * The result is gathered in a local object and moved out at the end, so a refused build leaves
 * `out` as it was.
 */
#include "builder/compile.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

#include "builder/fidelity.h"
#include "textstore/codec.h"

namespace qv::build {
namespace {

Status Refuse(StatusCode code, std::string message) {
  return Status::Error(code, std::move(message));
}

// Adds one verse on each call, however many places it lost, so call it at most once per verse for
// a given tally. References stop at kFirstReferences while both counts go on.
void Count(LossTally* tally, size_t places, const std::string& reference) {
  tally->places += places;
  ++tally->verses;
  if (tally->first_references.size() < kFirstReferences) {
    tally->first_references.push_back(reference);
  }
}

// Verses are tokenized in order within a book (a single quotation may run
// on into the next verse) and independently across books; large sources are
// split at book starts over a few threads, each writing only its own slice
// of `out`. The texts are normalised for the fidelity comparison on the way.
// `book_done` is called as each book is finished, on the thread that did it.
template <typename BookDone>
std::vector<TokenizedVerse> TokenizeAll(const std::vector<SourceVerse>& verses,
                                        std::vector<std::string>* normalised,
                                        const BookDone& book_done) {
  // Sized before the threads start: each writes to elements that already exist, and nothing
  // reallocates under them.
  std::vector<TokenizedVerse> out(verses.size());
  normalised->assign(verses.size(), std::string());
  const auto work = [&](size_t begin, size_t end) {
    QuoteState quotes;
    for (size_t i = begin; i < end; ++i) {
      // No quotation runs over a book boundary. At `begin` the state is already fresh, and the
      // test keeps a slice from looking at its neighbour's verse.
      if (i > begin && verses[i].book != verses[i - 1].book) quotes = QuoteState();
      out[i] = TokenizeVerse(verses[i].text, &quotes);
      (*normalised)[i] = NormalizeSourceText(verses[i].text);
      // The slice end is tested first, so verses[i + 1] is not read past the last verse. Slices
      // end at book boundaries, so each run of a book is reported once.
      if (i + 1 == end || verses[i + 1].book != verses[i].book) book_done();
    }
  };
  constexpr size_t kVersesPerThread = 4000;
  // 31000 verses give 31000 / 4000 = 7 threads if the machine has that many; fewer than 8000 give
  // one. hardware_concurrency may return 0, and the inner max keeps the upper bound of the clamp
  // from falling below its lower bound.
  const size_t threads = std::clamp<size_t>(verses.size() / kVersesPerThread, 1,
                                            std::max(1u, std::thread::hardware_concurrency()));
  if (threads == 1) {
    work(0, verses.size());
    return out;
  }
  // Slice ends moved forward to the next book start.
  std::vector<size_t> ends;
  const size_t per = (verses.size() + threads - 1) / threads;
  for (size_t t = 1; t < threads; ++t) {
    // A long book can push the previous end past t * per. Starting from that end keeps the slices
    // in order; this one may then be empty.
    size_t end = std::max(t * per, ends.empty() ? 0 : ends.back());
    while (end > 0 && end < verses.size() && verses[end].book == verses[end - 1].book) ++end;
    ends.push_back(std::min(end, verses.size()));
  }
  ends.push_back(verses.size());
  std::vector<std::thread> pool;
  size_t begin = 0;
  for (size_t end : ends) {
    if (end > begin) pool.emplace_back(work, begin, end);
    begin = std::max(begin, end);
  }
  // The threads use this function's locals by reference, `out` among them, so they must finish
  // before the return.
  for (std::thread& t : pool) t.join();
  return out;
}

}  // namespace

// Uses the same boundary test as the book_done calls in TokenizeAll, so progress ends exactly at
// this total. Books in the order A, B, A count as 3 here, though they take only two book numbers.
size_t BooksOf(const SourceBible& source) {
  size_t books = 0;
  for (size_t i = 0; i < source.verses.size(); ++i) {
    if (i == 0 || source.verses[i].book != source.verses[i - 1].book) ++books;
  }
  return books;
}

Status CompileTranslation(const SourceBible& source, const BuildOptions& options,
                          CompiledTranslation* out, BuildControl* control) {
  if (source.verses.empty()) return Refuse(StatusCode::kBadValue, "the source has no verses");
  // Refused before any work: the reader numbers verses in 16 bits.
  if (source.verses.size() > kMaxVerses) {
    return Refuse(StatusCode::kTooLarge, "the source has " + std::to_string(source.verses.size()) +
                                             " verses; a translation holds at most " +
                                             std::to_string(kMaxVerses));
  }
  if (options.name.size() > 79) {
    return Refuse(StatusCode::kBadValue,
                  "the name \"" + options.name + "\" is longer than 79 characters");
  }
  if (Status s = CheckAbbreviation(options.abbreviation); !s.ok()) {
    return Refuse(s.code(), "the abbreviation \"" + options.abbreviation + "\": " + s.message());
  }
  // Whatever the source, no verse beyond the limit reaches the tokenizer.
  for (const SourceVerse& v : source.verses) {
    if (const std::string fault = VerseTextSizeFault(v.text.size()); !fault.empty()) {
      return Refuse(StatusCode::kTooLarge, v.book + " " + std::to_string(v.chapter) + ":" +
                                               std::to_string(v.verse) + ": " + fault);
    }
  }

  CompiledTranslation c;
  std::vector<std::string> order;
  std::map<std::string, UCHAR> book_number;
  for (const SourceVerse& v : source.verses) {
    if (book_number.count(v.book)) continue;
    // Tested before the push, so a book number cannot exceed kMaxBooks.
    if (order.size() == static_cast<size_t>(kMaxBooks)) {
      return Refuse(StatusCode::kTooLarge, "the source has more than 100 books");
    }
    order.push_back(v.book);
    // The size after the push makes numbers start at 1, which is why the entry is read below as
    // c.books[book - 1].
    book_number[v.book] = static_cast<UCHAR>(order.size());
  }
  if (Status s = ChooseBookNames(order, &c.books); !s.ok()) return s;
  if (Status s = CheckBookTable(c.books); !s.ok()) return s;

  ImageInput input;
  input.name = options.name;
  input.abbreviation = options.abbreviation;
  input.common_words = options.common_words;
  for (const BookEntry& b : c.books) input.books.push_back(b.names);
  input.verses.reserve(source.verses.size());
  c.references.reserve(source.verses.size());
  c.has_loss.reserve(source.verses.size());

  // Books finish on several threads; the lock keeps the count and its
  // reports in order, one book at a time.
  std::mutex report_lock;
  const size_t books = BooksOf(source);
  size_t books_done = 0;
  const auto book_done = [&] {
    if (control == nullptr) return;
    const std::lock_guard<std::mutex> lock(report_lock);
    Report(control, BuildStage::kCompiling, ++books_done, books);
  };
  std::vector<TokenizedVerse> tokenized = TokenizeAll(source.verses, &c.source_texts, book_done);
  std::string last_book;
  int last_chapter = 0, position = 0;
  for (size_t i = 0; i < source.verses.size(); ++i) {
    const SourceVerse& v = source.verses[i];
    const UCHAR book = book_number[v.book];
    // Must come before the cast to UCHAR below, which would silently wrap a larger chapter number.
    if (v.chapter < 1 || v.chapter > 255) {
      return Refuse(StatusCode::kBadValue, v.book + " chapter " + std::to_string(v.chapter) +
                                               ": chapters are numbered 1 to 255");
    }
    const std::string reference = c.books[book - 1].names.short_name + " " +
                                  std::to_string(v.chapter) + ":" + std::to_string(v.verse);
    // Counts verses within a run of one chapter. Source numbers 1, 2, 4, 5 take positions 1, 2, 3,
    // 4, so the last two are tallied as renumbered.
    position = (v.book == last_book && v.chapter == last_chapter) ? position + 1 : 1;
    last_book = v.book;
    last_chapter = v.chapter;
    if (v.verse != position) Count(&c.renumbered, 1, reference);

    TokenizedVerse& t = tokenized[i];
    // Summed per kind first, so that Count runs once per kind: three losses of one kind in a verse
    // add 3 places but 1 verse.
    std::array<size_t, kLossKinds> places{};
    for (LossKind k : t.losses) ++places[static_cast<size_t>(k)];
    // Dropped before the text was the verse's: it cannot differ in the reader.
    places[static_cast<size_t>(LossKind::kDroppedText)] += static_cast<size_t>(v.dropped_text);
    for (size_t k = 0; k < places.size(); ++k) {
      if (places[k] != 0) Count(&c.losses[k], places[k], reference);
    }
    // Pushed for each verse, lossless ones too, to keep the indices aligned. MeasureFidelity
    // excuses a mismatch where this is set, so dropped text alone does not set it.
    c.has_loss.push_back(!t.losses.empty());
    c.references.push_back(reference);
    input.verses.push_back(EncodedVerse{book, static_cast<UCHAR>(v.chapter),
                                        static_cast<USHORT>(v.verse), std::move(t.words)});
  }

  if (Status s = BuildTranslationImage(input, &c.image); !s.ok()) {
    return Refuse(s.code(), "the translation cannot be written: " + s.message());
  }
  // The common words are read back from the finished index, not copied from the options, so that
  // words the encoder forced are listed too. A negative offset marks them.
  for (size_t off = 0; off + kConcordIndexBytes <= c.image.conc_inx.size();
       off += kConcordIndexBytes) {
    CONCORD_INDEX e;
    if (!DecodeConcordIndex(Bytes(c.image.conc_inx.data() + off, kConcordIndexBytes), &e).ok()) {
      continue;
    }
    if (e.lOffset >= 0) continue;
    std::string word;
    for (int i = 1; i <= kWordLetters; ++i) {
      // Letter positions start at 1 and code 1 is 'A', so 26 gives 'Z'. A word that fills all
      // kWordLetters positions ends with the loop, without an end code.
      const int code = CompactWordLetter(e.wWord, i);
      if (code == kLetterEnd) break;
      word += code == kLetterApostrophe ? '\'' : static_cast<char>('A' + code - 1);
    }
    // Compares with the last word only, so a repeat is dropped only when its records are adjacent
    // in the index.
    if (c.common_words.empty() || c.common_words.back() != word) c.common_words.push_back(word);
  }
  *out = std::move(c);
  return Status::Ok();
}

}  // namespace qv::build
