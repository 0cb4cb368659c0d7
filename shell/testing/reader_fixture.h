// Fixtures for the reader's window tests: a clean program state, the tiny
// translation in a scratch current directory, recorded boxes and tones, and
// a recording backend whose surfaces record every drawing call.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "shell/program.h"
#include "shell/saveapp.h"
#include "textstore/testing/fixture.h"

namespace qv::testing {

// A new run of the program: the reader's state of the run before (if any)
// has its slots closed and gives way to a fresh ReaderState; the platform and
// the globals of the reader's windows are reset, then the resources and the
// reader's window classes registered.
void ResetReaderWindows();

// A message a recording client received.
struct ReceivedMsg {
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
};
// Every message the clients of recording slots received, in order; cleared
// by ResetReaderWindows.
std::vector<ReceivedMsg>& ReceivedMessages();
// The received messages of one kind.
std::vector<ReceivedMsg> ReceivedOf(ULONG msg);

// A slot bound to the translation in "<prefix>.CNF" like OpenTestSlot (a
// hidden frame on the desktop), whose client records what it receives.
// Counts in sNumActiveWindows as an open window does. 0 if the .CNF is missing.
HWND OpenRecordingSlot(int slot, const std::string& prefix);

// Attributes of menu item id in a menu (submenus searched); nullopt when the
// menu has no such item.
std::optional<ULONG> MenuItemAttribute(HWND hwnd_menu, USHORT id);
bool MenuItemDisabled(HWND hwnd_menu, USHORT id);

// Writes / reads the state file of the current directory through the codec.
void WriteStateFile(const SAVEAPP& state);
SAVEAPP ReadStateFile();

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the tiny translation as "TNY" (and, with a second name, a copy of
  // it under another abbreviation and name) into the scratch directory.
  void WriteTiny();
  void WriteTinyAs(const std::string& abbreviation, const std::string& name);

  // The program's start as main runs it (the state file read, the main
  // window shown, timer 1 started), then every posted message dispatched.
  // Returns StartProgram's result.
  int StartMain();
  // Moves the clock on by ms and dispatches what that queues.
  void Tick(ULONG ms);

  TempDir dir_;
  std::unique_ptr<pm::RecordingServices> services_;
  std::unique_ptr<pm::RecordingBackend> backend_;
};

}  // namespace qv::testing
