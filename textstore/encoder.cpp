#include "textstore/encoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "textstore/codec.h"

namespace qv {
namespace {

// The .CNF file and the saved state name a translation by this many
// characters of its abbreviation; the data files by all of it.
constexpr size_t kPrefixChars = 3;
constexpr size_t kMaxAbbreviationChars = 9;

int LetterCode(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c == '\'') return kLetterApostrophe;
  return -1;
}

void CopyField(char* dst, size_t cap, std::string_view src) {
  std::memset(dst, 0, cap);
  std::memcpy(dst, src.data(), std::min(src.size(), cap - 1));
}

Status Refuse(StatusCode code, std::string message) {
  return Status::Error(code, std::move(message));
}

}  // namespace

bool EncodeCompactWord(std::string_view letters, COMPACT_WORD* out) {
  if (letters.empty() || letters.size() > kWordLetters) return false;
  COMPACT_WORD w{};
  for (size_t i = 0; i < letters.size(); ++i) {
    const int code = LetterCode(letters[i]);
    if (code < 0) return false;
    SetCompactWordLetter(&w, static_cast<int>(i) + 1, code);
  }
  *out = w;
  return true;
}

std::string ConcordanceKey(std::string_view letters) {
  std::string key(letters);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '\'') c = '~';
  }
  return key;
}

USHORT EncodeFlags(const WORDFLAGS& f) {
  const BOOL fields[] = {
      f.fMarker,      f.fPreQuote,         f.fPreSingleQuote, f.fCapFirst,        f.fCapAll,
      f.fTrailPeriod, f.fTrailComma,       f.fTrailSemicolon, f.fTrailHyphen,     f.fTrailColon,
      f.fTrailQuote,  f.fTrailSingleQuote, f.fTrailQuestion,  f.fTrailExclamation};
  USHORT v = TV_FLAGS;
  for (int bit = 0; bit < 14; ++bit) {
    if (fields[bit]) v = static_cast<USHORT>(v | (1u << bit));
  }
  return v;
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos;
}

std::string TranslationPrefix(std::string_view abbreviation) {
  std::string p(abbreviation.substr(0, std::min<size_t>(3, abbreviation.size())));
  const size_t space = p.find(' ');
  if (space != std::string::npos) p.resize(space);
  return p;
}

bool IsPlainPrefix(std::string_view prefix) {
  if (prefix.empty() || prefix.size() > kPrefixChars) return false;
  // ASCII whatever the locale: the reader (which a GUI toolkit gives the
  // user's locale) and the builder must agree.
  for (const char c : prefix) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!plain) return false;
  }
  return true;
}

Status CheckAbbreviation(std::string_view abbreviation) {
  if (abbreviation.empty() || abbreviation.size() > kMaxAbbreviationChars) {
    return Refuse(StatusCode::kBadValue, "abbreviation must have 1 to 9 characters");
  }
  if (!IsPlainFileName(abbreviation)) {
    return Refuse(StatusCode::kBadValue, "abbreviation must not contain '/', '\\' or ':'");
  }
  if (!IsPlainPrefix(abbreviation.substr(0, kPrefixChars))) {
    return Refuse(StatusCode::kBadValue,
                  "abbreviation must begin with 1 to 3 plain letters or digits (A-Z, a-z, 0-9): "
                  "its first three characters name the .CNF file");
  }
  return Status::Ok();
}

std::vector<std::string> TranslationFileNames(std::string_view abbreviation) {
  const std::string a(abbreviation);
  return {TranslationPrefix(abbreviation) + ".CNF", a + ".DAT", a + ".INX", a + "CONC.DAT",
          a + "CONC.INX"};
}

