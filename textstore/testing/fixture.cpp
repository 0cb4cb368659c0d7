/*
 * Turns verse text in a compact notation into encoded translations on disk, and binds them to
 * slots so tests can run the reader's code without a screen. Text goes from ParseWords through
 * MakeInput into an ImageInput, which WriteTranslation encodes and writes as five files;
 * OpenTestSlot then loads them by prefix. The loader looks in the current directory, so a TempDir
 * normally has to be alive before files are written and a slot is opened. The slot helpers all
 * work on the state that Slots() returns, which a FreshSlotState supplies and cleans up. Broken
 * fixtures abort the process rather than return an error.
 */
#include "textstore/testing/fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv::testing {
namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// The 0 for other characters doubles as the test for "not a trailing mark" in ParseToken, so a new
// mark needs only a case here.
USHORT TrailFlag(char c) {
  switch (c) {
    case '.':
      return WF_TRAILPERIOD;
    case ',':
      return WF_TRAILCOMMA;
    case ';':
      return WF_TRAILSEMICOLON;
    case ':':
      return WF_TRAILCOLON;
    case '?':
      return WF_TRAILQUESTION;
    case '!':
      return WF_TRAILEXCLAMATION;
    case '"':
      return WF_TRAILQUOTE;
    case '\'':
      return WF_TRAILSINGLEQUOTE;
    default:
      return 0;
  }
}

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "test fixture: %s\n", what.c_str());
  std::abort();
}

// Peels the token from the outside in: special code, opening quotes, trailing marks, then
// hyphenated parts. For "to-day, with an opening quote, the first piece is "to" with WF_PREQUOTE
// and WF_TRAILHYPHEN, the second "day" with WF_TRAILCOMMA.
void ParseToken(std::string_view tok, std::vector<EncodedWord>* out) {
  EncodedWord w;
  if (tok.size() > 2 && tok[0] == '{') {
    const size_t close = tok.find('}');
    if (close == std::string_view::npos) Die("unclosed special code in " + std::string(tok));
    // Base 0 lets the number be written in hex or decimal: {0x10} and {16} give the same code.
    w.special = static_cast<USHORT>(
        std::strtoul(std::string(tok.substr(1, close - 1)).c_str(), nullptr, 0));
    tok.remove_prefix(close + 1);
  }
  while (!tok.empty() && (tok[0] == '"' || tok[0] == '\'')) {
    w.flags |= tok[0] == '"' ? WF_PREQUOTE : WF_PRESINGLEQUOTE;
    tok.remove_prefix(1);
  }
  // Walks back from the end while it sees marks: him!' goes from 5 to 3 and leaves "him" as the
  // body.
  size_t end = tok.size();
  while (end > 0 && TrailFlag(tok[end - 1]) != 0) {
    // An apostrophe between letters belongs to the word (Lord's).
    if (tok[end - 1] == '\'' && end >= 2 && IsLetter(tok[end - 2]) && end < tok.size()) break;
    --end;
  }
  // The marks are OR-ed together, so their order and any repeats are not kept.
  for (size_t i = end; i < tok.size(); ++i) w.flags |= TrailFlag(tok[i]);
  std::string_view body = tok.substr(0, end);
  // Tested after the marks are gone, so "_," becomes an empty word that still carries its comma.
  if (body == "_") body = "";
  // Hyphenated: each part but the last ends with a hyphen.
  size_t start = 0;
  // Runs at least once, so an empty body still yields a word. A body ending in a hyphen yields a
  // last, empty piece.
  while (true) {
    const size_t dash = body.find('-', start);
    std::string_view part =
        body.substr(start, dash == std::string_view::npos ? body.npos : dash - start);
    EncodedWord piece = w;
    piece.letters = std::string(part);
    if (dash != std::string_view::npos) {
      // A piece before a hyphen gets no trailing marks; those stay in w for the last piece. The
      // opening quotes and the special code are then cleared from w, so only the first piece has
      // them.
      piece.flags =
          static_cast<USHORT>((w.flags & (WF_PREQUOTE | WF_PRESINGLEQUOTE)) | WF_TRAILHYPHEN);
      w.flags &= static_cast<USHORT>(~(WF_PREQUOTE | WF_PRESINGLEQUOTE));
      w.special = 0;
    } else if (start != 0) {
      piece.special = 0;
    }
    // Only the first two characters decide: "LORD" gets WF_CAPALL, while "God" and the single
    // letter "I" get WF_CAPFIRST. This must come before the letters are lowered below, which loses
    // the case.
    if (part.size() > 1 && IsUpper(part[0]) && IsUpper(part[1])) {
      piece.flags |= WF_CAPALL;
    } else if (!part.empty() && IsUpper(part[0])) {
      piece.flags |= WF_CAPFIRST;
    }
    for (char& c : piece.letters) {
      if (IsUpper(c)) c = static_cast<char>(c - 'A' + 'a');
    }
    out->push_back(piece);
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
}

}  // namespace

