// A translation's five files from arbitrary bytes (fileset_input.h), opened
// and loaded as a translation window does, then every chapter converted as
// the window converts it, laid out from its first verses and placed on
// rows, and every verse turned into whole text and a snippet. The same files
// are also opened straight from their directory (qv::Translation), whole and
// for searching: the whole set must load exactly when the slot's does, and
// give every verse's text as the slot gives it, read a run at a time.
// Besides the sanitizers' findings, a memory block or file handle left after
// the slot or the translation is closed is reported as a leak.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/chapter_walk.h"
#include "fuzz/fileset_input.h"
#include "platform/core/pm_testing.h"
#include "shell/reader_state.h"
#include "textstore/encoder.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"
#include "textstore/translation.h"
#include "transwin/layout.h"
#include "transwin/transwin.h"

namespace {

constexpr char kAbbreviation[] = "TNY";
constexpr size_t kAbbreviationOffset = offsetof(TRANSLATION, szAbbreviation);

[[noreturn]] void Fail(const char* what, size_t count) {
  std::fprintf(stderr, "fuzz_fileset: %s (%zu left)\n", what, count);
  std::abort();
}

// The search's highlight words, so that snippets take their highlight path;
// with `phrase`, the same words as a phrase search's, so that the marks are
// found where the words stand together.
void SetHighlightWords(bool phrase) {
  const char* words[] = {"the", "l*", "jesus"};
  qv::Slots().Sr.usNumWordsToHighlight = 0;
  for (const char* w : words) {
    std::snprintf(qv::Slots().Sr.aszWordsToHighlight[qv::Slots().Sr.usNumWordsToHighlight++], 17,
                  "%s", w);
  }
  std::memcpy(qv::Slots().Sr.aszPhraseWords, qv::Slots().Sr.aszWordsToHighlight,
              sizeof qv::Slots().Sr.aszPhraseWords);
  qv::Slots().Sr.usNumPhraseWords = phrase ? USHORT{2} : USHORT{0};
}

// A few verses found by the search, so that the layout takes its hit path.
void SetResults() {
  constexpr USHORT kResults[] = {1, 2, 3, 5, 8};
  PVOID block = nullptr;
  if (DosAllocMem(&block, sizeof kResults + 10 * sizeof(USHORT),
                  PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR) {
    return;
  }
  qv::Slots().Sr.paSearchList = static_cast<USHORT*>(block);
  std::memcpy(qv::Slots().Sr.paSearchList, kResults, sizeof kResults);
  qv::Slots().Sr.usVersesInSearchList = sizeof kResults / sizeof kResults[0];
}

void FreeResults() {
  if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
  qv::Slots().Sr.paSearchList = nullptr;
  qv::Slots().Sr.usVersesInSearchList = 0;
}

// The window's layout of a chapter from its first and its second verse
// (which a one-verse chapter lacks), limited to a few rows so that each
// layout stays short, then its entries placed on rows.
void LayOutChapter(HWND client, const CHAPTER& cached) {
  TRANSWIN& wn = qv::Slots().Wn[0];
  wn.usNumDispRows = 2;  // 80 entries a layout
  for (const USHORT verse : {USHORT{1}, USHORT{2}}) {
    if (fnBuildDisplayArray(client, cached.bBook, cached.bChap, verse) != 0) continue;
    const qv::transwin::RowGeometry rows{RECTL{0, 0, 300, 120}, 10, 16};
    (void)qv::transwin::PlaceEntries(
        std::span<DISPLAYED_WORD>(wn.dwDisplay, wn.usWordsInArray), rows,
        [](const char* text, RECTL* rcl) {
          const LONG width = 6 * static_cast<LONG>(strnlen(text, sizeof DISPLAYED_WORD::szText));
          *rcl = RECTL{rcl->xLeft, rcl->yBottom, rcl->xLeft + width, rcl->yBottom + 16};
        });
  }
}

void ExerciseTranslation(HWND client) {
  const TRANSLATION& tr = qv::Slots().Tr[0];
  SetResults();
  std::string text;
  const int chapters = tr.sNumChapters < kMaxChapters ? tr.sNumChapters : kMaxChapters;
  for (int c = 0; c < chapters; ++c) {
    if (fnLoadChapter(client, static_cast<USHORT>(c)) != 0) continue;
    const CHAPTER* cached = qv::testing::LoadedChapter(qv::Slots().Wn[0], static_cast<USHORT>(c));
    if (cached == nullptr) continue;  // a claimed slot whose read failed
    text.clear();
    (void)qv::testing::WalkChapter(client, tr, *cached, &text);
    // The layout may empty the cache; the slot is copied first.
    const CHAPTER chapter = *cached;
    for (const bool phrase : {false, true}) {
      SetHighlightWords(phrase);
      LayOutChapter(client, chapter);
    }
  }
  FreeResults();
  for (USHORT v = 1; v < tr.sNumVersesInBible; ++v) {
    CHAPTER_TABLE where{};
    (void)fnCnvtVerseToBook(client, v, &where);
    (void)fnLocateChapter(client, v);
    std::string whole;
    (void)fnGetWholeVerseText(client, v, &whole);
    SetHighlightWords(v % 2 == 0);
    CHAR snippet[kSnippetChars];
    std::memset(snippet, 0x55, sizeof snippet);
    (void)fnGetVerseText(client, v, snippet);
    if (std::memchr(snippet, '\0', sizeof snippet) == nullptr) Fail("unterminated snippet", 0);
  }
}

// The slot's verse texts, for the directly opened translation to match.
std::vector<std::string> SlotTexts(HWND client) {
  std::vector<std::string> texts;
  for (USHORT v = 0; v <= qv::Slots().Tr[0].sNumVersesInBible; ++v) {
    std::string text;
    texts.push_back(fnGetWholeVerseText(client, v, &text) == 0 ? text : std::string("\x01"));
  }
  return texts;
}

// `whole_record`: the .CNF is one whole record, which a direct opening
// requires (the slot reads a longer file's first record).
void CompareDirectOpening(const std::string& dir, bool whole_record, bool slot_loaded,
                          const std::vector<std::string>& slot_texts) {
  qv::NoticeList notices;
  std::unique_ptr<qv::Translation> t;
  const bool loaded =
      qv::Translation::Open(dir, kAbbreviation, qv::Translation::Contents::kWhole, notices, &t)
          .ok();
  if (loaded != (whole_record && slot_loaded)) {
    Fail("the direct opening disagrees with the slot's", loaded);
  }
  if (loaded) {
    qv::WholeVerseReader reader(t->files());
    for (size_t v = 0; v < slot_texts.size(); ++v) {
      std::string text;
      const bool read = reader.Text(static_cast<USHORT>(v), &text, notices) == 0;
      if ((read ? text : std::string("\x01")) != slot_texts[v]) {
        Fail("a verse read a run at a time differs from the slot's", v);
      }
    }
  }
  t.reset();
  // A set for searching checks less: it loads whenever the whole set does.
  const bool searched =
      qv::Translation::Open(dir, kAbbreviation, qv::Translation::Contents::kSearch, notices, &t)
          .ok();
  if (loaded && !searched) Fail("a whole set loads but not for searching", 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // The windows' parts for the whole run; each input gets fresh slots below.
  static auto* reader = new qv::ReaderState();
  (void)reader;
  qv::fuzzing::FileSetInput files = qv::fuzzing::SplitFileSet(data, size);
  if (files[0]) {
    // A short record is padded with zeros: inputs need carry only the used
    // front of the record (counts and chapter table), so mutations land on
    // the bytes that matter.
    if (files[0]->size() < kTranslationBytes) files[0]->resize(kTranslationBytes, 0);
    // The file names come from the record's abbreviation; keep it fixed so
    // the files written below are the ones the slot opens.
    std::memset(files[0]->data() + kAbbreviationOffset, 0, sizeof TRANSLATION::szAbbreviation);
    std::memcpy(files[0]->data() + kAbbreviationOffset, kAbbreviation, sizeof kAbbreviation - 1);
  }

  std::optional<qv::testing::FreshSlotState> state(std::in_place);
  {
    qv::testing::TempDir dir;
    pm::RecordingServices services;
    const auto names = qv::TranslationFileNames(kAbbreviation);
    for (int i = 0; i < qv::fuzzing::kFileSetFiles; ++i) {
      if (files[i]) qv::testing::WriteFile(dir.File(names[i]), *files[i]);
    }
    const HWND client = qv::testing::OpenTestSlot(0, kAbbreviation);
    bool slot_loaded = false;
    std::vector<std::string> slot_texts;
    if (client != NULLHANDLE) {
      slot_loaded = fnLoadIndices(client) == 0;
      if (slot_loaded) {
        ExerciseTranslation(client);
        slot_texts = SlotTexts(client);
      }
      qv::testing::CloseTestSlot(0);
    }
    if (pm::LiveAllocations() != 0)
      Fail("memory blocks after the slot closed", pm::LiveAllocations());
    if (pm::OpenFileCount() != 0) Fail("files open after the slot closed", pm::OpenFileCount());
    // A record the slot could not read cannot be opened directly either.
    if (client != NULLHANDLE) {
      const bool whole_record = files[0] && files[0]->size() == kTranslationBytes;
      CompareDirectOpening(dir.path(), whole_record, slot_loaded, slot_texts);
    }
    if (pm::LiveAllocations() != 0)
      Fail("memory blocks after the translation closed", pm::LiveAllocations());
    if (pm::OpenFileCount() != 0)
      Fail("files open after the translation closed", pm::OpenFileCount());
  }
  state.reset();
  return 0;
}
