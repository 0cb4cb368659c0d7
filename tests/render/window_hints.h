// What a top-level window tells the X window manager about itself, and what
// the window manager lets the user do with it: the X properties read back,
// for tests on an X server (Qt's xcb platform). Elsewhere nothing is read.
#pragma once

#include <QSize>
#include <string>
#include <vector>

class QWidget;

namespace qv::testing {

struct WindowHints {
  bool read = false;                 // false off X (or without xcb at build time)
  std::vector<std::string> types;    // _NET_WM_WINDOW_TYPE, in the window's order
  std::vector<std::string> states;   // _NET_WM_STATE
  std::vector<std::string> actions;  // _NET_WM_ALLOWED_ACTIONS, set by the window manager
  // _MOTIF_WM_HINTS: which parts the window asks for (flags say which of
  // the two words it gives; a word not given means everything).
  bool motif_functions_given = false, motif_decorations_given = false;
  unsigned motif_functions = 0, motif_decorations = 0;
  // WM_NORMAL_HINTS, in device pixels; empty when not given.
  QSize min_size, max_size;
};

// Motif bits: functions and decorations the window may ask for.
inline constexpr unsigned kMotifFunctionAll = 1u << 0;
inline constexpr unsigned kMotifFunctionResize = 1u << 1;
inline constexpr unsigned kMotifFunctionMinimize = 1u << 3;
inline constexpr unsigned kMotifFunctionMaximize = 1u << 4;
inline constexpr unsigned kMotifFunctionClose = 1u << 5;
inline constexpr unsigned kMotifDecorationAll = 1u << 0;
inline constexpr unsigned kMotifDecorationTitle = 1u << 3;
inline constexpr unsigned kMotifDecorationMinimize = 1u << 5;
inline constexpr unsigned kMotifDecorationMaximize = 1u << 6;

// The hints of a shown top-level widget's X window.
WindowHints HintsOf(const QWidget* window);

bool Has(const std::vector<std::string>& names, const std::string& name);

}  // namespace qv::testing
