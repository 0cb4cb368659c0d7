// A translation's five files from arbitrary bytes (fileset_input.h), opened
// and loaded as a translation window does, then every chapter converted as
// the window converts it, laid out from its first verses and placed on
// rows, and every verse turned into whole text and a snippet. Besides the sanitizers' findings, a
// memory block or file handle left after the slot is closed is reported as a leak.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/chapter_walk.h"
#include "fuzz/fileset_input.h"
#include "platform/core/pm_testing.h"
#include "textstore/encoder.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"
#include "transwin/layout.h"
#include "transwin/transwin.h"

namespace {

constexpr char kAbbreviation[] = "TNY";
constexpr size_t kAbbreviationOffset = offsetof(TRANSLATION, szAbbreviation);

[[noreturn]] void Fail(const char* what, size_t count) {
  std::fprintf(stderr, "fuzz_fileset: %s (%zu left)\n", what, count);
  std::abort();
}

// The search's highlight words, so that snippets take their highlight path.
void SetHighlightWords() {
  const char* words[] = {"the", "l*", "jesus"};
  Sr.usNumWordsToHighlight = 0;
  for (const char* w : words) {
    std::snprintf(Sr.aszWordsToHighlight[Sr.usNumWordsToHighlight++], 17, "%s", w);
  }
}

// A few verses found by the search, so that the layout takes its hit path.
void SetResults() {
  constexpr USHORT kResults[] = {1, 2, 3, 5, 8};
  PVOID block = nullptr;
  if (DosAllocMem(&block, sizeof kResults + 10 * sizeof(USHORT),
                  PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR) {
    return;
  }
  Sr.paSearchList = static_cast<USHORT*>(block);
  std::memcpy(Sr.paSearchList, kResults, sizeof kResults);
  Sr.usVersesInSearchList = sizeof kResults / sizeof kResults[0];
}

void FreeResults() {
  if (Sr.paSearchList != nullptr) DosFreeMem(Sr.paSearchList);
  Sr.paSearchList = nullptr;
  Sr.usVersesInSearchList = 0;
}

// The window's layout of a chapter from its first and its second verse
// (which a one-verse chapter lacks), limited to a few rows so that each
// layout stays short, then its entries placed on rows.
void LayOutChapter(HWND client, const CHAPTER& cached) {
  TRANSWIN& wn = Wn[0];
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
  const TRANSLATION& tr = Tr[0];
  SetHighlightWords();
  SetResults();
  std::string text;
  const int chapters = tr.sNumChapters < kMaxChapters ? tr.sNumChapters : kMaxChapters;
  for (int c = 0; c < chapters; ++c) {
    if (fnLoadChapter(client, static_cast<USHORT>(c)) != 0) continue;
    const CHAPTER* cached = qv::testing::LoadedChapter(Wn[0], static_cast<USHORT>(c));
    if (cached == nullptr) continue;  // a claimed slot whose read failed
    text.clear();
    (void)qv::testing::WalkChapter(client, tr, *cached, &text);
    // The layout may empty the cache; the slot is copied first.
    const CHAPTER chapter = *cached;
    LayOutChapter(client, chapter);
  }
  FreeResults();
  for (USHORT v = 1; v < tr.sNumVersesInBible; ++v) {
    CHAPTER_TABLE where{};
    (void)fnCnvtVerseToBook(client, v, &where);
    (void)fnLocateChapter(client, v);
    std::string whole;
    (void)fnGetWholeVerseText(client, v, &whole);
    CHAR snippet[kSnippetChars];
    std::memset(snippet, 0x55, sizeof snippet);
    (void)fnGetVerseText(client, v, snippet);
    if (std::memchr(snippet, '\0', sizeof snippet) == nullptr) Fail("unterminated snippet", 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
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

  qv::testing::ResetReaderState();
  {
    qv::testing::TempDir dir;
    pm::RecordingServices services;
    const auto names = qv::TranslationFileNames(kAbbreviation);
    for (int i = 0; i < qv::fuzzing::kFileSetFiles; ++i) {
      if (files[i]) qv::testing::WriteFile(dir.File(names[i]), *files[i]);
    }
    const HWND client = qv::testing::OpenTestSlot(0, kAbbreviation);
    if (client != NULLHANDLE) {
      if (fnLoadIndices(client) == 0) ExerciseTranslation(client);
      qv::testing::CloseTestSlot(0);
    }
    if (pm::LiveAllocations() != 0)
      Fail("memory blocks after the slot closed", pm::LiveAllocations());
    if (pm::OpenFileCount() != 0) Fail("files open after the slot closed", pm::OpenFileCount());
  }
  qv::testing::ResetReaderState();
  return 0;
}
