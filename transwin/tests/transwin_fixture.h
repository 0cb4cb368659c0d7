// Translation window tests: the reader fixture plus a stand-in for the main
// window's client (the parent of the translation frames, which creates the
// saved windows one after the other as the main window does) and helpers
// that open, drive, paint and close translation windows headless.
#pragma once

#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/state.h"

namespace qv::testing {

// A translation of three books ("Alp", "Bet", "Gam"), each of three
// chapters of five short verses: verses 1..45, sNumVersesInBible 46. The
// first verse of book b, chapter c is ((b - 1) * 3 + c - 1) * 5 + 1. Verse
// 1 holds the empty word "_" alone (a one-character entry).
inline constexpr USHORT kNavVerses = 45;
ImageInput NavTranslation();
inline constexpr USHORT NavVerse(int book, int chapter, int verse) {
  return static_cast<USHORT>(((book - 1) * 3 + chapter - 1) * 5 + verse);
}

class TranswinTest : public ReaderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a window on the prefix as a saved window of the last run (no
  // selection dialog) in the lowest free slot; the frame takes `rcl` when
  // it is not empty. Runs everything that follows. Returns the slot or -1.
  SHORT Open(const std::string& prefix, const RECTL& rcl = RECTL{});
  // Dispatches queued messages and paints invalid windows until quiet.
  void Settle();
  // Shows verse v in slot k as a movement does, and settles.
  void Show(SHORT k, USHORT v);
  // A menu or forwarded tool bar command to slot k's client; settles.
  void Command(SHORT k, USHORT id);
  // Closes slot k as the main window's Close Translation does.
  void Close(SHORT k);
  // Repaints slot k's client in full and returns what it drew.
  std::vector<pm::DrawOp> Repaint(SHORT k);
  // Whether item id of slot k's menu bar is disabled.
  bool Disabled(SHORT k, USHORT id);
  // Search results for the next test steps (owned by Sr).
  void SetResults(const std::vector<USHORT>& verses);
  // The boxes shown with this caption.
  std::vector<pm::RecordedBox> BoxesCaptioned(const std::string& caption) const;

  HWND main_ = NULLHANDLE;
};

// The texts of the recorded text draws, in order.
std::vector<std::string> Texts(const std::vector<pm::DrawOp>& ops);

}  // namespace qv::testing
