// The text of exported verses and its two destinations: the clipboard and
// the output file.
#include <cstdio>
#include <cstring>
#include <string>

#include "folder/export.h"
#include "folder/folder.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace {

constexpr PCSZ kModule = "EXPORT";
constexpr PCSZ kLineEnd = "\r\n";
// "%s %2d:%d ": a short name of up to 6 characters, two numbers.
constexpr size_t kReferenceChars = 32;

void Log(PCSZ message, int line) {
  WriteDebug(message, kModule, static_cast<SHORT>(line));
}

// fnCnvtVerseToBook also moves the slot's current chapter; an export must
// leave the window's chapter (its Next and Previous Chapter) as it was.
class KeepCurrentChapter {
 public:
  explicit KeepCurrentChapter(SHORT k) : k_(k), chapter_(qv::Slots().Wn[k].usCurrVerseChapter) {}
  ~KeepCurrentChapter() { qv::Slots().Wn[k_].usCurrVerseChapter = chapter_; }
  KeepCurrentChapter(const KeepCurrentChapter&) = delete;
  KeepCurrentChapter& operator=(const KeepCurrentChapter&) = delete;

 private:
  SHORT k_;
  USHORT chapter_;
};

// Appends one verse's line; false when the verse cannot be located or read.
bool AppendLine(HWND hwnd, SHORT k, USHORT v, std::string* out) {
  std::string text;
  if (fnGetWholeVerseText(hwnd, v, &text) != 0) return false;
  CHAPTER_TABLE at{};
  if (fnCnvtVerseToBook(hwnd, v, &at) != 0 || at.bBook == 0 || at.bBook > kMaxBooks) return false;
  const BOOK_TABLE& book = qv::Slots().Tr[k].Bk[at.bBook - 1];
  CHAR reference[kReferenceChars];
  std::snprintf(reference, sizeof reference, "%.*s %2d:%d ",
                static_cast<int>(strnlen(book.szShortName, sizeof book.szShortName)),
                book.szShortName, at.bChapter, at.usFirstVerse);
  *out += reference;
  *out += text;
  *out += kLineEnd;
  return true;
}

void ReportWriteFailure(APIRET rc) {
  CHAR text[200];
  std::snprintf(text, sizeof text, "Error #%lu writing %s", static_cast<unsigned long>(rc),
                qv::Folder().szExportFilename);
  Log(text, __LINE__);
  std::snprintf(text, sizeof text,
                "The verses could not all be written to %s (error %lu). What the file held "
                "before is kept.",
                qv::Folder().szExportFilename, static_cast<unsigned long>(rc));
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, "Error", 0, MB_OK | MB_WARNING);
}

}  // namespace

SHORT FillBuffer(HWND hwnd) {
  qv::Folder().szClipString = nullptr;
  const SHORT k = ResolveLiveSlot(hwnd);
  if (k < 0) return -1;
  std::string text;
  {
    KeepCurrentChapter keep(k);
    for (ULONG v = qv::Folder().usFirstVerse; v <= qv::Folder().usLastVerse; ++v) {
      if (!AppendLine(hwnd, k, static_cast<USHORT>(v), &text)) return -1;
    }
  }
  PVOID block = nullptr;
  const APIRET rc =
      DosAllocMem(&block, static_cast<ULONG>(text.size() + 1), PAG_COMMIT | PAG_READ | PAG_WRITE);
  if (rc != NO_ERROR || block == nullptr) {
    pm::Beep(pm::kToneFailed);
    CHAR message[64];
    std::snprintf(message, sizeof message, "Error %ld allocating ClipString",
                  static_cast<long>(rc));
    Log(message, __LINE__);
    return -1;
  }
  std::memcpy(block, text.data(), text.size());  // the block is zero-filled: terminated
  qv::Folder().szClipString = static_cast<PSZ>(block);
  return 0;
}

