// The folder's entries and the last search's results, copied to the
// clipboard or written to the output file; the results added to the folder.
#include <cstring>
#include <string>

#include "folder/export.h"
#include "folder/folder.h"
#include "folder/folder_internal.h"
#include "search/search.h"
#include "shell/shell.h"
#include "textstore/state.h"

namespace {

using qv::exporting::kNoVerse;

// One entry's range in the numbering of the translation whose window
// supplies its text.
struct EntrySource {
  HWND hwnd = NULLHANDLE;
  USHORT first = 0;
  USHORT last = 0;
};

// An entry is exported from the translation it was collected from while a
// window shows it; otherwise it is carried over to the active translation by
// its reference. False when no window is open or that translation lacks one
// of the entry's verses.
bool SourceOf(const FOLDER& entry, EntrySource* source) {
  const qv::folder::EntryPlace place = qv::folder::PlaceEntry(entry);
  if (place.slot < 0 || place.first == 0 || place.last == 0) return false;
  *source = {Wn[place.slot].hwndClient, place.first, place.last};
  return true;
}

SHORT NumEntries() {
  return pFolder == nullptr ? 0 : sNumFolderItems;
}

// Result i in the numbering of sWinOff's translation; 0 where it lacks it.
USHORT ResultVerse(USHORT i) {
  return qv::ResultVerseInSlot(i, sWinOff);
}

USHORT NumResults() {
  return Sr.paSearchList == nullptr ? 0 : Sr.usVersesInSearchList;
}

}  // namespace

SHORT CopyFolderToClipboard(HWND, SHORT sSlot) {
  sWinOff = sSlot;
  std::string gathered;
  for (SHORT i = 0; i < NumEntries(); ++i) {
    const FOLDER& entry = qv::folder::Entries()[i];
    if (entry.usFirstVerse == kNoVerse || entry.usLastVerse == kNoVerse) return 1;
    EntrySource source;
    if (!SourceOf(entry, &source)) continue;
    if (!qv::exporting::AppendRange(source.hwnd, source.first, source.last, &gathered)) return 1;
  }
  qv::exporting::HandToClipboard(gathered);
  return 0;
}

SHORT WriteFolderToFile(HWND, SHORT sSlot) {
  sWinOff = sSlot;
  if (!qv::exporting::OutputFileOpen()) return 0;
  for (SHORT i = 0; i < NumEntries(); ++i) {
    const FOLDER& entry = qv::folder::Entries()[i];
    if (entry.usFirstVerse == kNoVerse || entry.usLastVerse == kNoVerse) return 1;
    EntrySource source;
    if (!SourceOf(entry, &source)) continue;
    const SHORT rc = qv::exporting::WriteRange(source.hwnd, source.first, source.last);
    if (rc != 0) return rc;
  }
  return 0;
}

SHORT CopyResultsToClipboard(HWND hwnd, SHORT sSlot) {
  sWinOff = sSlot;
  const HWND text_window = qv::exporting::SlotClient(sSlot, hwnd);
  std::string gathered;
  for (USHORT i = 0; i < NumResults(); ++i) {
    const USHORT v = ResultVerse(i);
    if (v == 0) continue;
    if (!qv::exporting::AppendRange(text_window, v, v, &gathered)) return 1;
  }
  qv::exporting::HandToClipboard(gathered);
  return 0;
}

SHORT WriteResultsToFile(HWND hwnd, SHORT sSlot) {
  sWinOff = sSlot;
  if (!qv::exporting::OutputFileOpen()) return 0;
  const HWND text_window = qv::exporting::SlotClient(sSlot, hwnd);
  for (USHORT i = 0; i < NumResults(); ++i) {
    const USHORT v = ResultVerse(i);
    if (v == 0) continue;
    const SHORT rc = qv::exporting::WriteRange(text_window, v, v);
    if (rc != 0) return rc;
  }
  return 0;
}

// Each result becomes a one-verse entry of sSlot's translation, numbered as
// that translation numbers it, until the folder holds its 1000 entries.
SHORT AddResultsToFolder(HWND, SHORT sSlot) {
  sWinOff = sSlot;
  if (pFolder == nullptr || sSlot < 0 || sSlot >= kNumSlots) return 0;
  FOLDER* entries = qv::folder::Entries();
  for (USHORT i = 0; i < NumResults() && sNumFolderItems < kMaxFolderItems; ++i) {
    const USHORT v = ResultVerse(i);
    if (v == 0) continue;
    FOLDER& entry = entries[sNumFolderItems];
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.szTransAbbrev, Tr[sSlot].szAbbreviation,
                strnlen(Tr[sSlot].szAbbreviation, sizeof entry.szTransAbbrev - 1));
    entry.usFirstVerse = v;
    entry.usLastVerse = v;
    entry.fFlag = FALSE;
    ++sNumFolderItems;
  }
  return 0;
}
