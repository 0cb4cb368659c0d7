// Moving the focus in a dialog from the keyboard: Tab and Shift+Tab go
// through the dialog's controls in template order (z-order, topmost first),
// the radio buttons of a group being one stop; the arrow keys move within a
// group of radio buttons. The old platform's dialog manager did this in
// WinDefDlgProc; a backend asks pm::KeyMovesDialogFocus which keys it must
// hand to the core rather than to its own widgets.

#include <cstddef>
#include <vector>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"
#include "platform/core/win_controls.h"

namespace pm::internal {
namespace {

constexpr USHORT kChordKeys = KC_CTRL | KC_ALT;

enum class FocusMove { kNone, kNextStop, kPrevStop, kNextInGroup, kPrevInGroup };

bool IsRadio(HWND hwnd) {
  const Window* w = FindWindow(hwnd);
  return w != nullptr && IsRadioButton(*w);
}

bool IsChecked(HWND hwnd) {
  const Window* w = FindWindow(hwnd);
  return w != nullptr && w->control.check != 0;
}

// One place Tab stops at: a control, or a group of radio buttons, which the
// focus enters at its checked button (else its first).
struct TabStop {
  HWND target = NULLHANDLE;
  size_t place = 0;  // the z-order index of its first control
  bool radio_group = false;
};

std::vector<TabStop> TabStopsOf(HWND dlg) {
  std::vector<TabStop> stops;
  const Window* w = FindWindow(dlg);
  if (w == nullptr) return stops;
  const std::vector<HWND> children = w->children;
  size_t group = SIZE_MAX;  // the radio group's stop, once seen
  for (size_t i = 0; i < children.size(); ++i) {
    const HWND child = children[i];
    if (!CanTakeFocus(child)) continue;
    if (!IsRadio(child)) {
      stops.push_back({child, i, false});
      continue;
    }
    if (group == SIZE_MAX) {
      group = stops.size();
      stops.push_back({child, i, true});
    } else if (IsChecked(child) && !IsChecked(stops[group].target)) {
      stops[group].target = child;
    }
  }
  return stops;
}

// The z-order index of the dialog's child that holds hwnd, SIZE_MAX when none.
size_t PlaceOf(HWND dlg, HWND hwnd) {
  const Window* w = FindWindow(dlg);
  if (w == nullptr) return SIZE_MAX;
  for (size_t i = 0; i < w->children.size(); ++i) {
    if (IsSelfOrDescendant(hwnd, w->children[i])) return i;
  }
  return SIZE_MAX;
}

// The stop after (or before) the one holding the focus, going round.
HWND NextStop(HWND dlg, HWND focus, bool backward) {
  const std::vector<TabStop> stops = TabStopsOf(dlg);
  if (stops.empty()) return NULLHANDLE;
  const size_t place = PlaceOf(dlg, focus);
  const bool in_group = IsRadio(focus);
  const size_t n = stops.size();
  for (size_t i = 0; i < n; ++i) {
    const bool holds = stops[i].radio_group ? in_group && WinQueryWindow(focus, QW_PARENT) == dlg
                                            : IsSelfOrDescendant(focus, stops[i].target);
    if (holds) return stops[backward ? (i + n - 1) % n : (i + 1) % n].target;
  }
  // The focus is on no stop (the dialog itself, a disabled control): the
  // first stop past its place in the direction of the move, going round.
  if (place == SIZE_MAX) return backward ? stops[n - 1].target : stops[0].target;
  if (backward) {
    for (size_t i = n; i-- > 0;) {
      if (stops[i].place < place) return stops[i].target;
    }
    return stops[n - 1].target;
  }
  for (const TabStop& stop : stops) {
    if (stop.place > place) return stop.target;
  }
  return stops[0].target;
}

// The radio button after (or before) hwnd in its group, going round; the
// buttons that cannot take the focus are passed over.
HWND NextInGroup(HWND radio, bool backward) {
  const Window* parent = FindWindow(WinQueryWindow(radio, QW_PARENT));
  if (parent == nullptr) return NULLHANDLE;
  std::vector<HWND> group;
  for (HWND sibling : parent->children) {
    if (IsRadio(sibling) && (sibling == radio || CanTakeFocus(sibling))) group.push_back(sibling);
  }
  for (size_t i = 0; i < group.size(); ++i) {
    if (group[i] != radio) continue;
    const size_t n = group.size();
    return group[backward ? (i + n - 1) % n : (i + 1) % n];
  }
  return NULLHANDLE;
}

// What a key pressed in hwnd does to the focus of its dialog.
FocusMove MoveOf(HWND hwnd, USHORT fs, USHORT vk) {
  if ((fs & KC_KEYUP) != 0 || (fs & KC_VIRTUALKEY) == 0 || (fs & kChordKeys) != 0) {
    return FocusMove::kNone;
  }
  if (DialogOf(hwnd) == NULLHANDLE) return FocusMove::kNone;
  if (vk == VK_TAB) return (fs & KC_SHIFT) != 0 ? FocusMove::kPrevStop : FocusMove::kNextStop;
  if (vk == VK_BACKTAB) return FocusMove::kPrevStop;
  if (!IsRadio(hwnd) || (fs & KC_SHIFT) != 0) return FocusMove::kNone;
  if (vk == VK_DOWN || vk == VK_RIGHT) return FocusMove::kNextInGroup;
  if (vk == VK_UP || vk == VK_LEFT) return FocusMove::kPrevInGroup;
  return FocusMove::kNone;
}

}  // namespace

// Statics and read-only sliders never take the focus; other controls do while enabled and shown.
bool CanTakeFocus(HWND hwnd) {
  const Window* w = FindWindow(hwnd);
  return w != nullptr && !IsClass(*w, WC_STATIC) && !IsClass(*w, WC_SLIDER) && w->enabled &&
         w->shown;
}

bool MoveDialogFocus(HWND dlg, USHORT fs, USHORT vk) {
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (!IsSelfOrDescendant(focus, dlg)) focus = dlg;
  const FocusMove move = MoveOf(focus, fs, vk);
  if (move == FocusMove::kNone) return false;
  const bool in_group = move == FocusMove::kNextInGroup || move == FocusMove::kPrevInGroup;
  const HWND target = in_group ? NextInGroup(focus, move == FocusMove::kPrevInGroup)
                               : NextStop(dlg, focus, move == FocusMove::kPrevStop);
  if (target == NULLHANDLE || target == focus) return true;
  WinSetFocus(HWND_DESKTOP, target);
  // The selection follows the arrows in a group of auto radio buttons.
  const Window* w = FindWindow(target);
  if (in_group && w != nullptr && (w->style & BS_PRIMARYSTYLES) == BS_AUTORADIOBUTTON &&
      w->control.check == 0) {
    InputButton(target);
  }
  return true;
}

}  // namespace pm::internal

namespace pm {

bool KeyMovesDialogFocus(HWND hwnd, USHORT fs, USHORT vk) {
  return internal::MoveOf(hwnd, fs, vk) != internal::FocusMove::kNone;
}

}  // namespace pm
