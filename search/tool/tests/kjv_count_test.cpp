// The search counts on the KJV against an independent count of the SWORD
// module's text. The translation is built from the installed module; the
// expected verse sets come from libsword's own plain rendering of each verse,
// split into words here (runs of letters, an apostrophe between two letters
// kept), without the builder's tokenizer or the concordance. Skipped when the
// module is not installed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/pm_testing.h"
#include "search/engine.h"
#include "textstore/core.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/translation.h"

#if QV_HAVE_SWORD
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#endif

namespace qv {
namespace {

constexpr const char* kModule = "engKJV2006eb";
constexpr const char* kModuleConf = "/usr/share/sword/mods.d/engKJV2006eb.conf";

// A verse by its place: book in the module's order (1 = the first book with
// text), chapter, verse.
using Place = std::tuple<int, int, int>;
using PlaceSet = std::set<Place>;

struct SourceVerse {
  Place place;
  std::string name;                // the module's reference, for messages
  std::vector<std::string> words;  // upper case, in order
};

// Words of a plain verse text: runs of ASCII letters; an apostrophe (' or
// U+2019) between two letters belongs to the word. Everything else separates.
// A backslash and the letters after it are a markup marker the module left
// in its text (Isa 7:11 holds a stray "\nd"), no word.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  const auto letter = [&](size_t i) {
    return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\\' && word.empty()) {
      for (++i; letter(i); ++i) {
      }
      continue;
    }
    if (letter(i)) {
      word.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
      ++i;
      continue;
    }
    const size_t apostrophe = text[i] == '\'' ? 1 : text.compare(i, 3, "\u2019") == 0 ? 3 : 0;
    if (apostrophe != 0 && !word.empty() && letter(i + apostrophe)) {
      word.push_back('\'');
      i += apostrophe;
      continue;
    }
    if (!word.empty()) words.push_back(word);
    word.clear();
    i += std::max<size_t>(apostrophe, 1);
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

#if QV_HAVE_SWORD
// Every verse of the module with text, as libsword renders it plain with the
// notes, headings (the Psalm titles among them), Strong's numbers and
// morphology left out. A verse linked to the one before is that verse's text
// again and is not counted twice.
std::vector<SourceVerse> ReadModule() {
  sword::SWMgr manager;
  for (const char* option : {"Footnotes", "Headings", "Strong's Numbers", "Morphological Tags",
                             "Cross-references", "Words of Christ in Red"}) {
    manager.setGlobalOption(option, "Off");
  }
  sword::SWModule* module = manager.getModule(kModule);
  if (module == nullptr) return {};
  auto* key = SWDYNAMIC_CAST(sword::VerseKey, module->getKey());
  key->setIntros(false);
  std::unique_ptr<sword::SWKey> previous(module->createKey());
  bool have_previous = false;
  int book = 0;
  int last_testament = -1;
  int last_book = -1;
  std::vector<SourceVerse> verses;
  for (module->setPosition(sword::TOP); !module->popError(); module->increment()) {
    const bool linked = have_previous && module->isLinked(previous.get(), key);
    previous->copyFrom(*key);
    have_previous = true;
    if (linked) continue;
    std::vector<std::string> words = SplitWords(module->stripText());
    if (words.empty()) continue;
    if (key->getTestament() != last_testament || key->getBook() != last_book) {
      last_testament = key->getTestament();
      last_book = key->getBook();
      ++book;
    }
    verses.push_back(SourceVerse{Place{book, key->getChapter(), key->getVerse()},
                                 key->getShortText(), std::move(words)});
  }
  return verses;
}
#endif

// The expected outcome of a search over the source's words.
struct Expected {
  PlaceSet verses;
  unsigned occurrences = 0;  // of a single exact word
};

bool WordMatches(const std::string& word, const std::string& pattern) {
  if (!pattern.empty() && pattern.back() == '*') {
    return word.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  }
  return word == pattern;
}

// The verses in which the patterns stand next to each other in that order,
// and how many times they stand so (a run may overlap the one before).
Expected CountPhrase(const std::vector<SourceVerse>& source,
                     const std::vector<std::string>& patterns) {
  Expected e;
  for (const SourceVerse& v : source) {
    for (size_t start = 0; start + patterns.size() <= v.words.size(); ++start) {
      size_t i = 0;
      while (i < patterns.size() && WordMatches(v.words[start + i], patterns[i])) ++i;
      if (i < patterns.size()) continue;
      ++e.occurrences;
      e.verses.insert(v.place);
    }
  }
  return e;
}

// `patterns` joined by AND (all) or OR (any); one pattern is a single word.
Expected Count(const std::vector<SourceVerse>& source, const std::vector<std::string>& patterns,
               bool all) {
  Expected e;
  for (const SourceVerse& v : source) {
    size_t matched = 0;
    for (const std::string& p : patterns) {
      const auto n = std::count_if(v.words.begin(), v.words.end(),
                                   [&](const std::string& w) { return WordMatches(w, p); });
      e.occurrences += static_cast<unsigned>(n);
      if (n > 0) ++matched;
    }
    if (all ? matched == patterns.size() : matched > 0) e.verses.insert(v.place);
  }
  return e;
}

class KjvCountTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<testing::FreshSlotState> state_;
  static void SetUpTestSuite() {
#if QV_HAVE_SWORD
    if (!std::filesystem::exists(kModuleConf)) return;
    source_ = new std::vector<SourceVerse>(ReadModule());
    dir_ = new testing::TempDir();
    // The translation as a user makes it: quorvela-build from the module.
    const std::string errors = dir_->File("build-errors.txt");
    const std::string command = std::string(QV_QUORVELA_BUILD) + " --sword " + kModule +
                                " --abbrev KJV --out " + dir_->path() + " >/dev/null 2>" + errors;
    const int rc = std::system(command.c_str());
    build_status_ = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream f(errors);
    std::ostringstream text;
    text << f.rdbuf();
    build_errors_ = new std::string(text.str());
#endif
  }
  static void TearDownTestSuite() {
    delete source_;
    delete build_errors_;
    delete dir_;
    source_ = nullptr;
    build_errors_ = nullptr;
    dir_ = nullptr;
  }

