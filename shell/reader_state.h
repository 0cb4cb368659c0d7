// The reader's state: one object that the program makes at start and each
// test makes fresh. Its bases are the subsystems' parts, so every record
// keeps its own name as a member (state.Wn, state.Sr, ...); while it lives,
// each part is the one its subsystem's accessor returns (Slots(), ...).
// A new setting is one member of the part it belongs to.
#pragma once

#include "config/config.h"
#include "folder/folder.h"
#include "search/search.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/state.h"
#include "transwin/transwin.h"

namespace qv {

struct ReaderState : SlotState,
                     TranswinState,
                     SearchWindowsState,
                     ShellState,
                     SettingsState,
                     FolderState,
                     ConfigState {
  ReaderState() = default;
  ReaderState(const ReaderState&) = delete;
  ReaderState& operator=(const ReaderState&) = delete;

 private:
  // Declared after the parts: current once they are made, and no longer
  // current before they end.
  PartScope<SlotState> slots_{this};
  PartScope<TranswinState> transwin_{this};
  PartScope<SearchWindowsState> search_windows_{this};
  PartScope<ShellState> shell_{this};
  PartScope<SettingsState> settings_{this};
  PartScope<FolderState> folder_{this};
  PartScope<ConfigState> config_{this};
};

}  // namespace qv
