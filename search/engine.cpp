// The search engine's entry point: checks the phrase, chooses the search
// kind, and leaves the result list and the highlight words in Sr.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "search/engine.h"
#include "search/search.h"

namespace qv::search {
namespace {

constexpr char kModule[] = "SEARCH";
constexpr ULONG kBadSlotHz = 800;
constexpr ULONG kBadSlotMs = 1000;
constexpr std::string_view kAllowedChars = ",* \t&|'ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// What a refused phrase search returns: no verse number a caller shows.
constexpr USHORT kPhraseSearchRefused = 3;
constexpr USHORT kMaxCount = 0xFFFF;

enum class Kind { kSingle, kAnd, kOr, kPhrase };

Kind ChooseKind() {
  if (sNumParsedWords == 1) return Kind::kSingle;
  if (std::strcmp(aszParsedWords[0], "&") == 0) return Kind::kAnd;
  if (std::strcmp(aszParsedWords[0], "|") == 0) return Kind::kOr;
  return Kind::kPhrase;
}

void ReleaseResult(const TRANSLATION& searched) {
  if (Sr.paSearchList != nullptr) DosFreeMem(Sr.paSearchList);
  Sr.paSearchList = nullptr;
  Sr.usVersesInSearchList = 0;
  Sr.usCurrIndexInList = 0;
  ClearHighlights();
  std::memcpy(Sr.szSearchedName, searched.szName, sizeof Sr.szSearchedName);
  Sr.szSearchedName[sizeof Sr.szSearchedName - 1] = '\0';
  RememberSearchedTranslation(searched);
}

// The upper-cased working copy; only a to z change.
void CopyUpper(std::string_view phrase) {
  std::memset(Sr.szSearchPhrase, 0, sizeof Sr.szSearchPhrase);
  for (size_t i = 0; i < phrase.size() && i < sizeof Sr.szSearchPhrase - 1; ++i) {
    const char c = phrase[i];
    Sr.szSearchPhrase[i] = c >= 'a' && c <= 'z' ? static_cast<CHAR>(c - 'a' + 'A') : c;
  }
}

// True (after its box) when the working copy has a character outside the set.
bool RefuseIllegalChar() {
  const std::string_view upper(Sr.szSearchPhrase);
  const size_t at = upper.find_first_not_of(kAllowedChars);
  if (at == std::string_view::npos) return false;
  Tell(kErrorLogged, Format("Illegal char #%d in \"%s\".", static_cast<int>(at), Sr.szSearchPhrase),
       __LINE__);
  return true;
}

SHORT RunSearch(Kind kind, HWND hwnd, VerseList* result, const char* phrase) {
  SHORT rc = 0;
  const char* failure = nullptr;
  switch (kind) {
    case Kind::kSingle:
      rc = fnSearchSingle(hwnd, result);
      failure = "Error in single search for \"%s\".";
      break;
    case Kind::kAnd:
      rc = fnSearchAND(hwnd, result);
      failure = "Error in AND search for \"%s\".";
      break;
    case Kind::kOr:
      rc = fnSearchOR(hwnd, result);
      failure = "Error in OR search for \"%s\".";
      break;
    case Kind::kPhrase:
      break;
  }
  // The failing step showed its own box; a failed search leaves no result.
  if (rc != 0) {
    Tell(kLogOnly, Format(failure, phrase), __LINE__);
    result->Free();
  }
  return rc;
}

}  // namespace

SHORT EngineSlot() {
  const SHORT k = sActiveTransOffset;
  return k >= 0 && k < kNumSlots ? k : SHORT{-1};
}

std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

void Tell(const Notice& notice, const std::string& text, int line) {
  if (notice.alarm) WinAlarm(HWND_DESKTOP, WA_WARNING);
  if (notice.log) WriteDebug(text.c_str(), kModule, static_cast<SHORT>(line));
  if (notice.caption != nullptr) {
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), notice.caption, 0,
                  MB_OK | notice.icon | MB_MOVEABLE);
  }
}

}  // namespace qv::search

USHORT MakeSearchList(HWND hwnd, PCSZ szSrch, USHORT usFromVs, USHORT usToVs) {
  using namespace qv::search;
  const SHORT k = EngineSlot();
  if (k < 0) {
    DosBeep(kBadSlotHz, kBadSlotMs);
    WriteDebug("Bad window offset", kModule, static_cast<SHORT>(__LINE__));
    return 0;
  }
  const std::string_view phrase = szSrch != nullptr ? szSrch : "";
  // Input the parse table cannot hold is refused whole, before anything
  // changes; cutting it would search for something the user did not type.
  if (phrase.size() > kMaxPhraseChars) {
    Tell(kWarningAlarm, PhraseLimitProblem(phrase), __LINE__);
    return 0;
  }
  CopyUpper(phrase);
  if (RefuseIllegalChar()) return 0;
  if (const std::string problem = PhraseLimitProblem(phrase); !problem.empty()) {
    Tell(kWarningAlarm, problem, __LINE__);
    return 0;
  }
  const std::string typed(phrase);
  ReleaseResult(Tr[k]);
  fnParse(Sr.szSearchPhrase);
  if (sNumParsedWords == 0) {
    Tell(kErrorLogged, Format("No words found in \"%s\".", typed.c_str()), __LINE__);
    return 0;
  }
  if (sNumParsedWords == 2) {
    // The first word is taken for the method word.
    std::memcpy(aszParsedWords[0], aszParsedWords[1], sizeof aszParsedWords[0]);
    std::memset(aszParsedWords[1], 0, sizeof aszParsedWords[1]);
    sNumParsedWords = 1;
  }
  const Kind kind = ChooseKind();
  if (kind == Kind::kPhrase) {
    Tell(kErrorQuiet, "A \"phrase\" search is not yet available.", __LINE__);
    return kPhraseSearchRefused;
  }
  VerseList result;
  if (RunSearch(kind, hwnd, &result, typed.c_str()) != 0) return 0;
  if (result.size() == 0) {
    Tell(kInfoAlarm, Format("No matches on \"%s\".", typed.c_str()), __LINE__);
    return 0;
  }
  Sr.usNumberOfMatches = static_cast<USHORT>(std::min<ULONG>(result.size(), kMaxCount));
  // A failure here leaves the list as it was, reported by the step itself.
  (void)fnRemoveDupMatches(usFromVs, usToVs, &result);
  return Sr.usVersesInSearchList > 0 ? Sr.paSearchList[0] : USHORT{0};
}