std::vector<EncodedWord> ParseWords(std::string_view text) {
  std::vector<EncodedWord> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    if (j > i) ParseToken(text.substr(i, j - i), &words);
    i = j;
  }
  return words;
}

// Numbering restarts at 1 whenever book or chapter differs from the verse just before, so the
// verses of one chapter must stand next to each other in the list.
ImageInput MakeInput(std::string name, std::string abbreviation, std::vector<EncodedBook> books,
                     const std::vector<FixtureVerse>& verses, std::set<std::string> common) {
  ImageInput in;
  in.name = std::move(name);
  in.abbreviation = std::move(abbreviation);
  in.books = std::move(books);
  in.common_words = std::move(common);
  USHORT number = 0;
  for (size_t i = 0; i < verses.size(); ++i) {
    const auto& v = verses[i];
    const bool same = i > 0 && verses[i - 1].book == v.book && verses[i - 1].chapter == v.chapter;
    number = same ? static_cast<USHORT>(number + 1) : 1;
    in.verses.push_back(EncodedVerse{v.book, v.chapter, number, ParseWords(v.text)});
  }
  return in;
}

// The first number of each verse is the 1-based place of its book in the book list, the second its
// chapter. Adding or moving a verse shifts the absolute numbers of those after it.
ImageInput TinyTranslation() {
  return MakeInput(
      "Tiny Test Bible", "TNY",
      {{"Genesis", "Gen", 'O'},
       {"1 Kings", "1 Kin", 'O'},
       {"Esther", "Esth", 'O'},
       {"John", "John", 'N'},
       {"Revelation", "Rev", 'N'}},
      {
          {1, 1, "In the beginning God created the heaven and the earth."},
          {1, 1,
           "And the earth was without form, and void; and darkness was upon the face of the deep."},
          {1, 1, "And God said, \"Let there be light:\" and there was light."},
          {1, 2, "Thus the heavens and the earth were finished, and all the host of them."},
          {2, 1,
           "Now king David was old and stricken in years; and they covered him with clothes, "
           "but he gat no heat."},
          {2, 1,
           "Wherefore his servants said unto him, Let there be sought for my lord the king a "
           "young virgin:"},
          {3, 8,
           "Then were the king's scribes called at that time in the third month, that is, the "
           "month Sivan, on the three and twentieth day thereof; and it was written according "
           "to all that Mordecai commanded unto the Jews, and to the lieutenants, and the "
           "deputies and rulers of the provinces which are from India unto Ethiopia, an "
           "hundred twenty and seven provinces, unto every province according to the writing "
           "thereof, and unto every people after their language, and to the Jews according to "
           "their writing, and according to their language."},
          {4, 11, "Jesus wept."},
          {4, 11, "Then said the Jews, 'Behold how he loved him!' The Lord's love."},
          {5, 22, "{0x20}And he shewed me a pure river of water of life, clear as crystal."},
          {5, 22,
           "In the midst of the street of it was there the tree of life to-day, {0x10}LORD "
           "_, and the leaves."},
          {5, 22, "The grace of our Lord Jesus Christ be with you all. Amen."},
      },
      {"THE"});
}

ImageInput TinyWithTobit() {
  ImageInput in = TinyTranslation();
  in.name = "Tiny With Tobit";
  in.abbreviation = "TNX";
  in.books.insert(in.books.begin(), EncodedBook{"Tobit", "Tob", 'O'});
  // Book numbers are positions, so the old verses move up by one before the Tobit verses, already
  // numbered 1, go in front.
  for (EncodedVerse& v : in.verses) ++v.book;
  in.verses.insert(in.verses.begin(), {EncodedVerse{1, 1, 1, ParseWords("Tobit one.")},
                                       EncodedVerse{1, 1, 2, ParseWords("Tobit two.")}});
  return in;
}

std::string WrappedVerseText(const std::string& source) {
  std::istringstream in(source);
  std::string word, out;
  size_t column = 12;
  while (in >> word) {
    // The space counts towards the width: at column 70, "king " reaches 75 and moves to a new
    // line, where the column becomes 15.
    word += " ";
    column += word.size();
    if (column >= 75) {
      column = word.size() + 10;
      out += "\r\n          ";
    }
    out += word;
  }
  return out;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) Die("cannot write " + path);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  // Opening at the end makes tellg() give the size. A file that cannot be opened reads as empty,
  // just like one with no bytes.
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) return {};
  std::vector<std::uint8_t> bytes(static_cast<size_t>(f.tellg()));
  f.seekg(0);
  f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

