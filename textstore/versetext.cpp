// Single verses as plain text, read straight from .DAT past the chapter
// cache: a one-line snippet around the first highlighted word for the search
// results list, and the whole verse broken into indented lines for export
// and the folder preview.
//
// A verse is read whole, however long, and converted into a growing string;
// only the snippet and the caller-sized copy of the whole text are cut.
#include <algorithm>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/pm.h"
#include "textstore/codec.h"
#include "textstore/core.h"
#include "textstore/notice_show.h"
#include "textstore/slot_adapters.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace {

constexpr PCSZ kModule = "VERSETXT";
// Zero values after the read text, so every walk of a block ends on a zero.
constexpr size_t kBlockPadding = 4;
// The loaded bytes run from two before the verse to two values into the next.
constexpr ULONG kBytesBefore = 2;
constexpr ULONG kBytesAround = 6;
constexpr size_t kSnippetMaxChars = kSnippetChars - 1;
constexpr size_t kFirstLineColumn = 12;
constexpr size_t kLineWidth = 75;
constexpr size_t kIndentChars = 10;
constexpr size_t kPunctuationMinSteps = 20;
constexpr size_t kMaxStepsBack = 50;

// A verse that cannot be read: the warning alarm and the log line.
void TellUnread(qv::NoticeSink& notices, PCSZ message, int line) {
  qv::Notice n = qv::LogNotice(kModule, line, message);
  n.alarm = true;
  notices.Tell(std::move(n));
}

// The byte range of verse v in .DAT as a block holds it: from the value
// before it (or the file's start) to the second value of the next verse (or
// the end of the file for the last verse). False where VerseExtent is.
bool VerseByteRange(const FILESET& wn, USHORT v, ULONG* start, ULONG* count) {
  ULONG begin = 0;
  ULONG end = 0;
  if (!qv::VerseExtent(wn, v, &begin, &end)) return false;
  const ULONG size = wn.ulBibleBytes;
  *start = begin > kBytesBefore ? begin - kBytesBefore : 0;
  // The entry after the last verse is the index's zero spare, or absent.
  const bool last = ULONG{v} + 1 >= wn.usNumBibleIndex || wn.pBibleIndex[v + 1] == 0;
  const ULONG stop = last ? size : std::min<ULONG>(*start + (end - begin) + kBytesAround, size);
  *count = stop - *start;
  return true;
}

using Values = std::span<const USHORT>;

USHORT At(Values block, size_t i) {
  return i < block.size() ? block[i] : TV_END;
}

// A flags word whose marker bit is set (SetFlags would set fMarker).
bool IsVerseMarker(USHORT w) {
  return w >= TV_FLAGS && (w & WF_MARKER) != 0;
}

// Walks the verse that begins at the block's first verse marker and hands
// every converted word (wrapped in its special marks) to sink.Add until the
// next verse's marker, the end of the values, or sink.Full(). Words come
// from the index of `words` (nullptr: none, each the placeholder).
//
// Flags follow the stored order: a flags word applies to the next word
// number, also when it follows a special code (capitals and punctuation of
// a marked word are kept as the window shows them); the empty word is
// skipped and leaves its flags in force.
template <typename Sink>
void ConvertBlock(const FILESET* words, Values block, Sink& sink) {
  size_t i = 0;
  while (At(block, i) != TV_END && !IsVerseMarker(At(block, i))) ++i;
  const size_t first = i;
  // Special marks belong to the word after their code; none carry over
  // from another conversion, nor out of this one.
  qv::SpecialMarks marks{};
  USHORT flags = 0;  // the flag bits of the last flags word
  std::string piece;
  while (!sink.Full()) {
    USHORT w = At(block, i);
    if (w == TV_END) break;
    if (w >= TV_FLAGS) {
      flags = w & WF_ALL;
      if ((flags & WF_MARKER) != 0) {
        if (i != first) break;  // the next verse has begun
        flags &= static_cast<USHORT>(~WF_MARKER);
        w = At(block, ++i);
      }
    }
    if (w == TV_SPECIAL_ESCAPE) {
      qv::CreateSpecialStrings(At(block, ++i), &marks);
      w = At(block, ++i);
      if (IsVerseMarker(w)) break;  // the next verse has begun
      // A later word stores its flags word after its special code; the
      // window's layout applies it, and so does the text here.
      if (w >= TV_FLAGS) {
        flags = w & WF_ALL;
        w = At(block, ++i);
      }
    }
    if (w == TV_END) break;
    if (w < TV_FLAGS && w != TV_EMPTY_WORD) {
      CHAR word[kWordTextChars];
      const std::string_view text(word, qv::ConvertWordBits(words, w, flags, word));
      if (marks.szPre[0] == '\0' && marks.szTrail[0] == '\0') {
        sink.Add(text, w);
      } else {
        piece.clear();
        qv::AppendWrapped(text, &marks, &piece);
        sink.Add(piece, w);
      }
      flags = 0;
    }
    ++i;
  }
}

