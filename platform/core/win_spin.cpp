// Spin buttons: a number between limits, or an index into an array of
// texts. The window text shows the current value (the number, or the
// array's text) once a value has been set.

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"
#include "platform/core/win_controls.h"

namespace pm::internal {
namespace {

// The limits are kept as the caller gave them, possibly upper below lower, so whatever clamps or
// counts goes through Lowest and Highest.
LONG Lowest(const ControlState& s) {
  return std::min(s.first, s.last);
}
LONG Highest(const ControlState& s) {
  return std::max(s.first, s.last);
}

// A non-empty spin_array means the value is an index into it; an empty one means it is the number
// itself. The emptiness test also keeps size() - 1 from wrapping.
std::string Shown(const ControlState& s) {
  if (!s.spin_array.empty()) {
    const size_t i = static_cast<size_t>(std::clamp<LONG>(s.value, 0, s.spin_array.size() - 1));
    return s.spin_array[i];
  }
  return std::to_string(s.value);
}

// Puts a value (clamped to the limits) in place and shows it.
void SetValue(HWND hwnd, LONG value) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return;
  s->value = std::clamp(value, Lowest(*s), Highest(*s));
  // Taken as a separate string before the calls below, so it does not depend on the state they may
  // touch.
  const std::string text = Shown(*s);
  AnnounceControlChange(hwnd);
  WinSetWindowText(hwnd, text.c_str());
}

// mp1 = upper, mp2 = lower; the value moves inside them.
MRESULT OnSetLimits(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  // Dropping the texts turns an array button back into a numeric one. The old value is then
  // clamped: 50 under new limits 10 to 20 becomes 20.
  s->spin_array.clear();
  s->last = static_cast<LONG>(LONGFROMMP(mp1));
  s->first = static_cast<LONG>(LONGFROMMP(mp2));
  SetValue(hwnd, s->value);
  return TRUE;
}

MRESULT OnSetArray(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  const auto* texts = static_cast<const char* const*>(PVOIDFROMMP(mp1));
  // A null array counts as empty, which leaves a numeric button with limits 0 to 0 showing "0".
  const LONG count = texts == nullptr ? 0 : static_cast<LONG>(LONGFROMMP(mp2));
  s->spin_array.clear();
  // The texts are copied, so the caller may free its array afterwards; a null entry becomes an
  // empty text. Three texts give limits 0 to 2.
  for (LONG i = 0; i < count; ++i) s->spin_array.emplace_back(texts[i] != nullptr ? texts[i] : "");
  s->first = 0;
  s->last = std::max<LONG>(count - 1, 0);
  SetValue(hwnd, 0);
  return TRUE;
}

// Spinning past either limit goes round to the other, as the old platform's did.
MRESULT OnSpin(HWND hwnd, LONG steps) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  // Worked in 64 bits because the span of two LONG limits can exceed a LONG. With limits 1 to 10,
  // one step up from 10 gives (9 + 1) % 10 = 0, so 1. One step down from 1 gives -1 % 10 = -1,
  // raised to 9, so 10. The range is at least 1, so the remainder is defined.
  const std::int64_t low = Lowest(*s);
  const std::int64_t range = static_cast<std::int64_t>(Highest(*s)) - low + 1;
  std::int64_t offset = (static_cast<std::int64_t>(s->value) - low + steps) % range;
  if (offset < 0) offset += range;
  SetValue(hwnd, static_cast<LONG>(low + offset));
  return TRUE;
}

MRESULT OnQueryValue(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  auto* out = static_cast<LONG*>(PVOIDFROMMP(mp1));
  if (s == nullptr) return FALSE;
  if (out != nullptr) *out = s->value;
  return TRUE;
}

MRESULT OnQueryLimits(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  // Returns the limits as they were set, not sorted; either pointer may be null to skip that one.
  if (auto* upper = static_cast<LONG*>(PVOIDFROMMP(mp1))) *upper = s->last;
  if (auto* lower = static_cast<LONG*>(PVOIDFROMMP(mp2))) *lower = s->first;
  return TRUE;
}

MRESULT OnSetTextLimit(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  s->text_limit = SHORT1FROMMP(mp1);
  return TRUE;
}

}  // namespace

// A number: an optional sign and decimal digits, with spaces around.
bool SpinValueFromText(HWND hwnd, const std::string& text, LONG* value) {
  // Writes *value only on success and leaves the button unchanged.
  const ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return false;
  if (!s->spin_array.empty()) {
    // Texts must match exactly, spaces included; of two equal texts the first index is returned.
    for (size_t i = 0; i < s->spin_array.size(); ++i) {
      if (s->spin_array[i] != text) continue;
      *value = static_cast<LONG>(i);
      return true;
    }
    return false;
  }
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return false;
  // One past the last character that is not a space: " -12 " gives begin 1 and end 4.
  const size_t end = text.find_last_not_of(' ') + 1;
  std::int64_t number = 0;
  size_t i = begin;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  // A sign with no digits after it is not a number.
  if (i == end) return false;
  constexpr std::int64_t kTooBig = std::int64_t{1} << 40;  // far beyond any LONG limit
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    // Capping at each digit keeps a very long number from overflowing, while the loop still checks
    // the remaining characters.
    number = std::min(number * 10 + (text[i] - '0'), kTooBig);
  }
  if (negative) number = -number;
  // Out of limits is a failure here, not clamped as in SetValue.
  if (number < Lowest(*s) || number > Highest(*s)) return false;
  *value = static_cast<LONG>(number);
  return true;
}

MRESULT SpinButtonWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case SPBM_SETLIMITS:
      return OnSetLimits(hwnd, mp1, mp2);
    case SPBM_SETCURRENTVALUE:
      SetValue(hwnd, static_cast<LONG>(LONGFROMMP(mp1)));
      return TRUE;
    case SPBM_QUERYVALUE:
      return OnQueryValue(hwnd, mp1);
    case SPBM_SETARRAY:
      return OnSetArray(hwnd, mp1, mp2);
    case SPBM_SPINUP:
      return OnSpin(hwnd, static_cast<LONG>(LONGFROMMP(mp1)));
    case SPBM_SPINDOWN:
      // Spinning down is spinning up by a negative count; OnSpin handles both signs.
      return OnSpin(hwnd, -static_cast<LONG>(LONGFROMMP(mp1)));
    case SPBM_QUERYLIMITS:
      return OnQueryLimits(hwnd, mp1, mp2);
    case SPBM_SETTEXTLIMIT:
      return OnSetTextLimit(hwnd, mp1);
    default:
      return ControlDefProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::internal
