// The Qt 6 backend of the platform layer: real frames, menus, tool bars,
// dialogs and controls that mirror the core's state, painting through a
// QPainter surface, message boxes and tones, and input fed back to the core
// (pm_input.h). The reader's code never sees Qt.
#pragma once

#include <memory>

namespace pm::qt {

class QtBackend;

// Owns the application object and the backend. While it lives, the core's
// windows appear on screen, WinGetMsg waits for real input and timers run on
// real time, and message boxes, tones, font and file choices go to Qt.
class QtPlatform {
 public:
  QtPlatform(int& argc, char** argv);
  ~QtPlatform();
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

 private:
  std::unique_ptr<QtBackend> backend_;
};

}  // namespace pm::qt
