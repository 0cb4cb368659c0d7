// Test fixtures: small translations written through the encoder (no binary
// blobs in the tree), and headless translation windows bound to slots.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/pm_types.h"
#include "textstore/encoder.h"
#include "textstore/state.h"

namespace qv::testing {

// A compact notation for verse text, so fixtures read like the text:
//   words are separated by spaces; leading " and ' are opening quotes;
//   trailing . , ; : ? ! " ' are trailing marks (kept in flag order);
//   a capital first letter sets fCapFirst, a word of two or more capitals fCapAll;
//   a '-' between letters ends a word with fTrailHyphen ("to-day" is two words);
//   "{0x10}" before a word gives it that special code; "_" is the empty word
//   ("_," an empty word carrying a comma).
std::vector<EncodedWord> ParseWords(std::string_view text);

struct FixtureVerse {
  UCHAR book;
  UCHAR chapter;
  std::string text;
};

// Builds an image input from books and notated verses (verse numbers follow
// position within each chapter).
ImageInput MakeInput(std::string name, std::string abbreviation, std::vector<EncodedBook> books,
                     const std::vector<FixtureVerse>& verses, std::set<std::string> common = {});

// The standard tiny translation "Tiny Test Bible", abbreviation "TNY":
//   1 Genesis "Gen": chapter 1 (3 verses, quotes), chapter 2 (one verse)
//   2 1 Kings "1 Kin": chapter 1 (2 verses)
//   3 Esther "Esth": chapter 8 (verse 9 is long: well over 198 bytes of text)
//   4 John "John": chapter 11 (verses 35, 36: "Jesus wept.", single quotes, Lord's)
//   5 Revelation "Rev": chapter 22, the last chapter (3 verses: special codes, a hyphen)
// "THE" is a common word. Verse numbers: 1..12; sNumVersesInBible 13.
ImageInput TinyTranslation();
// The tiny translation with a book of two verses ("Tobit", "Tob") before
// its books, as "Tiny With Tobit", abbreviation "TNX": verse v of the tiny
// translation is verse v + kTobitVerses here.
inline constexpr USHORT kTobitVerses = 2;
ImageInput TinyWithTobit();

// The reader's whole-verse text of notated source words without special
// codes or hyphens: each word and one space, broken before each word that
// reaches column 75 (the first line counted from column 12, continuation
// lines indented by ten spaces).
std::string WrappedVerseText(const std::string& source);

// Encodes the input and writes the five files into dir; aborts the test
// process on an encoder refusal (a broken fixture is a bug in the test).
TranslationImage WriteTranslation(const ImageInput& in, const std::string& dir);

// Writes bytes to dir/name, replacing the file.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFile(const std::string& path);
// The message part of every line of ERROR.LOG in the current directory
// (lines are "%s[%d]%s\n": source, line number, message).
std::vector<std::string> LogMessages();

// Runs `body` in a child process and answers whether it returned true
// within `seconds`. For calls that, when faulty, never return (an open that
// waits on a pipe, a read of a device without end): the test fails instead
// of hanging. The child's changes to files are seen afterwards; its memory
// is not, so a test repeats the call in process once it is known to end.
bool FinishesWithin(unsigned seconds, const std::function<bool()>& body);

// A fresh temporary directory that is the current directory while the object
// lives; removed with its files afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
  std::string old_cwd_;
};

// A headless translation window in slot `slot`: a frame whose QWL_USER word
// is the slot and a client, Tr[slot] read from "<prefix>.CNF" in the current
// directory and Wn[slot]'s four data file names built from its abbreviation,
// as the translation window does when it is created. The slot becomes active
// (fActive) and sActiveTransOffset. Returns the client; 0 if the .CNF is missing.
HWND OpenTestSlot(int slot, const std::string& prefix);
// Releases the slot's cache and file set, destroys its frame and zeroes Wn/Tr.
void CloseTestSlot(int slot);
// The word number of `word` (any case) in the slot's loaded concordance
// index; 0 when the index has no such word.
USHORT WordNumberIn(int slot, std::string_view word);
// Closes every open slot of the current state (CloseTestSlot) and frees its
// result list.
void CloseSlots();

// A fresh text-store state, current while it lives: empty slots, no search,
// no special marks; the platform's windows and faults cleared. Ending it
// closes the slots a test left open, clears the platform again and makes the
// previous state current. Tests hold one from SetUp to TearDown.
// For a benchmark or fuzz target, which keeps its slots for the whole run:
// makes a fresh text-store state current for the rest of the run unless one
// is current already.
void KeepSlotStateForRun();

class FreshSlotState {
 public:
  FreshSlotState();
  ~FreshSlotState();
  FreshSlotState(const FreshSlotState&) = delete;
  FreshSlotState& operator=(const FreshSlotState&) = delete;

 private:
  std::unique_ptr<SlotState> state_;
  PartScope<SlotState> scope_;
};

}  // namespace qv::testing
