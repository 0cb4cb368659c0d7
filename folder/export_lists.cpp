// The folder's entries and the last search's results, copied to the
// clipboard or written to the output file; the results added to the folder.
#include <cstring>
#include <string>
#include <vector>

#include "folder/export.h"
#include "folder/folder.h"
#include "folder/folder_internal.h"
#include "search/carry.h"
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

// Folder entries an export leaves out, told to the user once it has run:
// how many, of which translation, and why.
class LeftOut {
 public:
  void Note(const FOLDER& entry, const qv::folder::EntryPlace& place) {
    const std::string abbreviation(entry.szTransAbbrev,
                                   strnlen(entry.szTransAbbrev, sizeof entry.szTransAbbrev));
    std::string why;
    if (!place.installed) {
      why = "its translation is not installed (" + qv::folder::WhyNotInstalled(entry) + ")";
    } else if (place.slot < 0) {
      why = "no translation window is open";
    } else {
      why = "the translation " + Abbreviation(qv::Slots().Tr[place.slot]) + " lacks their verses";
    }
    ++total_;
    for (Group& g : groups_) {
      if (g.abbreviation == abbreviation && g.why == why) {
        ++g.count;
        return;
      }
    }
    groups_.push_back(Group{abbreviation, why, 1});
  }

  // One box for the whole export; nothing when every entry went.
  void Report(const char* done) const {
    if (total_ == 0) return;
    std::string text = std::to_string(total_) +
                       (total_ == 1 ? " folder entry was" : " folder entries were") + " not " +
                       done + ":";
    for (const Group& g : groups_) {
      text += "\n" + g.abbreviation + " (" + std::to_string(g.count) +
              (g.count == 1 ? " entry): " : " entries): ") + g.why + ".";
    }
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "Error", 0, MB_OK | MB_WARNING);
  }

 private:
  static std::string Abbreviation(const TRANSLATION& tr) {
    return std::string(tr.szAbbreviation, strnlen(tr.szAbbreviation, sizeof tr.szAbbreviation));
  }
  struct Group {
    std::string abbreviation;
    std::string why;
    int count;
  };
  std::vector<Group> groups_;
  int total_ = 0;
};

// An entry is exported from the translation it was collected from while a
// window shows it; otherwise it is carried over to the active translation by
// its reference. False (and noted as left out) when no window is open, the
// entry's translation is not installed, or the translation lacks one of the
// entry's verses.
bool SourceOf(const FOLDER& entry, EntrySource* source, LeftOut* left_out) {
  const qv::folder::EntryPlace place = qv::folder::PlaceEntry(entry);
  if (place.slot < 0 || place.first == 0 || place.last == 0) {
    left_out->Note(entry, place);
    return false;
  }
  *source = {qv::Slots().Wn[place.slot].hwndClient, place.first, place.last};
  return true;
}

SHORT NumEntries() {
  return qv::Shell().pFolder == nullptr ? 0 : qv::Folder().sNumFolderItems;
}

// Result i in the numbering of sWinOff's translation; 0 where it lacks it.
USHORT ResultVerse(USHORT i) {
  return qv::ResultVerseInSlot(i, qv::Folder().sWinOff);
}

USHORT NumResults() {
  return qv::Slots().Sr.paSearchList == nullptr ? 0 : qv::Slots().Sr.usVersesInSearchList;
}

}  // namespace

SHORT CopyFolderToClipboard(HWND, SHORT sSlot) {
  qv::Folder().sWinOff = sSlot;
  std::string gathered;
  LeftOut left_out;
  for (SHORT i = 0; i < NumEntries(); ++i) {
    const FOLDER& entry = qv::folder::Entries()[i];
    if (entry.usFirstVerse == kNoVerse || entry.usLastVerse == kNoVerse) return 1;
    EntrySource source;
    if (!SourceOf(entry, &source, &left_out)) continue;
    if (!qv::exporting::AppendRange(source.hwnd, source.first, source.last, &gathered)) return 1;
  }
  qv::exporting::HandToClipboard(gathered);
  left_out.Report("copied");
  return 0;
}

SHORT WriteFolderToFile(HWND, SHORT sSlot) {
  qv::Folder().sWinOff = sSlot;
  if (!qv::exporting::OutputFileOpen()) return 0;
  LeftOut left_out;
  for (SHORT i = 0; i < NumEntries(); ++i) {
    const FOLDER& entry = qv::folder::Entries()[i];
    if (entry.usFirstVerse == kNoVerse || entry.usLastVerse == kNoVerse) return 1;
    EntrySource source;
    if (!SourceOf(entry, &source, &left_out)) continue;
    const SHORT rc = qv::exporting::WriteRange(source.hwnd, source.first, source.last);
    if (rc != 0) return rc;
  }
  left_out.Report("written");
  return 0;
}

SHORT CopyResultsToClipboard(HWND hwnd, SHORT sSlot) {
  qv::Folder().sWinOff = sSlot;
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
  qv::Folder().sWinOff = sSlot;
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
  qv::Folder().sWinOff = sSlot;
  if (qv::Shell().pFolder == nullptr || sSlot < 0 || sSlot >= kNumSlots) return 0;
  FOLDER* entries = qv::folder::Entries();
  for (USHORT i = 0; i < NumResults() && qv::Folder().sNumFolderItems < kMaxFolderItems; ++i) {
    const USHORT v = ResultVerse(i);
    if (v == 0) continue;
    FOLDER& entry = entries[qv::Folder().sNumFolderItems];
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.szTransAbbrev, qv::Slots().Tr[sSlot].szAbbreviation,
                strnlen(qv::Slots().Tr[sSlot].szAbbreviation, sizeof entry.szTransAbbrev - 1));
    entry.usFirstVerse = v;
    entry.usLastVerse = v;
    entry.fFlag = FALSE;
    ++qv::Folder().sNumFolderItems;
  }
  return 0;
}
