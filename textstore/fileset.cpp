// A translation's file set (the four data files and the two in-memory
// indexes) and each window's 20-slot chapter cache.
//
// The files are prepared elsewhere and may be damaged. fnLoadIndices checks
// the loaded set against itself before anything reads through it, and the
// chapter reader checks every index it follows, so a bad byte ends in a
// logged failure, never in a read outside a buffer.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "textstore/codec.h"
#include "textstore/core.h"
#include "textstore/encoder.h"
#include "textstore/file_io.h"
#include "textstore/notice_show.h"
#include "textstore/slot_adapters.h"
#include "textstore/status.h"
#include "textstore/textstore.h"

namespace {

constexpr char kModule[] = "FILESET";
constexpr ULONG kSpareBytes = 10;  // the entry after the last reads as offset 0
constexpr ULONG kMemFlags = PAG_COMMIT | PAG_READ | PAG_WRITE;

void Log(qv::NoticeSink& notices, std::string message, int line) {
  notices.Tell(qv::LogNotice(kModule, line, std::move(message)));
}

void LogWithTone(qv::NoticeSink& notices, std::string message, int line) {
  qv::Notice n = qv::LogNotice(kModule, line, std::move(message));
  n.beep_hz = pm::kToneFailed.hz;
  n.beep_ms = pm::kToneFailed.ms;
  notices.Tell(std::move(n));
}

// printf into a log-line buffer; the attribute lets the compiler check formats.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
  char buf[200];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

int UsedChapters(const TRANSLATION& tr) {
  return std::clamp<int>(tr.sNumChapters, 0, kMaxChapters);
}

bool FileSize(HFILE hf, ULONG* size) {
  return hf != 0 && DosSetFilePtr(hf, 0, FILE_END, size) == NO_ERROR;
}

qv::Status Fault(qv::StatusCode code, std::string message) {
  return qv::Status::Error(code, std::move(message));
}

std::string CnfName(const TRANSLATION& tr) {
  std::string prefix(tr.szAbbreviation, strnlen(tr.szAbbreviation, 3));
  prefix = prefix.substr(0, prefix.find(' '));
  return prefix + ".CNF";
}

// The chapter table: the binary searches and every index derived from it.
qv::Status CheckTranslation(const TRANSLATION& tr) {
  using qv::StatusCode;
  const std::string cnf = CnfName(tr);
  const char* name = cnf.c_str();
  if (tr.sNumChapters < 1 || tr.sNumChapters > kMaxChapters) {
    return Fault(StatusCode::kBadValue,
                 Format("%s: %d chapters, not 1 to 2000", name, tr.sNumChapters));
  }
  if (tr.sNumBooks < 1 || tr.sNumBooks > kMaxBooks) {
    return Fault(StatusCode::kBadValue, Format("%s: %d books, not 1 to 100", name, tr.sNumBooks));
  }
  if (tr.Ch[0].usFirstVerse < 1) {
    return Fault(StatusCode::kBadValue, Format("%s: chapter entry 0 starts at verse 0", name));
  }
  for (int c = 0; c < tr.sNumChapters; ++c) {
    const CHAPTER_TABLE& ch = tr.Ch[c];
    if (ch.bBook < 1 || ch.bBook > tr.sNumBooks) {
      return Fault(StatusCode::kOutOfRange, Format("%s: chapter entry %d names book %d of %d", name,
                                                   c, ch.bBook, tr.sNumBooks));
    }
    if (c == 0) continue;
    const CHAPTER_TABLE& prev = tr.Ch[c - 1];
    if (ch.bBook < prev.bBook || (ch.bBook == prev.bBook && ch.bChapter <= prev.bChapter)) {
      return Fault(StatusCode::kOutOfOrder,
                   Format("%s: chapter entry %d is out of book and chapter order", name, c));
    }
    if (ch.usFirstVerse <= prev.usFirstVerse) {
      return Fault(StatusCode::kOutOfOrder,
                   Format("%s: first verse of chapter entry %d goes backwards", name, c));
    }
  }
  const USHORT last_first = tr.Ch[tr.sNumChapters - 1].usFirstVerse;
  if (tr.sNumVersesInBible <= last_first) {
    return Fault(StatusCode::kOutOfRange,
                 Format("%s: verse count %u does not pass the last chapter's first verse %u", name,
                        tr.sNumVersesInBible, last_first));
  }
  return qv::Status::Ok();
}

// The verse index against the chapter table and the text's size.
qv::Status CheckBibleIndex(const TRANSLATION& tr, const FILESET& wn, ULONG dat_bytes) {
  using qv::StatusCode;
  const char* inx = wn.szBibleIndexFilename;
  if (dat_bytes % 2 != 0) {
    return Fault(StatusCode::kBadValue, Format("%s: odd size %lu", wn.szBibleFilename,
                                               static_cast<unsigned long>(dat_bytes)));
  }
  if (wn.usNumBibleIndex < tr.sNumVersesInBible) {
    return Fault(StatusCode::kTruncated, Format("%s: %u entries, %u needed", inx,
                                                wn.usNumBibleIndex, tr.sNumVersesInBible));
  }
  // Order and bounds of every entry first; then every verse starts on a value
  // and holds at least its marker, so the verse readers and the layout's
  // marker count agree with the index. (Locals: nothing in the loops writes.)
  const ULONG* const index = wn.pBibleIndex;
  const unsigned entries = wn.usNumBibleIndex;
  const unsigned verses = static_cast<unsigned>(std::max<int>(tr.sNumVersesInBible, 0));
  for (unsigned v = 0; v < entries; ++v) {
    const ULONG start = index[v];
    if (v > 0 && start < index[v - 1]) {
      return Fault(StatusCode::kOutOfOrder,
                   Format("%s: offset of verse %u goes backwards", inx, v));
    }
    if (start > dat_bytes) {
      return Fault(StatusCode::kOutOfRange, Format("%s: offset of verse %u is past the end of %s",
                                                   inx, v, wn.szBibleFilename));
    }
  }
  for (unsigned v = 1; v < verses; ++v) {
    const ULONG start = index[v];
    const ULONG next = v + 1 < entries ? index[v + 1] : dat_bytes;
    if (start % 2 != 0) {
      return Fault(StatusCode::kBadValue, Format("%s: offset of verse %u is odd", inx, v));
    }
    if (next - start < 2 && !(v + 1 == verses && dat_bytes - start >= 2)) {
      return Fault(StatusCode::kBadValue, Format("%s: verse %u is empty", inx, v));
    }
  }
  return qv::Status::Ok();
}

// Every listed word's verse list lies inside CONC.DAT.
qv::Status CheckConcIndex(const FILESET& wn, ULONG conc_bytes) {
  for (unsigned i = 0; i < wn.usNumConcIndex; ++i) {
    const CONCORD_INDEX& e = wn.pConcIndex[i];
    if (e.lOffset < 0) continue;  // a common word: no list
    const std::uint64_t end = static_cast<std::uint64_t>(e.lOffset) + 2u * e.usNumOcc;
    if (end > conc_bytes) {
      return Fault(qv::StatusCode::kOutOfRange,
                   Format("%s: list of word %u runs past the end of %s", wn.szConcIndexFilename,
                          i + 1, wn.szConcordanceFilename));
    }
  }
  return qv::Status::Ok();
}

// Hands the text's values to `visit` block by block, from the start. False
// when the text cannot be read.
template <typename Visit>
bool ForEachTextBlock(HFILE hf, ULONG dat_bytes, Visit visit) {
  constexpr ULONG kBlockBytes = 64 * 1024;
  // Read into the values' own storage and decoded in place (on a
  // little-endian host that costs nothing).
  std::vector<USHORT> values(kBlockBytes / 2);
  std::uint8_t* const bytes = reinterpret_cast<std::uint8_t*>(values.data());
  ULONG pos = 0;
  if (DosSetFilePtr(hf, 0, FILE_BEGIN, &pos) != NO_ERROR) return false;
  ULONG kept = 0;  // a byte of a value that a read cut in two
  for (ULONG done = 0; done < dat_bytes;) {
    ULONG got = 0;
    const ULONG want = std::min(kBlockBytes - kept, dat_bytes - done);
    if (DosRead(hf, bytes + kept, want, &got) != NO_ERROR) return false;
    if (got == 0) break;
    done += got;
    const ULONG have = kept + got;
    visit(values.data(), qv::DecodeU16Array(qv::Bytes(bytes, have), values.data(), values.size()));
    kept = have % 2;
    if (kept != 0) bytes[0] = bytes[have - 1];
  }
  return true;
}

bool IsWordValue(USHORT v) {
  return v != TV_END && v < TV_FLAGS && v != TV_EMPTY_WORD;
}

// The largest of the values that can be word numbers, counting every value
// as it stands. Written as masks over blocks of a fixed count so that the
// compiler makes it vector code: the text is read through at every open.
USHORT LargestWordValue(const USHORT* v, size_t n) {
  constexpr size_t kLanes = 64;
  const auto word_or_zero = [](USHORT w) {
    const auto mask = static_cast<USHORT>(-static_cast<int>((w < TV_FLAGS) & (w != TV_EMPTY_WORD)));
    return static_cast<USHORT>(w & mask);
  };
  USHORT largest = 0;
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    USHORT block = 0;
    for (size_t j = 0; j < kLanes; ++j) {
      const USHORT c = word_or_zero(v[i + j]);
      block = c > block ? c : block;
    }
    largest = std::max(largest, block);
  }
  for (; i < n; ++i) largest = std::max(largest, word_or_zero(v[i]));
  return largest;
}

