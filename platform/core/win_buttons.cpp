// Buttons: push buttons, check boxes and radio buttons. A radio button's
// group is the radio buttons among its siblings, in z-order (template order
// in a dialog). The user's click is pm::InputButton; BM_CLICK does the same.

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

// The radio buttons of hwnd's group, in z-order.
std::vector<HWND> RadioGroupOf(HWND hwnd) {
  std::vector<HWND> group;
  Window* w = FindWindow(hwnd);
  Window* parent = w != nullptr ? FindWindow(w->parent) : nullptr;
  if (parent == nullptr) return group;
  for (HWND sibling : parent->children) {
    Window* s = FindWindow(sibling);
    if (s != nullptr && IsRadioButton(*s)) group.push_back(sibling);
  }
  return group;
}

MRESULT OnCreate(HWND hwnd) {
  if (Window* w = FindWindow(hwnd)) w->control.is_default = (w->style & BS_DEFAULT) != 0;
  return 0;
}

MRESULT OnSetCheck(HWND hwnd, MPARAM mp1) {
  ControlState* state = ControlOf(hwnd);
  if (state == nullptr) return 0;
  const USHORT old = state->check;
  state->check = SHORT1FROMMP(mp1);
  if (old != state->check) AnnounceControlChange(hwnd);
  return MRFROMSHORT(old);
}

MRESULT OnQueryCheckIndex(HWND hwnd) {
  const std::vector<HWND> group = RadioGroupOf(hwnd);
  for (size_t i = 0; i < group.size(); ++i) {
    if (Window* w = FindWindow(group[i]); w != nullptr && w->control.check != 0) {
      return ShortResult(static_cast<LONG>(i));
    }
  }
  return ShortResult(-1);
}

// One default push button among siblings: making one the default clears the others.
MRESULT OnSetDefault(HWND hwnd, MPARAM mp1) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return FALSE;
  const bool make_default = mp1 != 0;
  if (make_default) {
    if (Window* parent = FindWindow(w->parent)) {
      for (HWND sibling : parent->children) {
        Window* s = FindWindow(sibling);
        if (s == nullptr || sibling == hwnd || !s->control.is_default) continue;
        s->control.is_default = false;
        AnnounceControlChange(sibling);
      }
    }
  }
  w = FindWindow(hwnd);
  if (w != nullptr && w->control.is_default != make_default) {
    w->control.is_default = make_default;
    AnnounceControlChange(hwnd);
  }
  return TRUE;
}

MRESULT OnChar(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  if ((fs & KC_KEYUP) == 0 && (fs & KC_VIRTUALKEY) != 0 && SHORT2FROMMP(mp2) == VK_SPACE) {
    InputButton(hwnd);
    return TRUE;
  }
  return ControlDefProc(hwnd, msg, mp1, mp2);
}

}  // namespace

// The user's click on a check box or radio button: auto styles change
// their own state (an auto radio button clears the rest of its group).
void ClickCheckState(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return;
  const ULONG kind = w->style & BS_PRIMARYSTYLES;
  if (kind == BS_AUTOCHECKBOX) {
    WinSendMsg(hwnd, BM_SETCHECK, MPFROMSHORT(w->control.check == 0 ? 1 : 0), 0);
  } else if (kind == BS_AUTORADIOBUTTON) {
    for (HWND other : RadioGroupOf(hwnd)) {
      WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(other == hwnd ? 1 : 0), 0);
    }
  }
}

MRESULT ButtonWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      return OnCreate(hwnd);
    case BM_CLICK:
      InputButton(hwnd);
      return 0;
    case BM_QUERYCHECK:
      return MRFROMSHORT(ControlStateOf(hwnd).check);
    case BM_SETCHECK:
      return OnSetCheck(hwnd, mp1);
    case BM_QUERYCHECKINDEX:
      return OnQueryCheckIndex(hwnd);
    case BM_SETDEFAULT:
      return OnSetDefault(hwnd, mp1);
    case WM_CHAR:
      return OnChar(hwnd, msg, mp1, mp2);
    default:
      return ControlDefProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::internal