// The snippet's text: every word, each highlight word after a "*". The
// whole verse is converted: a first hit far into a long verse still decides
// where the snippet starts, and the window after it is never cut short.
struct SnippetSink {
  const std::function<bool(USHORT)>& highlighted;
  std::string text;
  bool Full() const { return false; }
  void Add(std::string_view word, USHORT word_number) {
    if (highlighted(word_number)) text += '*';
    text += word;
  }
};

// The whole verse with line breaks before the word that reaches column 75;
// continuation lines are indented by ten spaces.
struct WholeSink {
  size_t limit;
  std::string* text;
  size_t column = kFirstLineColumn;
  bool Full() const { return text->size() >= limit; }
  void Add(std::string_view word, USHORT) {
    column += word.size();
    if (column >= kLineWidth) {
      column = word.size() + kIndentChars;
      *text += "\r\n";
      text->append(kIndentChars, ' ');
    }
    *text += word;
  }
};

bool IsSnippetStop(char c) {
  return c == ';' || c == ',' || c == '"' || c == '.' || c == '?';
}

// Where the snippet starts: before the first "*", after the nearest of the
// five punctuation marks more than 20 characters back, else after the first
// space from 51 characters back, else at the text's start.
size_t SnippetStart(const std::string& text) {
  const size_t mark = text.find('*');
  if (mark == std::string::npos) return 0;
  size_t pos = mark;
  size_t steps = 0;
  while (pos > 0) {
    if (IsSnippetStop(text[pos]) && steps > kPunctuationMinSteps) return pos + 1;
    --pos;
    ++steps;
    if (steps > kMaxStepsBack) {
      const size_t space = text.find(' ', pos);
      return space == std::string::npos ? pos : space + 1;
    }
  }
  return 0;
}

void CopyAtMost(const std::string& text, CHAR* szText, LONG lSize) {
  if (lSize <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(lSize));
  std::memcpy(szText, text.data(), n);
  if (n < static_cast<size_t>(lSize)) szText[n] = '\0';
}

// The verse's values in a block as fnLoadVerse loads it: `got` bytes read
// from its start, then zeros.
void FillBlock(const std::uint8_t* bytes, ULONG got, std::vector<USHORT>* block) {
  block->assign(got / 2 + kBlockPadding, TV_END);
  qv::DecodeU16Array(qv::Bytes(bytes, got), block->data(), got / 2);
}

// Reads `count` bytes at `start` of .DAT; false when the seek or read fails.
bool ReadText(const FILESET& fs, ULONG start, ULONG count, std::vector<std::uint8_t>* bytes,
              ULONG* got) {
  bytes->resize(count);
  ULONG position = 0;
  *got = 0;
  if (DosSetFilePtr(fs.hfBible, static_cast<LONG>(start), FILE_BEGIN, &position) != NO_ERROR ||
      DosRead(fs.hfBible, bytes->data(), count, got) != NO_ERROR) {
    return false;
  }
  *got = std::min(*got, count);
  return true;
}

// Verses read at once by WholeVerseReader: a run of about this many bytes.
constexpr ULONG kRunBytes = 64 * 1024;

}  // namespace