// The largest word number the text uses; 0 when it uses none. The value
// after a special escape is a special code, not a word number: a first pass
// that counts every value as it stands gives an upper bound (exact unless a
// special code is larger than every word number), and only a bound above
// `entries` is looked at again value by value.
bool LargestWordNumber(HFILE hf, ULONG dat_bytes, USHORT entries, USHORT* largest) {
  USHORT bound = 0;
  if (!ForEachTextBlock(hf, dat_bytes, [&bound](const USHORT* v, size_t n) {
        bound = std::max(bound, LargestWordValue(v, n));
      })) {
    return false;
  }
  *largest = bound;
  if (bound <= entries) return true;
  USHORT exact = 0;
  bool special_code_next = false;
  if (!ForEachTextBlock(hf, dat_bytes, [&](const USHORT* v, size_t n) {
        for (size_t i = 0; i < n; ++i) {
          const bool special_code = special_code_next;
          special_code_next = !special_code && v[i] == TV_SPECIAL_ESCAPE;
          if (!special_code && IsWordValue(v[i])) exact = std::max(exact, v[i]);
        }
      })) {
    return false;
  }
  *largest = exact;
  return true;
}

// The concordance index against the text: every entry holds a word, and
// (`text` set) every word number the text uses names an entry. An empty,
// cut or zero-filled index, or another translation's with fewer words,
// fails here rather than showing every word as a placeholder or a wrong
// word. A set that is only searched shows no text: its text is not read
// through here (that read is most of what opening it for a search costs).
qv::Status CheckWordNumbers(const FILESET& wn, ULONG dat_bytes, bool text) {
  for (unsigned i = 0; i < wn.usNumConcIndex; ++i) {
    if (qv::CompactWordLetter(wn.pConcIndex[i].wWord, 1) == 0) {
      return Fault(qv::StatusCode::kBadValue,
                   Format("%s: entry %u holds no word", wn.szConcIndexFilename, i + 1));
    }
  }
  if (!text) return qv::Status::Ok();
  USHORT largest = 0;
  if (!LargestWordNumber(wn.hfBible, dat_bytes, wn.usNumConcIndex, &largest)) {
    return Fault(qv::StatusCode::kIoError, Format("%s: cannot be read", wn.szBibleFilename));
  }
  if (largest > wn.usNumConcIndex) {
    return Fault(qv::StatusCode::kOutOfRange,
                 Format("%s: %u entries, but %s uses word %u", wn.szConcIndexFilename,
                        wn.usNumConcIndex, wn.szBibleFilename, largest));
  }
  return qv::Status::Ok();
}