  void SetUp() override {
#if !QV_HAVE_SWORD
    GTEST_SKIP() << "built without SWORD support";
#else
    if (source_ == nullptr) GTEST_SKIP() << kModule << " is not installed (sword-text-kjv)";
    ASSERT_EQ(build_status_, 0) << *build_errors_;
    ASSERT_FALSE(source_->empty());
    state_.emplace();
    NoticeList notices;
    // The whole translation: a phrase is matched in the verse text.
    const Status opened = Translation::Open(dir_->path(), "KJV", Translation::Contents::kWhole,
                                            notices, &translation_);
    ASSERT_TRUE(opened.ok()) << opened.message();
    EXPECT_TRUE(notices.notices.empty());
#endif
  }
  void TearDown() override {
    translation_.reset();
    state_.reset();
  }

  // The verses the engine finds for the phrase over the whole translation;
  // matches_ becomes their count of occurrences.
  PlaceSet Search(const std::string& phrase) {
    const TRANSLATION& tr = translation_->record();
    const USHORT past_end = static_cast<USHORT>(tr.sNumVersesInBible + 1);
    const search::Outcome o = search::Search(translation_->files(), phrase, 1, past_end);
    PlaceSet found;
    matches_ = o.counted ? o.matches : 0;
    if (o.first_verse == 0) return found;
    for (USHORT v : o.verses) {
      CHAPTER_TABLE at{};
      EXPECT_TRUE(LocateVerse(tr, v, &at, nullptr));
      found.insert(Place{at.bBook, at.bChapter, at.usFirstVerse});
    }
    return found;
  }

  // The source's reference of each place, for messages.
  static std::string Names(const PlaceSet& places) {
    std::map<Place, std::string> names;
    for (const SourceVerse& v : *source_) names[v.place] = v.name;
    std::string text;
    for (const Place& p : places) {
      const auto it = names.find(p);
      text.append(" ");
      if (it != names.end()) {
        text.append(it->second);
      } else {
        text.append("book ").append(std::to_string(std::get<0>(p))).append(" ");
        text.append(std::to_string(std::get<1>(p))).append(":");
        text.append(std::to_string(std::get<2>(p)));
      }
    }
    return text;
  }

  void ExpectSameVerses(const PlaceSet& found, const PlaceSet& expected) {
    PlaceSet missing, extra;
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                        std::inserter(missing, missing.end()));
    std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(),
                        std::inserter(extra, extra.end()));
    EXPECT_TRUE(missing.empty()) << missing.size() << " verses not found:" << Names(missing);
    EXPECT_TRUE(extra.empty()) << extra.size() << " verses found without the word:" << Names(extra);
    EXPECT_EQ(found.size(), expected.size());
  }

  static std::vector<SourceVerse>* source_;
  static testing::TempDir* dir_;
  static int build_status_;
  static std::string* build_errors_;
  std::unique_ptr<Translation> translation_;
  USHORT matches_ = 0;
};