namespace qv {

bool VerseExtent(const FILESET& fs, USHORT v, ULONG* begin, ULONG* end) {
  if (v == 0 || v >= fs.usNumBibleIndex || fs.pBibleIndex == nullptr) return false;
  const ULONG size = fs.ulBibleBytes;
  const ULONG off1 = fs.pBibleIndex[v];
  if (off1 >= size) return false;
  const bool last = ULONG{v} + 1 >= fs.usNumBibleIndex || fs.pBibleIndex[v + 1] == 0;
  *begin = off1;
  *end = size;
  if (last) return true;
  const ULONG off2 = fs.pBibleIndex[v + 1];
  if (off2 > size || off2 < off1 || off2 - off1 < sizeof(USHORT)) return false;
  *end = off2;
  return true;
}

SHORT LoadVerse(const FILESET& wn, USHORT usVsNum, std::vector<USHORT>* pusBlock,
                NoticeSink& notices) {
  pusBlock->clear();
  ULONG start = 0;
  ULONG count = 0;
  if (!VerseByteRange(wn, usVsNum, &start, &count)) {
    TellUnread(notices, "Error in fnLoadVerse.", __LINE__);
    return -1;
  }
  std::vector<std::uint8_t> bytes;
  ULONG got = 0;
  if (!ReadText(wn, start, count, &bytes, &got)) {
    TellUnread(notices, "DosRead() error reading bible.", __LINE__);
    return 1;
  }
  FillBlock(bytes.data(), got, pusBlock);
  return 0;
}

void ConvertVerse(const FILESET* words, std::span<const USHORT> block,
                  const std::function<bool(USHORT)>& highlighted, CHAR* szText) {
  SnippetSink sink{highlighted, {}};
  ConvertBlock(words, block, sink);
  size_t start = SnippetStart(sink.text);
  while (start < sink.text.size() &&
         (sink.text[start] == ' ' || sink.text[start] == '"' || sink.text[start] == '\'')) {
    ++start;
  }
  const size_t n = std::min(sink.text.size() - start, kSnippetMaxChars);
  std::memcpy(szText, sink.text.data() + start, n);
  szText[n] = '\0';
}

void ConvertWholeVerse(const FILESET* words, std::span<const USHORT> block, size_t limit,
                       std::string* text) {
  text->clear();
  WholeSink sink{limit, text};
  ConvertBlock(words, block, sink);
}

SHORT WholeVerseReader::Text(USHORT verse, std::string* text, NoticeSink& notices) {
  text->clear();
  ULONG start = 0;
  ULONG count = 0;
  if (!VerseByteRange(fs_, verse, &start, &count)) {
    TellUnread(notices, "Error in fnLoadVerse.", __LINE__);
    return -1;
  }
  const bool held = start >= buffer_start_ && (start - buffer_start_) % 2 == 0 &&
                    start - buffer_start_ + count <= requested_bytes_;
  if (!held && !Fill(verse, start, count)) {
    // As fnGetWholeVerseText: the verse alone, its failure told as there.
    std::vector<USHORT> block;
    if (const SHORT rc = LoadVerse(fs_, verse, &block, notices); rc != 0) return rc;
    ConvertWholeVerse(&fs_, block, std::string::npos, text);
    return 0;
  }
  // What a read of the verse alone would have given: its bytes up to the
  // end of what the run's read got (a short read is the end of the file).
  const ULONG offset = start - buffer_start_;
  const ULONG have = offset < buffer_bytes_ ? std::min(count, buffer_bytes_ - offset) : 0;
  // The values past them read as zeros, as a loaded block's padding.
  ConvertWholeVerse(&fs_, Values(values_.data() + offset / 2, have / 2), std::string::npos, text);
  return 0;
}

bool WholeVerseReader::Fill(USHORT verse, ULONG start, ULONG count) {
  buffer_start_ = start;
  buffer_bytes_ = 0;
  requested_bytes_ = 0;
  // The run: this verse and the ones after it while they follow on and the
  // run stays within kRunBytes.
  ULONG end = start + count;
  for (ULONG v = ULONG{verse} + 1; v < fs_.usNumBibleIndex; ++v) {
    ULONG s = 0;
    ULONG c = 0;
    if (!VerseByteRange(fs_, static_cast<USHORT>(v), &s, &c) || s < start) break;
    if (s + c - start > kRunBytes) break;
    end = std::max(end, s + c);
  }
  std::vector<std::uint8_t> bytes;
  ULONG got = 0;
  if (!ReadText(fs_, start, end - start, &bytes, &got)) return false;
  // Zero values after the read ones: a walk past the end of a verse near
  // the run's end stops there, as in a loaded block.
  values_.assign(got / 2 + kBlockPadding, TV_END);
  DecodeU16Array(Bytes(bytes.data(), got), values_.data(), got / 2);
  buffer_bytes_ = got;
  requested_bytes_ = end - start;
  return true;
}

}  // namespace qv