// `verse_index`: the verse index was loaded, and it and the text are
// checked too.
qv::Status MeasureAndCheck(const TRANSLATION& tr, FILESET& wn, bool verse_index) {
  ULONG dat_bytes = 0;
  ULONG conc_bytes = 0;
  if (!FileSize(wn.hfBible, &dat_bytes)) {
    return Fault(qv::StatusCode::kIoError, Format("%s: size unknown", wn.szBibleFilename));
  }
  if (!FileSize(wn.hfConcordance, &conc_bytes)) {
    return Fault(qv::StatusCode::kIoError, Format("%s: size unknown", wn.szConcordanceFilename));
  }
  wn.ulBibleBytes = dat_bytes;
  // The entry counts are kept in 16 bits; a longer index would wrap.
  ULONG inx_bytes = 0;
  ULONG conc_inx_bytes = 0;
  if (verse_index && FileSize(wn.hfBibleIndex, &inx_bytes) && inx_bytes / 4 > 0xFFFF) {
    return Fault(qv::StatusCode::kTooLarge,
                 Format("%s: %lu entries, more than verse numbers can name",
                        wn.szBibleIndexFilename, static_cast<unsigned long>(inx_bytes / 4)));
  }
  if (FileSize(wn.hfConcIndex, &conc_inx_bytes) && conc_inx_bytes / kConcordIndexBytes > 0xFFFF) {
    return Fault(qv::StatusCode::kTooLarge,
                 Format("%s: %lu entries, more than its count can hold", wn.szConcIndexFilename,
                        static_cast<unsigned long>(conc_inx_bytes / kConcordIndexBytes)));
  }
  if (auto s = CheckTranslation(tr); !s.ok()) return s;
  if (verse_index) {
    if (auto s = CheckBibleIndex(tr, wn, dat_bytes); !s.ok()) return s;
  }
  if (auto s = CheckConcIndex(wn, conc_bytes); !s.ok()) return s;
  return CheckWordNumbers(wn, dat_bytes, verse_index);
}

