// Translation configuration: choosing a translation from the .CNF files of
// the current directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/pm.h"
#include "textstore/encoder.h"
#include "textstore/records.h"
#include "textstore/state.h"

inline constexpr int kMaxSelect = 50;
inline constexpr int kMaxScannedFiles = 49;

struct SELECTTRANS {
  CHAR szName[80];
  CHAR szPrefix[5];
};
static_assert(sizeof(SELECTTRANS) == 85);

namespace qv {

// The configuration dialogs' part of the reader's state.
struct ConfigState {
  // The "Select a Translation" dialog and the .CNF files it lists.
  SELECTTRANS Select[kMaxSelect]{};
  SHORT sNumSelect = 0;
  // The record ReadTranslation reads into; a short file fills only its
  // front, over what the file before left.
  TRANSLATION Translation{};
  SHORT sSelected = -1;  // the list line chosen; -1 none
  // The chosen translation's prefix (up to 3 characters); empty = none.
  CHAR szSelectedPrefix[5]{};

  // The configuration editor while it runs.
  struct Edit {
    // The prefix as passed in (at most 3 characters) and the record being edited.
    CHAR szPrefix[10]{};
    TRANSLATION Translation{};
    // Why the record of this edit may not be written back; empty when it was
    // read whole and passed the checks.
    std::string record_fault;
  };
  Edit edit;

  // The file-open dialog while it runs.
  struct FilePick {
    static constexpr size_t kCriteriaChars = 39;
    static constexpr LONG kFileFieldChars = 98;
    // The caller's buffer (borrowed for the call) and how many characters a
    // result may have; the buffer holds one more for the terminator.
    CHAR* pszResultsPath = nullptr;
    SHORT sPathLength = 0;
    // The pattern listing the files; never a directory part.
    CHAR szSearchCriteria[kCriteriaChars + 1]{};
    // The listed directory without its leading '/' (empty for the root).
    std::string szCurrDir;
    // What the next listing changes into first: a name in the listed directory,
    // ".." or an absolute path; empty lists the listed directory again.
    std::string szRequestedDir;
    CHAR szCurrFile[kFileFieldChars + 2]{};
    // Where the dialog started, put back when it ends.
    std::string cbOriginalDirectory;
    ULONG ulOriginalDrive = 0;
    ULONG ulLogicalDriveMap = 0;
    // Set while a listing is built: the notices its own changes cause are ignored.
    BOOL fRefreshActive = FALSE;
  };
  FilePick filepick;
};

inline ConfigState& Config() {
  return CurrentPart<ConfigState>::Get();
}

}  // namespace qv

// Empties szSelectedPrefix, scans the .CNF files and runs the "Select a
// Translation" dialog; returns its result.
SHORT fnSelectTranslation(HWND hwnd);
MRESULT fnSelectDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
SHORT fnBuildSelectArray();
SHORT fnFillListBox(HWND hwndListbox);
SHORT ReadTranslation(PCSZ szFilename);
// The configuration editor for a prefix.
SHORT fnEditTranslation(HWND hwnd, PCSZ szPrfx);

// IsPlainPrefix, the rule for a prefix that names a translation, is the
// text store's (textstore/encoder.h), shared with the builder.