std::vector<SourceVerse>* KjvCountTest::source_ = nullptr;
testing::TempDir* KjvCountTest::dir_ = nullptr;
int KjvCountTest::build_status_ = -1;
std::string* KjvCountTest::build_errors_ = nullptr;

TEST(SplitWords, KeepsInnerApostrophesAndSplitsOnEverythingElse) {
  EXPECT_EQ(SplitWords("\u00b6 The LORD\u2019s house, to-day; sons' faith."),
            (std::vector<std::string>{"THE", "LORD'S", "HOUSE", "TO", "DAY", "SONS", "FAITH"}));
  EXPECT_EQ(SplitWords("'Hope' 12 charity"), (std::vector<std::string>{"HOPE", "CHARITY"}));
  EXPECT_EQ(SplitWords("of the \\nd LORD"), (std::vector<std::string>{"OF", "THE", "LORD"}));
}

// A single word: the same verses, and every occurrence counted. (Words seen
// with a trailing apostrophe, "righteousness' sake", are left out: whether
// that apostrophe ends the word or a quotation depends on the quotations
// open, which this count does not follow.)
TEST_F(KjvCountTest, SingleWordsFindEveryVerseAndOccurrence) {
  for (const char* word : {"faith", "hope", "charity", "begotten", "wept", "truth"}) {
    SCOPED_TRACE(word);
    std::string upper(word);
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    const Expected expected = Count(*source_, {upper}, true);
    ASSERT_FALSE(expected.verses.empty());
    ExpectSameVerses(Search(word), expected.verses);
    EXPECT_EQ(matches_, expected.occurrences);
  }
}

TEST_F(KjvCountTest, JoinsAndWildcardsFindTheSameVerses) {
  struct Case {
    const char* phrase;
    std::vector<std::string> patterns;
    bool all;
  } const cases[] = {
      {"& faith hope", {"FAITH", "HOPE"}, true},
      {"& faith hope charity", {"FAITH", "HOPE", "CHARITY"}, true},
      {"& only begotten", {"ONLY", "BEGOTTEN"}, true},
      {"| faith charity", {"FAITH", "CHARITY"}, false},
      {"| hope faith charity begotten", {"HOPE", "FAITH", "CHARITY", "BEGOTTEN"}, false},
      {"lov*", {"LOV*"}, false},
      {"begot*", {"BEGOT*"}, false},
      {"& lov* faith", {"LOV*", "FAITH"}, true},
      {"| charit* hop*", {"CHARIT*", "HOP*"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phrase);
    const Expected expected = Count(*source_, c.patterns, c.all);
    ASSERT_FALSE(expected.verses.empty());
    ExpectSameVerses(Search(c.phrase), expected.verses);
  }
}

// Phrases: the verses in which the words stand together in order, found in
// the text, against the same count over libsword's words. Common words (IN,
// THE, OF) take part, punctuation between words parts nothing ("faith, hope"
// in 1 Cor 13:13) and a phrase never runs from one verse into the next.
TEST_F(KjvCountTest, PhrasesFindTheSameVersesAndOccurrences) {
  struct Case {
    const char* phrase;
    std::vector<std::string> patterns;
  } const cases[] = {
      {"\"only begotten\"", {"ONLY", "BEGOTTEN"}},
      {"lord of hosts", {"LORD", "OF", "HOSTS"}},
      {"in the beginning", {"IN", "THE", "BEGINNING"}},
      {"\"faith hope\"", {"FAITH", "HOPE"}},
      {"son of man", {"SON", "OF", "MAN"}},
      {"\"holy holy\"", {"HOLY", "HOLY"}},
      {"i am that i am", {"I", "AM", "THAT", "I", "AM"}},
      {"\"of the\"", {"OF", "THE"}},
      {"\"the lord thy god\"", {"THE", "LORD", "THY", "GOD"}},
      {"\"begot* son\"", {"BEGOT*", "SON"}},
      {"& \"in th* begin*\"", {"IN", "TH*", "BEGIN*"}},
      {"\"amen amen\"", {"AMEN", "AMEN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phrase);
    const Expected expected = CountPhrase(*source_, c.patterns);
    ASSERT_FALSE(expected.verses.empty());
    ExpectSameVerses(Search(c.phrase), expected.verses);
    EXPECT_EQ(matches_, std::min<unsigned>(expected.occurrences, 0xFFFF));
  }
  // The figure the benchmark's goal names.
  EXPECT_EQ(CountPhrase(*source_, {"LORD", "OF", "HOSTS"}).verses.size(), 235u);
  EXPECT_EQ(CountPhrase(*source_, {"FAITH", "HOPE"}).verses.size(), 1u);
}

}  // namespace
}  // namespace qv