// Where a data file is opened: the directory's, or the current directory's.
std::string InDirectory(const std::string& dir, const char* name) {
  return dir.empty() ? std::string(name) : dir + "/" + name;
}

// Gives a block that the set no longer points to back, unless another
// holder has it too.
template <typename T>
void DropBlock(T** field, const qv::FileSetHolder& holder) {
  T* block = *field;
  if (block == nullptr) return;
  *field = nullptr;
  holder.ReleaseBlock(block);
}

// A set opened for one owner: nobody else holds its files or blocks.
class Sole final : public qv::FileSetHolder {
 public:
  void ReleaseSet(FILESET& fs) const override {
    for (HFILE* hf : {&fs.hfConcIndex, &fs.hfConcordance, &fs.hfBibleIndex, &fs.hfBible}) {
      if (*hf != 0) (void)DosClose(*hf);
      *hf = 0;
    }
    if (fs.pBibleIndex != nullptr) DosFreeMem(fs.pBibleIndex);
    if (fs.pConcIndex != nullptr) DosFreeMem(fs.pConcIndex);
    fs.pBibleIndex = nullptr;
    fs.pConcIndex = nullptr;
    fs.usNumBibleIndex = 0;
    fs.usNumConcIndex = 0;
    fs.ulBibleBytes = 0;
  }
  void ReleaseBlock(void* block) const override { DosFreeMem(block); }
};

}  // namespace

