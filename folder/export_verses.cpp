// The marked verses of a translation window, copied to the clipboard or
// written to the output file.
#include <algorithm>
#include <string>

#include "folder/export.h"
#include "folder/folder.h"

namespace {

using qv::exporting::kNoVerse;

// Verses each chunk of a written range ends after the previous chunk's end
// (the first chunk: after the range's first verse).
constexpr ULONG kChunkVerses = 40;

}  // namespace

SHORT CopyVersesToClipboard(HWND hwnd, SHORT sSlot, USHORT usFirst, USHORT usLast) {
  sWinOff = sSlot;
  if (usFirst == kNoVerse || usLast == kNoVerse) return 1;
  std::string text;
  if (!qv::exporting::AppendRange(hwnd, usFirst, usLast, &text)) return 1;
  qv::exporting::HandToClipboard(text);
  return 0;
}

// The range goes out in chunks, each with one write: the first verse and the
// 40 after it, then 40 verses after each chunk's end, the last chunk ending
// at usLast (100 verses: 41, 40 and 19). Every verse is written once, in
// order; a reversed range writes nothing.
SHORT WriteVersesToFile(HWND hwnd, SHORT sSlot, USHORT usFirst, USHORT usLast) {
  sWinOff = sSlot;
  if (!qv::exporting::OutputFileOpen()) return 0;
  if (usFirst == kNoVerse || usLast == kNoVerse) return 1;
  ULONG first = usFirst;
  ULONG last = std::min<ULONG>(first + kChunkVerses, usLast);
  while (true) {
    const SHORT rc =
        qv::exporting::WriteRange(hwnd, static_cast<USHORT>(first), static_cast<USHORT>(last));
    if (rc != 0) return rc;
    if (last >= usLast) return 0;
    first = last + 1;
    last = std::min<ULONG>(last + kChunkVerses, usLast);
  }
}
