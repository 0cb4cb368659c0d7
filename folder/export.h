// Export of verses as plain text: the lines FillBuffer builds, and how they
// reach the clipboard and the output file. The public export calls are in
// folder/folder.h.
#pragma once

#include <string>

#include "platform/core/pm.h"

// One line per verse of usFirstVerse..usLastVerse (none when the first is
// greater): "%s %2d:%d " (book's short name, chapter, verse in chapter), the
// whole verse text, CR LF. Nothing is cut: the text grows as the range
// needs. The text and the references come from the translation of hwnd.
// 0 with the text in szClipString; -1 when the text cannot be built (no
// slot, a verse that cannot be read, no memory for szClipString).
SHORT FillBuffer(HWND hwnd);

namespace qv {

namespace exporting {

inline constexpr USHORT kNoVerse = 0xFFFF;

// Releases szClipString when it goes out of scope.
class ClipStringOwner {
 public:
  ClipStringOwner() = default;
  ~ClipStringOwner();
  ClipStringOwner(const ClipStringOwner&) = delete;
  ClipStringOwner& operator=(const ClipStringOwner&) = delete;
};

// Builds the range's text with FillBuffer and appends it to *text; false
// when FillBuffer fails.
bool AppendRange(HWND hwnd, USHORT first, USHORT last, std::string* text);

// Puts text on the clipboard as plain text, replacing what was there.
// Nothing happens when the text is empty (the clipboard keeps what it
// holds) or when the clipboard cannot be opened.
void HandToClipboard(const std::string& text);

// Builds the range's text and writes it to the output file with one write.
// 0 written (an empty text writes nothing); 1 the text cannot be built; -1
// the write failed or was cut short: the user has been told, and what the
// file held before the write is still there.
SHORT WriteRange(HWND hwnd, USHORT first, USHORT last);

// True while an output file is open for writing.
bool OutputFileOpen();

// The client of slot k while it shows a translation, else fallback.
HWND SlotClient(SHORT k, HWND fallback);

}  // namespace exporting
}  // namespace qv