namespace qv {

const FileSetHolder& SoleHolder() {
  static const Sole sole;
  return sole;
}

Status CheckTranslationRecord(const TRANSLATION& tr) {
  return CheckTranslation(tr);
}

SHORT LoadFileSet(const TRANSLATION& tr, FILESET& fs, const std::string& dir, bool verse_index,
                  const FileSetHolder& holder, NoticeSink& notices) {
  // An open that stopped part way leaves CONC.INX open, which OpenFiles
  // takes for an open set; start such a set afresh.
  if (fs.hfConcIndex != 0 && (fs.hfConcordance == 0 || fs.hfBibleIndex == 0 || fs.hfBible == 0)) {
    holder.ReleaseSet(fs);
  }
  // The data files are opened by name in their directory. The names come
  // from the .CNF record's abbreviation; one that reaches elsewhere ("../x",
  // "/etc/x", "C:x") is refused rather than opened.
  for (const char* name : {fs.szConcIndexFilename, fs.szConcordanceFilename,
                           fs.szBibleIndexFilename, fs.szBibleFilename}) {
    if (!IsPlainFileName(name)) {
      Log(notices, Format("%s: not a file name in the current directory", name), __LINE__);
      return 1;
    }
  }
  if (OpenFiles(fs, dir, notices) != 0) return 1;
  if (LoadConcIndex(fs, holder, notices) != 0) return 1;
  if (verse_index && LoadBibleIndex(fs, holder, notices) != 0) return 1;
  const Status s = MeasureAndCheck(tr, fs, verse_index);
  if (!s.ok()) {
    Log(notices, s.message(), __LINE__);
    // Nothing may read through a damaged set; a later call starts afresh.
    holder.ReleaseSet(fs);
    return 1;
  }
  return 0;
}

SHORT OpenFiles(FILESET& fs, const std::string& dir, NoticeSink& notices) {
  if (fs.hfConcIndex != 0) return 0;
  struct {
    const char* name;
    HFILE* hf;
  } const files[] = {{fs.szConcIndexFilename, &fs.hfConcIndex},
                     {fs.szConcordanceFilename, &fs.hfConcordance},
                     {fs.szBibleIndexFilename, &fs.hfBibleIndex},
                     {fs.szBibleFilename, &fs.hfBible}};
  for (const auto& f : files) {
    const APIRET rc = OpenReadOnly(InDirectory(dir, f.name).c_str(), f.hf);
    if (rc != NO_ERROR) {
      LogWithTone(notices, Format("Error #%d opening %s", static_cast<int>(rc), f.name), __LINE__);
      return -1;
    }
  }
  return 0;
}

SHORT LoadBibleIndex(FILESET& fs, const FileSetHolder& holder, NoticeSink& notices) {
  if (fs.usNumBibleIndex != 0) return 0;
  const ULONG size = MeasureSize(fs.hfBibleIndex);
  // A buffer left by an earlier load that found no entries.
  DropBlock(&fs.pBibleIndex, holder);
  PVOID block = nullptr;
  const APIRET rc = DosAllocMem(&block, size + kSpareBytes, kMemFlags);
  if (rc != NO_ERROR) {
    LogWithTone(notices,
                Format("Error %ld allocating Wn[WINOFF(hwnd)].pBibleIndex", static_cast<long>(rc)),
                __LINE__);
    return -1;
  }
  fs.pBibleIndex = static_cast<ULONG*>(block);
  fs.usNumBibleIndex = static_cast<USHORT>(size / 4);
  // Read into the index itself and decoded in place.
  auto* raw = static_cast<std::uint8_t*>(block);
  ULONG got = 0;
  if (!ReadFromStartInto(fs.hfBibleIndex, size, raw, &got)) {
    std::memset(raw, 0, size);  // nothing of a failed read is kept
    Log(notices, "DosRead error", __LINE__);
    return 1;
  }
  const size_t values = DecodeU32Array(Bytes(raw, got), fs.pBibleIndex, size / 4);
  // A short read leaves zeros after the last whole value, as an unread index.
  std::memset(raw + 4 * values, 0, got - 4 * values);
  return 0;
}

SHORT GetChapterDiskInfo(const TRANSLATION& tr, const FILESET& fs, USHORT usChpNum,
                         CHAPTER* pChapter, NoticeSink& notices) {
  const int used = UsedChapters(tr);
  if (usChpNum >= used) {
    Log(notices, Format("Chapter index %u is not below %d", usChpNum, used), __LINE__);
    return 1;
  }
  const CHAPTER_TABLE& ch = tr.Ch[usChpNum];
  const bool last = usChpNum + 1 == used;
  const USHORT next_first = last ? 0 : tr.Ch[usChpNum + 1].usFirstVerse;
  if (fs.pBibleIndex == nullptr || ch.usFirstVerse >= fs.usNumBibleIndex ||
      next_first >= fs.usNumBibleIndex) {
    Log(notices,
        Format("Chapter index %u: verse %u has no entry in %s", usChpNum,
               std::max(ch.usFirstVerse, next_first), fs.szBibleIndexFilename),
        __LINE__);
    return 1;
  }
  const ULONG offset = fs.pBibleIndex[ch.usFirstVerse];
  // The last chapter runs to the end of the text.
  const ULONG end = last ? fs.ulBibleBytes : fs.pBibleIndex[next_first];
  if (offset > end || end > fs.ulBibleBytes) {
    Log(notices, Format("Chapter index %u lies outside %s", usChpNum, fs.szBibleFilename),
        __LINE__);
    return 1;
  }
  pChapter->usChapter = usChpNum;
  pChapter->usFirstVerse = ch.usFirstVerse;
  pChapter->bBook = ch.bBook;
  pChapter->bChap = ch.bChapter;
  pChapter->ulDiskOffset = offset;
  pChapter->ulBytesInChp = end - offset;
  return 0;
}

SHORT LoadChapter(const TRANSLATION& tr, const FILESET& fs, ChapterCache cache, USHORT usChpNum,
                  NoticeSink& notices) {
  if (fs.usNumBibleIndex == 0) {
    Log(notices,
        Format("Chapter index %u asked for before %s was loaded", usChpNum,
               fs.szBibleIndexFilename),
        __LINE__);
    return 1;
  }
  if (usChpNum >= UsedChapters(tr)) {
    Log(notices, Format("Chapter index %u is not below %d", usChpNum, tr.sNumChapters), __LINE__);
    return 1;
  }
  if (IsChapterLoaded(cache, 0, 0, usChpNum) != 0) return 0;
  const SHORT s = GetBlankChapter(cache);
  CHAPTER info{};
  if (GetChapterDiskInfo(tr, fs, usChpNum, &info, notices) != 0) return 1;

  CHAPTER& slot = cache[s];
  slot = info;
  slot.usFlag = CHAPTER_CLAIMED;
  DosGetDateTime(&slot.LastAccess);
  PVOID block = nullptr;
  if (DosAllocMem(&block, slot.ulBytesInChp + kSpareBytes, kMemFlags) != NO_ERROR) {
    Log(notices, "Error allocating chapter.", __LINE__);
    slot = CHAPTER{};
    return 1;
  }
  slot.pusContents = static_cast<USHORT*>(block);

  std::vector<std::uint8_t> bytes(slot.ulBytesInChp + 1);
  ULONG pos = 0;
  ULONG got = 0;
  if (DosSetFilePtr(fs.hfBible, static_cast<LONG>(slot.ulDiskOffset), FILE_BEGIN, &pos) !=
          NO_ERROR ||
      DosRead(fs.hfBible, bytes.data(), slot.ulBytesInChp, &got) != NO_ERROR) {
    Log(notices, "DosRead() error reading bible.", __LINE__);
    return 1;  // the slot stays claimed
  }
  // A short read leaves the rest of the buffer zero.
  const ULONG have = std::min(got, slot.ulBytesInChp);
  DecodeU16Array(Bytes(bytes.data(), have), slot.pusContents,
                 (slot.ulBytesInChp + kSpareBytes) / 2);
  slot.usFlag = CHAPTER_LOADED;
  return 0;
}

SHORT GetBlankChapter(ChapterCache cache) {
  for (SHORT s = 0; s < kCacheSlots; ++s) {
    if (cache[s].usFlag == CHAPTER_VACANT) return s;
  }
  // Full: the whole cache goes at once.
  FreeChapters(cache);
  return 0;
}

USHORT IsChapterLoaded(ChapterCache cache, UCHAR bBook, UCHAR bChapter, USHORT usChpNum) {
  // A vacant slot matches (0, 0) and index 0: callers rely on both.
  for (const CHAPTER& c : cache) {
    if ((c.bBook == bBook && c.bChap == bChapter) || c.usChapter == usChpNum) return c.usFlag;
  }
  return 0;
}

SHORT FindChapter(ChapterCache cache, UCHAR bBook, UCHAR bChapter) {
  for (SHORT s = 0; s < kCacheSlots; ++s) {
    const CHAPTER& c = cache[s];
    if (c.bBook == bBook && c.bChap == bChapter) return s;
  }
  return -1;
}

void FreeChapters(ChapterCache cache) {
  for (CHAPTER& c : cache) {
    if (c.pusContents != nullptr) DosFreeMem(c.pusContents);
  }
  std::memset(cache.data(), 0, cache.size_bytes());
}

}  // namespace qv

