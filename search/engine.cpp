// The search engine's entry point: checks the phrase, chooses the search
// kind, and gives the result list, the highlight words and the notices.
#include "search/engine.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace qv::search {
namespace {

constexpr char kModule[] = "SEARCH";
constexpr std::string_view kAllowedChars = ",* \t&|'\"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr USHORT kMaxCount = 0xFFFF;
// The working copy holds this many characters (the reader's szSearchPhrase).
constexpr size_t kWorkingCopyChars = sizeof(SEARCH::szSearchPhrase) - 1;

enum class Kind { kNone, kSingle, kAnd, kOr, kPhrase };

bool IsMethodWord(const char* word) {
  return std::strcmp(word, "&") == 0 || std::strcmp(word, "|") == 0;
}

// Fills the parse table from a phrase whose quotation marks are in order
// and chooses the kind of search. kNone: no word.
Kind ParseQuery(const std::string& upper, const Quoting& quoting, ParseTable* t) {
  fnParse(quoting.quoted ? std::string(quoting.words).c_str() : upper.c_str(), t);
  if (t->sNumParsedWords == 0) return Kind::kNone;
  if (quoting.quoted) return t->sNumParsedWords == 1 ? Kind::kSingle : Kind::kPhrase;
  if (t->sNumParsedWords == 2) {
    // The first word is taken for the method word.
    std::memcpy(t->aszParsedWords[0], t->aszParsedWords[1], sizeof t->aszParsedWords[0]);
    std::memset(t->aszParsedWords[1], 0, sizeof t->aszParsedWords[1]);
    t->sNumParsedWords = 1;
  }
  if (t->sNumParsedWords == 1) return Kind::kSingle;
  if (std::strcmp(t->aszParsedWords[0], "&") == 0) return Kind::kAnd;
  if (std::strcmp(t->aszParsedWords[0], "|") == 0) return Kind::kOr;
  return Kind::kPhrase;
}

// Whether a word of the phrase is a method word, which joins words and
// cannot stand in a phrase.
bool PhraseHoldsMethodWord(const ParseTable& t) {
  for (int i = 0; i < t.sNumParsedWords; ++i) {
    if (IsMethodWord(t.aszParsedWords[i])) return true;
  }
  return false;
}

// The upper-cased working copy; only a to z change.
std::string CopyUpper(std::string_view phrase) {
  std::string upper(phrase.substr(0, std::min(phrase.size(), kWorkingCopyChars)));
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Up to its first NUL, as the reader's copy reads.
  upper.resize(strnlen(upper.c_str(), upper.size()));
  return upper;
}

SHORT RunKind(SearchRun& run, Kind kind, VerseList* result, const char* phrase) {
  SHORT rc = 0;
  const char* failure = nullptr;
  switch (kind) {
    case Kind::kSingle:
      rc = fnSearchSingle(run, result);
      failure = "Error in single search for \"%s\".";
      break;
    case Kind::kAnd:
      rc = fnSearchAND(run, result);
      failure = "Error in AND search for \"%s\".";
      break;
    case Kind::kOr:
      rc = fnSearchOR(run, result);
      failure = "Error in OR search for \"%s\".";
      break;
    case Kind::kPhrase:
      rc = SearchPhrase(run, result);
      failure = "Error in phrase search for \"%s\".";
      break;
    case Kind::kNone:
      break;
  }
  // The failing step told its own; a failed search leaves no result.
  if (rc != 0) {
    run.Tell(kLogOnly, Format(failure, phrase), __LINE__);
    result->Free();
  }
  return rc;
}

// The steps after the phrase passed its checks.
void SearchChecked(SearchRun& run, const std::string& typed, const std::string& upper,
                   const Quoting& quoting, USHORT from, USHORT to, Outcome* out) {
  const Kind kind = ParseQuery(upper, quoting, &run.parsed);
  if (kind == Kind::kNone) {
    run.Tell(kErrorLogged, Format("No words found in \"%s\".", typed.c_str()), __LINE__);
    return;
  }
  if (kind == Kind::kPhrase && PhraseHoldsMethodWord(run.parsed)) {
    run.Tell(kErrorNotLogged, Format("A phrase cannot hold \"&\" or \"|\": \"%s\".", typed.c_str()),
             __LINE__);
    return;
  }
  VerseList result;
  if (RunKind(run, kind, &result, typed.c_str()) != 0) return;
  if (result.size() == 0) {
    run.Tell(kInfoAlarm, Format("No matches on \"%s\".", typed.c_str()), __LINE__);
    return;
  }
  out->counted = run.counted = true;
  out->matches = static_cast<USHORT>(std::min<ULONG>(result.size(), kMaxCount));
  // A failure here leaves the list as it was, told by the step itself.
  (void)fnRemoveDupMatches(run, from, to, &result);
  out->listed = true;
  out->verses = std::move(result);
  out->first_verse = out->verses.size() > 0 ? out->verses[0] : USHORT{0};
}

}  // namespace

std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

void SearchRun::Tell(const Style& style, std::string text, int line) {
  Told t;
  t.notice.alarm = style.alarm;
  t.notice.log = style.log;
  t.notice.module = kModule;
  t.notice.line = line;
  t.notice.caption = style.caption;
  t.notice.icon = style.icon;
  t.notice.text = std::move(text);
  t.highlights = highlights.size();
  t.counted = counted;
  told.push_back(std::move(t));
}

Outcome Search(const FILESET& conc, std::string_view phrase, USHORT from, USHORT to) {
  Outcome out;
  SearchRun run(conc);
  // Input the parse table cannot hold is refused whole, before anything
  // changes; cutting it would search for something the user did not type.
  if (phrase.size() > kMaxPhraseChars) {
    run.Tell(kWarningAlarm, PhraseLimitProblem(phrase), __LINE__);
  } else {
    out.copied = true;
    out.upper = CopyUpper(phrase);
    if (const size_t at = out.upper.find_first_not_of(kAllowedChars); at != std::string::npos) {
      run.Tell(kErrorLogged,
               Format("Illegal char #%d in \"%s\".", static_cast<int>(at), out.upper.c_str()),
               __LINE__);
    } else if (const std::string problem = PhraseLimitProblem(phrase); !problem.empty()) {
      run.Tell(kWarningAlarm, problem, __LINE__);
    } else if (const Quoting quoting = ReadQuoting(out.upper); quoting.problem != nullptr) {
      run.Tell(kErrorNotLogged, Format(quoting.problem, std::string(phrase).c_str()), __LINE__);
    } else {
      out.replaced = true;
      SearchChecked(run, std::string(phrase), out.upper, quoting, from, to, &out);
    }
  }
  out.highlights = std::move(run.highlights);
  out.phrase_words = std::move(run.phrase_words);
  out.told = std::move(run.told);
  return out;
}

bool IsPhraseSearch(std::string_view phrase) {
  if (phrase.size() > kMaxPhraseChars) return false;
  const std::string upper = CopyUpper(phrase);
  if (upper.find_first_not_of(kAllowedChars) != std::string::npos) return false;
  if (!PhraseLimitProblem(phrase).empty()) return false;
  const Quoting quoting = ReadQuoting(upper);
  if (quoting.problem != nullptr) return false;
  ParseTable t{};
  return ParseQuery(upper, quoting, &t) == Kind::kPhrase;
}

}  // namespace qv::search
