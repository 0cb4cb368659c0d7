// The reader's state as its owner: each subsystem's accessor reaches the
// part of the ReaderState that lives now, and the one before when it ends.
#include "shell/reader_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

// Where each part's accessor points, so two states can be told apart.
struct Reached {
  const void* slots;
  const void* transwin;
  const void* search_windows;
  const void* shell;
  const void* settings;
  const void* folder;
  const void* config;
};

Reached Now() {
  return {&Slots(), &Transwin(), &SearchWindows(), &Shell(), &Settings(), &Folder(), &Config()};
}

Reached PartsOf(ReaderState& state) {
  return {static_cast<SlotState*>(&state),          static_cast<TranswinState*>(&state),
          static_cast<SearchWindowsState*>(&state), static_cast<ShellState*>(&state),
          static_cast<SettingsState*>(&state),      static_cast<FolderState*>(&state),
          static_cast<ConfigState*>(&state)};
}

void ExpectReaches(const Reached& now, const Reached& want) {
  EXPECT_EQ(now.slots, want.slots);
  EXPECT_EQ(now.transwin, want.transwin);
  EXPECT_EQ(now.search_windows, want.search_windows);
  EXPECT_EQ(now.shell, want.shell);
  EXPECT_EQ(now.settings, want.settings);
  EXPECT_EQ(now.folder, want.folder);
  EXPECT_EQ(now.config, want.config);
}

TEST(ReaderStateTest, EachPartIsTheNewestStatesAndTheOneBeforeComesBack) {
  // Another test's state may be current; it is the one that comes back last.
  const SlotState* before = CurrentPart<SlotState>::Any() ? &Slots() : nullptr;
  const ConfigState* config_before = CurrentPart<ConfigState>::Any() ? &Config() : nullptr;
  auto outer = std::make_unique<ReaderState>();
  ExpectReaches(Now(), PartsOf(*outer));
  {
    auto inner = std::make_unique<ReaderState>();
    ExpectReaches(Now(), PartsOf(*inner));
    // A value set through an accessor is the newest state's alone.
    Slots().sActiveTransOffset = 2;
    Settings().SaveApp.usTrCurrVerse[0] = 7;
    EXPECT_EQ(inner->sActiveTransOffset, 2);
    EXPECT_EQ(outer->sActiveTransOffset, 0);
    const USHORT outer_verse = outer->SaveApp.usTrCurrVerse[0];  // a packed field, copied
    EXPECT_EQ(outer_verse, 0);
  }
  ExpectReaches(Now(), PartsOf(*outer));
  outer.reset();
  EXPECT_EQ(CurrentPart<SlotState>::Any() ? &Slots() : nullptr, before);
  EXPECT_EQ(CurrentPart<ConfigState>::Any() ? &Config() : nullptr, config_before);
}

}  // namespace
}  // namespace qv