// ---- the reader's operations: the slot of the window (own rule) ------------------

SHORT fnLoadIndices(HWND hwnd) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0) return 1;
  return qv::LoadFileSet(qv::Slots().Tr[k], qv::Slots().Wn[k], std::string(), true, SlotHolder(k),
                         qv::ReaderNotices());
}

SHORT fnOpenFiles(HWND hwnd) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0) return -1;
  return qv::OpenFiles(qv::Slots().Wn[k], std::string(), qv::ReaderNotices());
}

SHORT fnLoadBibleIndex(HWND hwnd) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0) return 1;
  return qv::LoadBibleIndex(qv::Slots().Wn[k], SlotHolder(k), qv::ReaderNotices());
}

SHORT fnGetChapterDiskInfo(HWND hwnd, USHORT usChpNum, CHAPTER* pChapter) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0) return 1;
  return qv::GetChapterDiskInfo(qv::Slots().Tr[k], qv::Slots().Wn[k], usChpNum, pChapter,
                                qv::ReaderNotices());
}

SHORT fnLoadChapter(HWND hwnd, USHORT usChpNum) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0) return 1;
  return qv::LoadChapter(qv::Slots().Tr[k], qv::Slots().Wn[k], qv::Slots().Wn[k].aChapters,
                         usChpNum, qv::ReaderNotices());
}