namespace {

// ---- the phases of BuildTranslationImage ------------------------------------------
// Each reads the input (and what the phases before it made) and either fills
// its part or refuses; the first refusal is the build's.

// What the format cannot hold in the translation's names and counts.
Status CheckImageInput(const ImageInput& in) {
  if (in.name.size() > 79)
    return Refuse(StatusCode::kTooLarge, "translation name longer than 79 characters");
  if (Status s = CheckAbbreviation(in.abbreviation); !s.ok()) return s;
  if (in.books.empty() || in.books.size() > kMaxBooks) {
    return Refuse(StatusCode::kTooLarge,
                  "a translation has 1 to 100 books, this one " + std::to_string(in.books.size()));
  }
  if (in.verses.empty()) return Refuse(StatusCode::kBadValue, "the translation has no verses");
  if (in.verses.size() > kMaxVerses) {
    return Refuse(StatusCode::kTooLarge, "the translation has " + std::to_string(in.verses.size()) +
                                             " verses; at most " + std::to_string(kMaxVerses) +
                                             " can be numbered");
  }
  for (const auto& b : in.books) {
    if (b.long_name.size() > 19 || b.short_name.size() > 6 || b.short_name.empty()) {
      return Refuse(StatusCode::kBadValue, "book name \"" + b.long_name + "\" / \"" + b.short_name +
                                               "\" does not fit the book table");
    }
  }
  return Status::Ok();
}

// The chapter table in reading order, with each book's chapter count, into
// the (zeroed) record; *chapters is the table's length.
Status BuildChapterTable(const ImageInput& in, TRANSLATION* tr, int* chapters) {
  int count = 0;
  UCHAR last_book = 0, last_chapter = 0;
  for (size_t v = 0; v < in.verses.size(); ++v) {
    const auto& verse = in.verses[v];
    if (verse.book < 1 || verse.book > in.books.size() || verse.chapter < 1) {
      return Refuse(StatusCode::kBadValue, "verse " + std::to_string(v + 1) + " names book " +
                                               std::to_string(verse.book) + " chapter " +
                                               std::to_string(verse.chapter));
    }
    if (verse.book == last_book && verse.chapter == last_chapter) {
      ++tr->Ch[count - 1].usNumVerses;
      continue;
    }
    if (verse.book < last_book || (verse.book == last_book && verse.chapter < last_chapter)) {
      return Refuse(StatusCode::kOutOfOrder,
                    "verse " + std::to_string(v + 1) + " goes back to an earlier chapter");
    }
    if (count == kMaxChapters) {
      return Refuse(StatusCode::kTooLarge, "more than 2000 chapters");
    }
    CHAPTER_TABLE& c = tr->Ch[count++];
    c.bBook = verse.book;
    c.bChapter = verse.chapter;
    c.usFirstVerse = static_cast<USHORT>(v + 1);
    c.usNumVerses = 1;
    ++tr->Bk[verse.book - 1].sNumChapters;
    last_book = verse.book;
    last_chapter = verse.chapter;
  }
  *chapters = count;
  return Status::Ok();
}

constexpr size_t kNoId = static_cast<size_t>(-1);

// Every distinct key of the text with the verses it occurs in. Each word of
// the text is given its key's id here, so the text pass looks nothing up
// again.
struct Concordance {
  std::vector<std::string> keys;
  std::vector<std::vector<USHORT>> lists;  // per key: its verses, as often as it occurs
  std::vector<size_t> word_ids;            // per word of the text, in reading order; kNoId empty
};

Status CollectConcordance(const ImageInput& in, Concordance* conc) {
  std::unordered_map<std::string, size_t> id_of_key;
  std::string key;
  for (size_t v = 0; v < in.verses.size(); ++v) {
    for (const auto& w : in.verses[v].words) {
      if (w.letters.empty()) {
        conc->word_ids.push_back(kNoId);
        continue;
      }
      COMPACT_WORD probe;
      if (!EncodeCompactWord(w.letters, &probe)) {
        return Refuse(StatusCode::kBadValue, "verse " + std::to_string(v + 1) + ": \"" + w.letters +
                                                 "\" is not a word of 1 to 16 letters");
      }
      key = ConcordanceKey(w.letters);
      const auto [it, added] = id_of_key.try_emplace(key, conc->keys.size());
      if (added) {
        conc->keys.push_back(key);
        conc->lists.emplace_back();
      }
      conc->lists[it->second].push_back(static_cast<USHORT>(v + 1));
      conc->word_ids.push_back(it->second);
    }
  }
  if (conc->keys.size() > kMaxDistinctWords) {
    return Refuse(StatusCode::kTooLarge, std::to_string(conc->keys.size()) +
                                             " distinct words; word numbers can hold " +
                                             std::to_string(kMaxDistinctWords));
  }
  return Status::Ok();
}

// CONC.INX and CONC.DAT in concordance order; (*word_number)[id] is key
// id's word number in the text.
void EncodeConcordance(const ImageInput& in, const Concordance& conc, TranslationImage* img,
                       std::vector<USHORT>* word_number) {
  // Keys compare byte by byte; '~' (apostrophe) sorts after 'Z'.
  std::vector<size_t> order(conc.keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return conc.keys[a] < conc.keys[b]; });

