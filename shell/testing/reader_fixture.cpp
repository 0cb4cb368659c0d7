/*
 * Gives each window test a fresh program run and lets it see which messages its windows were sent
 * and what its menus and state file hold. ResetReaderWindows runs before and after each test: it
 * releases what the last ReaderState held, replaces that state and registers resources and classes
 * again. Recording slots share one static message list, which lives across tests and is emptied by
 * that reset.
 */
#include "shell/testing/reader_fixture.h"

#include <cstring>
#include <memory>

#include "config/config.h"
#include "folder/folder.h"
#include "resources/resources.h"
#include "search/search.h"
#include "shell/reader_state.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "textstore/testing/fixture.h"
#include "transwin/transwin.h"

namespace qv::testing {
namespace {

// This stands in for the client's own procedure, which is not called. A message is noted before
// its default handling, so whatever that handling sends on to a recording client is listed after
// it.
MRESULT RecordingClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  ReceivedMessages().push_back(ReceivedMsg{hwnd, msg, mp1, mp2});
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The search goes depth first and the first match wins: an item's own id is tested before its
// submenu, and that submenu before the next item.
std::optional<ULONG> FindAttribute(const std::vector<pm::MenuItemState>& items, USHORT id) {
  for (const pm::MenuItemState& item : items) {
    if (item.id == id) return item.attribute;
    if (auto found = FindAttribute(item.submenu, id)) return found;
  }
  return std::nullopt;
}

}  // namespace

std::vector<ReceivedMsg>& ReceivedMessages() {
  static std::vector<ReceivedMsg> received;
  return received;
}

std::vector<ReceivedMsg> ReceivedOf(ULONG msg) {
  std::vector<ReceivedMsg> out;
  for (const ReceivedMsg& m : ReceivedMessages()) {
    if (m.msg == msg) out.push_back(m);
  }
  return out;
}

HWND OpenRecordingSlot(int slot, const std::string& prefix) {
  const HWND client = OpenTestSlot(slot, prefix);
  if (client == NULLHANDLE) return NULLHANDLE;
  // The client is subclassed once the slot is open, so messages from its creation are not
  // recorded. The count below rises only for a slot that did open.
  WinSubclassWindow(client, RecordingClientProc);
  ++qv::Shell().sNumActiveWindows;
  return client;
}

std::optional<ULONG> MenuItemAttribute(HWND hwnd_menu, USHORT id) {
  return FindAttribute(pm::MenuItems(hwnd_menu), id);
}

bool MenuItemDisabled(HWND hwnd_menu, USHORT id) {
  const std::optional<ULONG> attribute = MenuItemAttribute(hwnd_menu, id);
  // A missing item fails the test without ending it, and the answer is then false, the same as for
  // an enabled item.
  EXPECT_TRUE(attribute.has_value()) << "menu item " << id;
  return attribute.has_value() && (*attribute & MIA_DISABLED) != 0;
}

void WriteStateFile(const SAVEAPP& state) {
  std::vector<std::uint8_t> bytes;
  EncodeSaveApp(state, &bytes);
  WriteFile(kStateFileName, bytes);
}

SAVEAPP ReadStateFile() {
  SAVEAPP state{};
  const std::vector<std::uint8_t> bytes = ReadFile(kStateFileName);
  EXPECT_TRUE(DecodeSaveApp(bytes, &state).ok()) << bytes.size() << " bytes";
  return state;
}

void ResetReaderWindows() {
  ReceivedMessages().clear();
  // The state of the run before (the fixture's, or the one main made) gives
  // way to a fresh one, once what it holds of the platform's is released:
  // its slots, the help instance, the folder block, the output file, a
  // folder file left open and the folder's preview buffer.
  static std::unique_ptr<ReaderState> state;
  // False when no state exists yet; Shell() and Folder() are then not touched before the new state
  // is made.
  const bool before = CurrentPart<ShellState>::Any();
  if (before) CloseSlots();
  pm::ClearFaults();
  pm::ResetWindowing();
  if (before) {
    ShellState& shell = Shell();
    if (shell.hwndHelpInstance != NULLHANDLE) WinDestroyHelpInstance(shell.hwndHelpInstance);
    if (shell.pFolder != nullptr) (void)DosFreeMem(shell.pFolder);
    shell.hwndHelpInstance = NULLHANDLE;
    shell.pFolder = nullptr;
    FolderState& folder = Folder();
    if (folder.hfExport != 0) DosClose(folder.hfExport);
    if (folder.hfFolder != 0) (void)DosClose(folder.hfFolder);
    if (folder.pchMLE != nullptr) (void)DosFreeMem(folder.pchMLE);
    folder.hfExport = folder.hfFolder = 0;
    folder.pchMLE = nullptr;
  }
  // The old state is destroyed before the new one is constructed; assigning the new one directly
  // would have both alive for a moment.
  state.reset();
  state = std::make_unique<ReaderState>();
  pm::ClearDialogActions();
  RegisterResources();
  RegisterReaderClasses();
}

void ReaderTest::SetUp() {
  ResetReaderWindows();
  // Installed after the reset, which puts the default services back.
  services_ = std::make_unique<pm::RecordingServices>();
  backend_ = std::make_unique<pm::RecordingBackend>();
}

void ReaderTest::TearDown() {
  // The recorders go in the reverse order of SetUp, and before the reset, so the closing of the
  // slots is not recorded.
  backend_.reset();
  services_.reset();
  ResetReaderWindows();
}

int ReaderTest::StartMain() {
  const int rc = StartProgram();
  pm::DispatchPending();
  return rc;
}

void ReaderTest::Tick(ULONG ms) {
  pm::AdvanceClock(ms);
  pm::DispatchPending();
}

void ReaderTest::WriteTiny() {
  WriteTranslation(TinyTranslation(), dir_.path());
}

void ReaderTest::WriteTinyAs(const std::string& abbreviation, const std::string& name) {
  ImageInput in = TinyTranslation();
  in.name = name;
  in.abbreviation = abbreviation;
  WriteTranslation(in, dir_.path());
}

}  // namespace qv::testing