// ---- the reader's operations ----------------------------------------------------
// The verse index and .DAT come from the active-live slot, the words from
// the window's own slot.

namespace {

const FILESET* OwnWords(HWND hwnd) {
  const SHORT k = SlotOfWindow(hwnd);
  return k >= 0 ? &qv::Slots().Wn[k] : nullptr;
}

// The conversions keep their pending special marks to themselves; the
// windows' shared ones are left cleared, as a conversion always left them.
void ClearSharedMarks() {
  qv::Slots().szSpecialPre[0] = qv::Slots().szSpecialTrail[0] = '\0';
}

}  // namespace

SHORT fnLoadVerse(HWND hwnd, USHORT usVsNum, VERSEBLOCK* pusBlock) {
  if (pusBlock != nullptr) pusBlock->clear();
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0 || pusBlock == nullptr) return 1;
  return qv::LoadVerse(qv::Slots().Wn[k], usVsNum, pusBlock, qv::ReaderNotices());
}

SHORT fnConvertVerse(HWND hwnd, const VERSEBLOCK& block, CHAR* szText) {
  // The highlight test's slot, found once: nothing the conversion does
  // changes it. Without one, every word takes the test's own no-slot path.
  const SHORT k = FindActiveLiveSlot(hwnd);
  const qv::HighlightWords words = SearchHighlights();
  const std::function<bool(USHORT)> highlighted =
      k >= 0 ? std::function<bool(USHORT)>([k, words](USHORT w) {
        return qv::InHighlightList(qv::Slots().Wn[k], words, w);
      })
             : std::function<bool(USHORT)>(
                   [hwnd](USHORT w) { return fnStrInHighlightList(hwnd, w) != FALSE; });
  // A phrase's words only where the phrase stands (the conversion asks for
  // the words in reading order).
  const bool phrase = k >= 0 && qv::Slots().Sr.usNumPhraseWords != 0;
  qv::PhraseMarks marks;
  if (phrase) marks = qv::PhraseMarks(qv::Slots().Wn[k], SearchPhraseWords(), block);
  const std::function<bool(USHORT)> in_phrase = [&marks](USHORT w) { return marks.Next(w); };
  ClearSharedMarks();
  qv::ConvertVerse(OwnWords(hwnd), block, phrase ? in_phrase : highlighted, szText);
  return 0;
}

SHORT fnGetVerseText(HWND hwnd, USHORT usVerse, CHAR* szText) {
  if (szText == nullptr) return -1;
  szText[0] = '\0';
  VERSEBLOCK block;
  if (fnLoadVerse(hwnd, usVerse, &block) != 0) return -1;
  return fnConvertVerse(hwnd, block, szText);
}

SHORT fnConvertWholeVerse(HWND hwnd, const VERSEBLOCK& block, std::string* text) {
  ClearSharedMarks();
  qv::ConvertWholeVerse(OwnWords(hwnd), block, std::string::npos, text);
  return 0;
}

SHORT fnConvertWholeVerse(HWND hwnd, const VERSEBLOCK& block, CHAR* szText, LONG lSize) {
  std::string text;
  ClearSharedMarks();
  qv::ConvertWholeVerse(OwnWords(hwnd), block, lSize > 0 ? static_cast<size_t>(lSize) : 0, &text);
  CopyAtMost(text, szText, lSize);
  return 0;
}

SHORT fnGetWholeVerseText(HWND hwnd, USHORT usVerse, std::string* text) {
  if (text == nullptr) return -1;
  text->clear();
  VERSEBLOCK block;
  if (fnLoadVerse(hwnd, usVerse, &block) != 0) return -1;
  return fnConvertWholeVerse(hwnd, block, text);
}

SHORT fnGetWholeVerseText(HWND hwnd, USHORT usVerse, CHAR* szText, LONG lSize) {
  if (szText == nullptr) return -1;
  if (lSize > 0) szText[0] = '\0';
  VERSEBLOCK block;
  if (fnLoadVerse(hwnd, usVerse, &block) != 0) return -1;
  return fnConvertWholeVerse(hwnd, block, szText, lSize);
}