SHORT OpenExportFile(HWND) {
  HFILE hf = 0;
  ULONG action = 0;
  APIRET rc = DosOpen(qv::Folder().szExportFilename, &hf, &action, 0, FILE_NORMAL,
                      OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW,
                      OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE, nullptr);
  if (rc == NO_ERROR) {
    // Exports are added after what an existing file holds.
    ULONG position = 0;
    rc = DosSetFilePtr(hf, 0, FILE_END, &position);
    if (rc != NO_ERROR) DosClose(hf);
  }
  if (rc != NO_ERROR) {
    pm::Beep(pm::kToneFailed);
    CHAR message[160];
    std::snprintf(message, sizeof message, "Error #%d opening %s", static_cast<int>(rc),
                  qv::Folder().szExportFilename);
    Log(message, __LINE__);
    // The beep alone goes unnoticed, and the name is forgotten below: the
    // box says which file was not opened and why.
    const std::string text =
        std::string("The output file ") + qv::Folder().szExportFilename +
        " could not be opened: " + pm::FileErrorText(qv::Folder().szExportFilename, rc) +
        ". No output file is open.";
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "Error", 0, MB_OK | MB_WARNING);
    // No output file is set: the menus offer to open one again.
    qv::Folder().hfExport = 0;
    std::memset(qv::Folder().szExportFilename, 0, sizeof qv::Folder().szExportFilename);
    return -1;
  }
  qv::Folder().hfExport = hf;
  return 0;
}

namespace qv::exporting {

ClipStringOwner::~ClipStringOwner() {
  if (qv::Folder().szClipString != nullptr) DosFreeMem(qv::Folder().szClipString);
  qv::Folder().szClipString = nullptr;
}

bool AppendRange(HWND hwnd, USHORT first, USHORT last, std::string* text) {
  qv::Folder().usFirstVerse = first;
  qv::Folder().usLastVerse = last;
  ClipStringOwner owner;
  if (FillBuffer(hwnd) != 0) return false;
  *text += qv::Folder().szClipString;
  return true;
}

void HandToClipboard(const std::string& text) {
  // What the user had on the clipboard is never replaced by nothing.
  if (text.empty()) return;
  const HAB hab = 0;
  if (!WinOpenClipbrd(hab)) return;
  PVOID block = nullptr;
  const APIRET rc = DosAllocSharedMem(&block, nullptr, static_cast<ULONG>(text.size() + 1),
                                      PAG_COMMIT | PAG_READ | PAG_WRITE | OBJ_GIVEABLE);
  if (rc == NO_ERROR && block != nullptr) {
    std::memcpy(block, text.c_str(), text.size() + 1);
    WinEmptyClipbrd(hab);
    // The clipboard owns the block once it has taken it.
    if (!WinSetClipbrdData(hab, reinterpret_cast<std::uintptr_t>(block), CF_TEXT, CFI_POINTER)) {
      DosFreeMem(block);
    }
  }
  WinCloseClipbrd(hab);
}

bool OutputFileOpen() {
  return qv::Folder().szExportFilename[0] != '\0' && qv::Folder().hfExport != 0;
}

SHORT WriteRange(HWND hwnd, USHORT first, USHORT last) {
  std::string text;
  if (!AppendRange(hwnd, first, last, &text)) return 1;
  if (text.empty()) return 0;
  ULONG written = 0;
  APIRET rc =
      DosWrite(qv::Folder().hfExport, text.data(), static_cast<ULONG>(text.size()), &written);
  if (rc == NO_ERROR && written < text.size()) rc = ERROR_DISK_FULL;  // cut short
  if (rc != NO_ERROR) {
    ReportWriteFailure(rc);
    return -1;
  }
  return 0;
}

HWND SlotClient(SHORT k, HWND fallback) {
  if (k < 0 || k >= kNumSlots || !qv::Slots().Wn[k].fActive ||
      qv::Slots().Wn[k].hwndClient == NULLHANDLE)
    return fallback;
  return qv::Slots().Wn[k].hwndClient;
}

}  // namespace qv::exporting