bool FinishesWithin(unsigned seconds, const std::function<bool()>& body) {
  // Flushed before the fork so that the child does not inherit buffered output and print it a
  // second time.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::alarm(seconds);  // the default action ends the child
    // _exit skips exit handlers and static destructors, which belong to the parent. A child ended
    // by the alarm did not exit normally, so the parent answers false.
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> LogMessages() {
  const auto bytes = ReadFile("ERROR.LOG");
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    // Without a ']' find gives npos, and npos + 1 is 0, so the whole line is kept.
    out.push_back(line.substr(line.find(']') + 1));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

TranslationImage WriteTranslation(const ImageInput& in, const std::string& dir) {
  TranslationImage img;
  Status s = BuildTranslationImage(in, &img);
  if (!s.ok()) Die("fixture refused: " + s.message());
  // The names are taken by position, so this order must match the one TranslationFileNames
  // returns.
  const auto names = TranslationFileNames(in.abbreviation);
  WriteFile(dir + "/" + names[0], img.cnf);
  WriteFile(dir + "/" + names[1], img.dat);
  WriteFile(dir + "/" + names[2], img.inx);
  WriteFile(dir + "/" + names[3], img.conc_dat);
  WriteFile(dir + "/" + names[4], img.conc_inx);
  return img;
}

TempDir::TempDir() {
  // A writable array, because mkdtemp puts the chosen name in place of the X's.
  char buf[] = "/tmp/qvtestXXXXXX";
  if (mkdtemp(buf) == nullptr) Die("mkdtemp failed");
  path_ = buf;
  old_cwd_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

// Leaves the directory before deleting it, so the process does not stay in a removed one. The
// error codes keep the destructor from throwing.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::current_path(old_cwd_, ec);
  std::filesystem::remove_all(path_, ec);
}

HWND OpenTestSlot(int slot, const std::string& prefix) {
  // Registering again replaces the class; ResetWindowing() forgets it.
  WinRegisterClass(0, "QV_TEST_CLIENT", WinDefWindowProc, 0, 4);
  TRANSLATION& tr = qv::Slots().Tr[slot];
  TRANSWIN& wn = qv::Slots().Wn[slot];
  std::memset(&wn, 0, sizeof wn);
  // A failure returns before fActive is set, so CloseSlots passes over this slot.
  if (fnInitializeTr(NULLHANDLE, &tr, &wn, prefix.c_str()) != 0) return NULLHANDLE;
  fnInitializeWn(NULLHANDLE, &wn);
  wn.fActive = TRUE;
  ULONG flags = FCF_TITLEBAR | FCF_VERTSCROLL;
  HWND client = NULLHANDLE;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "QV_TEST_CLIENT", "test", 0, 0,
                                  static_cast<ULONG>(12 + slot), &client);
  WinSetWindowULong(frame, QWL_USER, static_cast<ULONG>(slot));
  wn.hwndFrame = frame;
  wn.hwndClient = client;
  qv::Slots().sActiveTransOffset = static_cast<SHORT>(slot);
  return client;
}

// The cache, file set and frame go first, because zeroing the records wipes the handles needed to
// release them. Zeroing also clears fActive, so CloseSlots will not close the slot twice.
void CloseTestSlot(int slot) {
  FreeChapterCache(static_cast<SHORT>(slot));
  ReleaseFileSet(static_cast<SHORT>(slot));
  if (qv::Slots().Wn[slot].hwndFrame != NULLHANDLE)
    WinDestroyWindow(qv::Slots().Wn[slot].hwndFrame);
  std::memset(&qv::Slots().Wn[slot], 0, sizeof qv::Slots().Wn[slot]);
  std::memset(&qv::Slots().Tr[slot], 0, sizeof qv::Slots().Tr[slot]);
}

// Both sides go through ConcordanceKey, so they compare in the same form. Word numbers are the
// index position plus one, which leaves 0 free for "not found".
USHORT WordNumberIn(int slot, std::string_view word) {
  const std::string key = ConcordanceKey(word);
  for (USHORT i = 0; i < qv::Slots().Wn[slot].usNumConcIndex; ++i) {
    CHAR letters[kWordLetters + 1];
    fnExpandWord(qv::Slots().Wn[slot].pConcIndex[i].wWord, letters, TRUE);
    if (ConcordanceKey(letters) == key) return static_cast<USHORT>(i + 1);
  }
  return 0;
}

void CloseSlots() {
  SlotState& state = Slots();
  for (int k = 0; k < kNumSlots; ++k) {
    if (state.Wn[k].fActive) CloseTestSlot(k);
  }
  if (state.Sr.paSearchList != nullptr) DosFreeMem(state.Sr.paSearchList);
  // Cleared so that a second call does not free the list again.
  state.Sr.paSearchList = nullptr;
}

void KeepSlotStateForRun() {
  if (CurrentPart<SlotState>::Any()) return;
  // Never deleted, so its destructor does not run at exit; being static, it is made at most once.
  static auto* kept = new FreshSlotState();  // lives for the whole run
  (void)kept;
}

// state_ is declared before scope_, so the state exists when the scope takes its pointer and
// outlives the scope on the way out.
FreshSlotState::FreshSlotState() : state_(std::make_unique<SlotState>()), scope_(state_.get()) {
  pm::ClearFaults();
  pm::ResetWindowing();
}

// The body runs before the members are destroyed, so CloseSlots still sees this state. It also
// comes before ResetWindowing, while the frames it destroys still exist.
FreshSlotState::~FreshSlotState() {
  CloseSlots();
  pm::ClearFaults();
  pm::ResetWindowing();
}

}  // namespace qv::testing
