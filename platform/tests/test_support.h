// Fixtures shared by the platform tests: a clean windowing state per test, a
// window procedure that records what it receives, and a scratch directory
// that is the current directory for the length of a test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"

namespace pm_test {

struct Event {
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
  bool operator==(const Event&) const = default;
};

inline std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

// Every message of one kind, in arrival order.
inline std::vector<Event> EventsOf(ULONG msg) {
  std::vector<Event> out;
  for (const Event& e : Events()) {
    if (e.msg == msg) out.push_back(e);
  }
  return out;
}

// Records and leaves the rest to the default procedure.
inline MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Events().push_back(Event{hwnd, msg, mp1, mp2});
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

inline constexpr PCSZ kRecorderClass = "TEST_RECORDER";

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pm::ResetWindowing();
    Events().clear();
    ASSERT_TRUE(WinRegisterClass(0, kRecorderClass, RecordingProc, 0, 0));
  }
  void TearDown() override { pm::ResetWindowing(); }

  static HWND MakeWindow(HWND parent = HWND_DESKTOP, ULONG id = 0, ULONG style = WS_VISIBLE,
                         HWND behind = HWND_BOTTOM) {
    return WinCreateWindow(parent, kRecorderClass, "", style, 0, 0, 0, 0, NULLHANDLE, behind, id,
                           nullptr, nullptr);
  }
};

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pm::ResetWindowing();
    old_cwd_ = std::filesystem::current_path();
    char pattern[] = "/tmp/pmtest.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    pm::ResetWindowing();
    std::filesystem::current_path(old_cwd_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  static void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

  std::filesystem::path old_cwd_;
  std::filesystem::path dir_;
};

}  // namespace pm_test