SHORT fnGetBlankChapter(HWND hwnd) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0) return 0;
  return qv::GetBlankChapter(qv::Slots().Wn[k].aChapters);
}

USHORT fnIsChapterLoaded(HWND hwnd, UCHAR bBook, UCHAR bChapter, USHORT usChpNum) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0) return 0;
  return qv::IsChapterLoaded(qv::Slots().Wn[k].aChapters, bBook, bChapter, usChpNum);
}

SHORT fnFindChapter(HWND hwnd, UCHAR bBook, UCHAR bChapter) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0) return -1;
  return qv::FindChapter(qv::Slots().Wn[k].aChapters, bBook, bChapter);
}

void ShareFileSet(SHORT from_slot, SHORT to_slot) {
  if (from_slot < 0 || from_slot >= kNumSlots || to_slot < 0 || to_slot >= kNumSlots ||
      from_slot == to_slot) {
    return;
  }
  const TRANSWIN& from = qv::Slots().Wn[from_slot];
  TRANSWIN& to = qv::Slots().Wn[to_slot];
  to.hfConcIndex = from.hfConcIndex;
  to.hfConcordance = from.hfConcordance;
  to.hfBibleIndex = from.hfBibleIndex;
  to.hfBible = from.hfBible;
  to.pBibleIndex = from.pBibleIndex;
  to.pConcIndex = from.pConcIndex;
  to.usNumConcIndex = from.usNumConcIndex;
  to.usNumBibleIndex = from.usNumBibleIndex;
  to.ulBibleBytes = from.ulBibleBytes;
}
