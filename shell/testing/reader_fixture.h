// Fixtures for the reader's window tests: a clean program state, the tiny
// translation in a scratch current directory, recorded boxes and tones, and
// a recording backend whose surfaces record every drawing call.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/testing/fixture.h"

namespace qv::testing {

// Resets the platform, every slot and every global of the reader's windows,
// then registers the resources and the reader's window classes.
void ResetReaderWindows();

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the tiny translation as "TNY" (and, with a second name, a copy of
  // it under another abbreviation and name) into the scratch directory.
  void WriteTiny();
  void WriteTinyAs(const std::string& abbreviation, const std::string& name);

  TempDir dir_;
  std::unique_ptr<pm::RecordingServices> services_;
  std::unique_ptr<pm::RecordingBackend> backend_;
};

}  // namespace qv::testing
