// The text store without windows: every operation takes the translation
// record, file set or chapter cache it works on, returns a status, and hands
// what it has to tell (tones, alarms, log lines) to the sink it is given.
// The reader's fn* operations (textstore/textstore.h) are thin adapters over
// these: they find the slot a window handle stands for by its rule, sound
// the no-slot tone and show the notices. The command-line tools and the
// builder use them on a translation opened directly (textstore/translation.h).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/pm_types.h"
#include "textstore/notice.h"
#include "textstore/records.h"
#include "textstore/state.h"
#include "textstore/status.h"

// A converted word's text: at most this many characters with the NUL.
inline constexpr int kWordTextChars = 32;
// Shown in place of a word whose number is not in the concordance index (a
// loaded set has none in its text; a value from elsewhere may).
inline constexpr const char* kBadWordPlaceholder = "[?] ";
// A verse block: the value before the verse, the verse, the first two values
// of the next one, then zeros. Sized to the verse, so verses of any length fit.
using VERSEBLOCK = std::vector<USHORT>;
inline constexpr int kSnippetChars = 80;  // snippet buffer, 79 characters and NUL
// A typed reference is read up to this many characters: the fields that
// take references hold as many.
inline constexpr size_t kReferenceChars = 99;

namespace qv {

// ---- verse numbering (the record's chapter table) -----------------------------
// The chapter index that holds the verse (binary search, the last entry
// holding everything from its first verse on); -1 for none.
int LocateChapter(const TRANSLATION& tr, USHORT verse);
// The chapter index of book and chapter (binary search); -1 when absent.
int ChapterOfBook(const TRANSLATION& tr, UCHAR book, UCHAR chapter);
// The first chapter index of book and chapter in table order; -1 when absent.
int FirstChapterOf(const TRANSLATION& tr, USHORT book, USHORT chapter);
// fnCnvtVerseToBook's work: the verse's chapter entry with usFirstVerse the
// verse within the chapter, and the chapter index. False (nothing written)
// for verse 0, a verse past sNumVersesInBible + 1 or one no entry holds.
bool LocateVerse(const TRANSLATION& tr, USHORT verse, CHAPTER_TABLE* where, USHORT* chapter_index);
// Verses of the chapter; 1 when it is absent.
USHORT VersesInChapter(const TRANSLATION& tr, USHORT book, USHORT chapter);
// Entries of the chapter table with that book.
SHORT ChaptersInBook(const TRANSLATION& tr, USHORT book);
// "%s %2d:%d " of the verse's book short name, chapter and verse within the
// chapter, as the reader labels a verse; empty when it cannot place it.
std::string VerseLabel(const TRANSLATION& tr, USHORT verse);

// ---- the file set ------------------------------------------------------------------
// Who may close and free what a file set holds. The reader's slots share one
// set between the windows of a translation, and only its last holder gives
// it up; a set opened for one owner has no other holder (SoleHolder).
class FileSetHolder {
 public:
  // Gives up the whole set (files closed, blocks freed unless held
  // elsewhere) and clears its fields.
  virtual void ReleaseSet(FILESET& fs) const = 0;
  // Gives up a block the set no longer points to.
  virtual void ReleaseBlock(void* block) const = 0;