  word_number->assign(conc.keys.size(), 0);
  std::vector<CONCORD_INDEX> index;
  for (const size_t id : order) {
    const std::string& k = conc.keys[id];
    const std::vector<USHORT>& list = conc.lists[id];
    if (index.size() + 1 == TV_EMPTY_WORD) index.push_back(index.back());  // unused rank
    CONCORD_INDEX e{};
    std::string letters = k;  // the key spells the apostrophe '~'
    std::replace(letters.begin(), letters.end(), '~', '\'');
    (void)EncodeCompactWord(letters, &e.wWord);  // checked when collected
    const bool too_many = list.size() > 0xFFFF;
    const bool common = too_many || in.common_words.count(k) != 0;
    if (too_many && in.common_words.count(k) == 0) img->forced_common.push_back(k);
    e.usNumOcc = static_cast<USHORT>(std::min<size_t>(list.size(), 0xFFFF));
    if (common) {
      e.lOffset = -1;
    } else {
      e.lOffset = static_cast<LONG>(img->conc_dat.size());
      for (USHORT verse : list) EncodeU16(verse, &img->conc_dat);
    }
    index.push_back(e);
    (*word_number)[id] = static_cast<USHORT>(index.size());
  }
  for (const auto& e : index) EncodeConcordIndex(e, &img->conc_inx);
}

// The text and its verse index. A verse: its first word's flags word with
// the marker, then [escape, code] and the word; later words: [escape,
// code], their flags word when they have flags, the word.
Status EncodeText(const ImageInput& in, const Concordance& conc,
                  const std::vector<USHORT>& word_number, TranslationImage* img) {
  EncodeU32(0, &img->inx);  // entry 0 belongs to no verse
  size_t next_word = 0;
  for (const auto& verse : in.verses) {
    EncodeU32(static_cast<ULONG>(img->dat.size()), &img->inx);
    if (verse.words.empty()) {
      EncodeU16(TV_FLAGS | WF_MARKER, &img->dat);
      EncodeU16(TV_EMPTY_WORD, &img->dat);
      continue;
    }
    for (size_t i = 0; i < verse.words.size(); ++i) {
      const auto& w = verse.words[i];
      const size_t id = conc.word_ids[next_word++];
      const USHORT flags = static_cast<USHORT>(w.flags & WF_ALL & ~WF_MARKER);
      if (i == 0) EncodeU16(static_cast<USHORT>(TV_FLAGS | WF_MARKER | flags), &img->dat);
      if (w.special != 0) {
        EncodeU16(TV_SPECIAL_ESCAPE, &img->dat);
        EncodeU16(w.special, &img->dat);
      }
      if (i != 0 && flags != 0) EncodeU16(static_cast<USHORT>(TV_FLAGS | flags), &img->dat);
      EncodeU16(id == kNoId ? TV_EMPTY_WORD : word_number[id], &img->dat);
    }
  }
  if (img->dat.size() > 0xFFFFFFFFull) return Refuse(StatusCode::kTooLarge, "text over 4 GB");
  return Status::Ok();
}

// The record's names, counts and book table, after the chapter table.
void FillRecord(const ImageInput& in, int chapters, TRANSLATION* tr) {
  CopyField(tr->szName, sizeof tr->szName, in.name);
  CopyField(tr->szAbbreviation, sizeof tr->szAbbreviation, in.abbreviation);
  CopyField(tr->szIconFilename, sizeof tr->szIconFilename,
            TranslationPrefix(in.abbreviation) + ".ICO");
  tr->sBooks = static_cast<SHORT>(in.books.size());
  tr->sNumBooks = static_cast<SHORT>(in.books.size());
  tr->sNumChapters = static_cast<SHORT>(chapters);
  tr->sNumVersesInBible = static_cast<USHORT>(in.verses.size() + 1);
  for (size_t b = 0; b < in.books.size(); ++b) {
    CopyField(tr->Bk[b].szLongName, sizeof tr->Bk[b].szLongName, in.books[b].long_name);
    CopyField(tr->Bk[b].szShortName, sizeof tr->Bk[b].szShortName, in.books[b].short_name);
    tr->Bk[b].chTestament = in.books[b].testament;
  }
}

}  // namespace

Status BuildTranslationImage(const ImageInput& in, TranslationImage* out) {
  if (Status s = CheckImageInput(in); !s.ok()) return s;
  auto tr = std::make_unique<TRANSLATION>();
  std::memset(tr.get(), 0, sizeof *tr);
  int chapters = 0;
  if (Status s = BuildChapterTable(in, tr.get(), &chapters); !s.ok()) return s;
  Concordance conc;
  if (Status s = CollectConcordance(in, &conc); !s.ok()) return s;

  TranslationImage img;
  std::vector<USHORT> word_number;
  EncodeConcordance(in, conc, &img, &word_number);
  if (Status s = EncodeText(in, conc, word_number, &img); !s.ok()) return s;
  FillRecord(in, chapters, tr.get());
  EncodeTranslation(*tr, &img.cnf);

  img.distinct_words = conc.keys.size();
  img.verses = in.verses.size();
  img.chapters = static_cast<size_t>(chapters);
  *out = std::move(img);
  return Status::Ok();
}

}  // namespace qv
