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
  qv::Folder().sWinOff = sSlot;
  if (usFirst == kNoVerse || usLast == kNoVerse) return 1;
  const qv::MarkedSpan span = qv::VersesBetween(usFirst, usLast);
  std::string text;
  if (!qv::exporting::AppendRange(hwnd, span.first, span.last, &text)) return 1;
  qv::exporting::HandToClipboard(text);
  return 0;
}

// The range goes out in chunks, each with one write: the first verse and the
// 40 after it, then 40 verses after each chunk's end, the last chunk ending
// at the range's last verse (100 verses: 41, 40 and 19). Every verse is
// written once, in order, whichever way the range was marked.
SHORT WriteVersesToFile(HWND hwnd, SHORT sSlot, USHORT usFirst, USHORT usLast) {
  qv::Folder().sWinOff = sSlot;
  if (!qv::exporting::OutputFileOpen()) return 0;
  if (usFirst == kNoVerse || usLast == kNoVerse) return 1;
  const qv::MarkedSpan span = qv::VersesBetween(usFirst, usLast);
  ULONG first = span.first;
  ULONG last = std::min<ULONG>(first + kChunkVerses, span.last);
  while (true) {
    const SHORT rc =
        qv::exporting::WriteRange(hwnd, static_cast<USHORT>(first), static_cast<USHORT>(last));
    if (rc != 0) return rc;
    if (last >= span.last) return 0;
    first = last + 1;
    last = std::min<ULONG>(last + kChunkVerses, span.last);
  }
}