 protected:
  ~FileSetHolder() = default;
};
const FileSetHolder& SoleHolder();

// Opens the four files (dir/name; "" the current directory), read-only. 0,
// or -1 after a tone and a log line naming the file that would not open.
SHORT OpenFiles(FILESET& fs, const std::string& dir, NoticeSink& notices);
// The two indexes into memory: 0 loaded or already loaded, -1 no memory,
// 1 read error.
SHORT LoadConcIndex(FILESET& fs, const FileSetHolder& holder, NoticeSink& notices);
SHORT LoadBibleIndex(FILESET& fs, const FileSetHolder& holder, NoticeSink& notices);
// fnLoadIndices' work: names that reach outside dir refused, the files
// opened, the indexes loaded, and the set checked against itself and the
// record; a damaged set is given up through the holder. 0, or 1 at the first
// failure. Without verse_index, a set for searching only: the verse index is
// not loaded, and neither it nor the text is checked (a search reads
// neither), so its verse text cannot be read.
SHORT LoadFileSet(const TRANSLATION& tr, FILESET& fs, const std::string& dir, bool verse_index,
                  const FileSetHolder& holder, NoticeSink& notices);
// The checks LoadFileSet makes of a translation record's own tables (book
// and chapter counts, the chapter table's order and bounds, the verse
// count) before anything reads through them; the fault names the record's
// .CNF file.
Status CheckTranslationRecord(const TRANSLATION& tr);

// ---- a chapter cache ----------------------------------------------------------------
using ChapterCache = std::span<CHAPTER, kCacheSlots>;
SHORT GetChapterDiskInfo(const TRANSLATION& tr, const FILESET& fs, USHORT chapter, CHAPTER* info,
                         NoticeSink& notices);
SHORT LoadChapter(const TRANSLATION& tr, const FILESET& fs, ChapterCache cache, USHORT chapter,
                  NoticeSink& notices);
SHORT GetBlankChapter(ChapterCache cache);
USHORT IsChapterLoaded(ChapterCache cache, UCHAR book, UCHAR chapter, USHORT index);
SHORT FindChapter(ChapterCache cache, UCHAR book, UCHAR chapter);
// Frees every cached chapter and clears the cache.
void FreeChapters(ChapterCache cache);

// ---- words -----------------------------------------------------------------------------
// fnConvertWordNum's work with the concordance index of fs (nullptr: none,
// every word the placeholder). pszWord holds kWordTextChars characters;
// returns the length of the text written there.
size_t ConvertWordNum(const FILESET* fs, USHORT word, const WORDFLAGS* flags, CHAR* pszWord);
// The same with the flags as the flag bits of a flags word (WF_*).
size_t ConvertWordBits(const FILESET* fs, USHORT word, USHORT bits, CHAR* pszWord);
// Pending special marks of one conversion (the reader's windows share the
// globals szSpecialPre and szSpecialTrail instead).
struct SpecialMarks {
  CHAR szPre[20];
  CHAR szTrail[20];
};
void CreateSpecialStrings(USHORT code, SpecialMarks* marks);
// Appends the word to *out, wrapped in the pending marks ("%s%s%s ", the
// word cut at its first space) when there are any; the marks are cleared.
void AppendWrapped(std::string_view word, SpecialMarks* marks, std::string* out);

// ---- highlight words -------------------------------------------------------------------
// A search's highlight list: entries of up to 16 characters, NUL-padded.
using HighlightWords = std::span<const CHAR[17]>;
// Whether word number `word` of fs's index is one of the words (an entry
// with '*' stands for every word it begins).
bool InHighlightList(const FILESET& fs, HighlightWords words, USHORT word);

// ---- verse text ------------------------------------------------------------------------
// The bytes of verse v in fs's .DAT, [*begin, *end): from its verse index
// entry to the next verse's (to the end of the text for the last verse).
// False when the index does not describe the verse inside the text: no
// such entry, an offset beyond .DAT, or the next verse starting before
// this one has room for its marker (the last verse runs to the end).
bool VerseExtent(const FILESET& fs, USHORT v, ULONG* begin, ULONG* end);
// fnLoadVerse's work on fs: 0, -1 (the verse's bytes are out of bounds) or 1
// (the read failed), each failure after an alarm and a log line.
SHORT LoadVerse(const FILESET& fs, USHORT verse, std::vector<USHORT>* block, NoticeSink& notices);
// fnConvertVerse's work: the words from `words`'s index (nullptr: none),
// each word for which highlighted(word number) holds marked with "*".
// szText holds kSnippetChars characters.
void ConvertVerse(const FILESET* words, std::span<const USHORT> block,
                  const std::function<bool(USHORT)>& highlighted, CHAR* szText);
// fnConvertWholeVerse's work, the text cut off once it reaches `limit`.
void ConvertWholeVerse(const FILESET* words, std::span<const USHORT> block, size_t limit,
                       std::string* text);

// The whole-verse texts of ascending verses, read from .DAT a run of verses
// at a time instead of one read each; each text is the one fnGetWholeVerseText
// gives. Borrows the file set, which must outlive it.
class WholeVerseReader {
 public:
  explicit WholeVerseReader(const FILESET& fs) : fs_(fs) {}
  // 0 and the text; -1 or 1 (after their notices) as LoadVerse.
  SHORT Text(USHORT verse, std::string* text, NoticeSink& notices);

 private:
  bool Fill(USHORT verse, ULONG start, ULONG count);
  const FILESET& fs_;
  std::vector<USHORT> values_;  // the bytes from buffer_start_ on, decoded
  ULONG buffer_start_ = 0;
  ULONG buffer_bytes_ = 0;     // read from buffer_start_ (fewer at the end of the file)
  ULONG requested_bytes_ = 0;  // asked for from buffer_start_
};

// ---- typed references -------------------------------------------------------------------
// ConvertRefToVerse's work: the verse the reference names, 0 for none.
USHORT ConvertRef(const TRANSLATION& tr, std::string_view reference);
// ValidateRefField's work on the field's text. `numbering` places the verse
// found (the live slot's record for the reader; the same record elsewhere).
struct RangeEnd {
  SHORT status = 0;      // 0 empty or valid, -1 names no verse
  USHORT limit = 0;      // the range limit the field sets (0: open or refused)
  bool rewrite = false;  // the field's text becomes `text`
  std::string text;
  int located_chapter = -1;  // the chapter index of the last verse placed, or -1
};
RangeEnd ValidateRange(const TRANSLATION& tr, const TRANSLATION& numbering,
                       std::string_view field_text, bool to_field);

}  // namespace qv
