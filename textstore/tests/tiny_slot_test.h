// The tiny translation written to a fresh directory and opened in slot 0 of
// a headless window, with recorded tones and boxes; reset before and after.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/pm_testing.h"
#include "textstore/testing/fixture.h"

namespace qv::testing {

class TinySlotTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<FreshSlotState> state_;
  void SetUp() override {
    state_.emplace();
    services_ = std::make_unique<pm::RecordingServices>();
    WriteTranslation(TinyTranslation(), dir_.path());
    client_ = OpenTestSlot(0, "TNY");
    ASSERT_NE(client_, NULLHANDLE);
  }
  void TearDown() override {
    services_.reset();
    state_.reset();
  }

  TempDir dir_;
  // Installed after the reset, which puts the default services back.
  std::unique_ptr<pm::RecordingServices> services_;
  HWND client_ = NULLHANDLE;
};

}  // namespace qv::testing
