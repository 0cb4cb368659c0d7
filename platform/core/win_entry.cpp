// Entry fields and multi-line edits. Their text is the window text; the
// core keeps the limit, the read-only flag, the selection and the changed
// flag. A combo box's entry answers the same EM_ messages.

#include <algorithm>
#include <string>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"
#include "platform/core/win_controls.h"

namespace pm::internal {
namespace {

// An entry field keeps this many characters until told otherwise, as the
// old platform's did.
constexpr size_t kDefaultEntryLimit = 32;

// Replaces the window text with its first `limit` characters when longer.
void CutWindowText(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return;
  const size_t limit = TextLimitOf(*w);
  // A limit of 0 means unlimited, so the text is left alone; text exactly at the limit also stays,
  // without a call to WinSetWindowText.
  if (limit == 0 || w->text.size() <= limit) return;
  const std::string cut = w->text.substr(0, limit);
  WinSetWindowText(hwnd, cut.c_str());
}

// Refuses a negative limit with FALSE. Zero is accepted, and TextLimitOf gives it its meaning: the
// default of 32 for an entry field, no limit for a multi-line edit or combo box.
MRESULT OnSetTextLimit(HWND hwnd, LONG limit) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr || limit < 0) return FALSE;
  // The new limit must be stored before CutWindowText runs, because that reads it back through
  // TextLimitOf.
  s->text_limit = limit;
  AnnounceControlChange(hwnd);
  CutWindowText(hwnd);
  return TRUE;
}

// Asking clears the flag, so a second query answers FALSE unless something has set it again in
// between.
MRESULT OnQueryChanged(HWND hwnd) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  const bool changed = s->changed;
  s->changed = false;
  return changed ? TRUE : FALSE;
}

MRESULT OnSetSel(HWND hwnd, SHORT first, SHORT last) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  s->sel_first = first;
  s->sel_last = last;
  AnnounceControlChange(hwnd);
  return TRUE;
}

// Returns the previous state, not success, so FALSE can also mean that the field was writable
// before. Only a real change is announced.
MRESULT OnSetReadOnly(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  const bool old = s->read_only;
  s->read_only = mp1 != 0;
  if (old != s->read_only) AnnounceControlChange(hwnd);
  return old ? TRUE : FALSE;
}

// The caller passes its own class's read-only style bit, which lets entry fields and multi-line
// edits share this.
MRESULT OnCreate(HWND hwnd, ULONG read_only_style) {
  if (Window* w = FindWindow(hwnd)) w->control.read_only = (w->style & read_only_style) != 0;
  return 0;
}

// Appends text up to the limit; returns the characters taken.
MRESULT OnMleInsert(HWND hwnd, MPARAM mp1) {
  Window* w = FindWindow(hwnd);
  const char* text = static_cast<const char*>(PVOIDFROMMP(mp1));
  if (w == nullptr || text == nullptr) return 0;
  std::string added = text;
  const size_t limit = TextLimitOf(*w);
  // The inner min keeps the unsigned subtraction from wrapping when the text is already longer
  // than the limit. With limit 10 and 7 characters present, 5 added characters are cut to 3; at 10
  // or more, nothing is added.
  if (limit != 0) added.resize(std::min(added.size(), limit - std::min(limit, w->text.size())));
  const std::string whole = w->text + added;
  WinSetWindowText(hwnd, whole.c_str());
  return static_cast<MRESULT>(added.size());
}

// Deletes count characters from first; returns the characters deleted.
MRESULT OnMleDelete(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return 0;
  const size_t first = LONGFROMMP(mp1);
  // Past this check the subtraction below cannot wrap and erase gets a valid position.
  if (first >= w->text.size()) return 0;
  // A count reaching beyond the end is shortened: with 10 characters, first 7 and count 5, only 3
  // are deleted and 3 is returned.
  const size_t count = std::min<size_t>(LONGFROMMP(mp2), w->text.size() - first);
  std::string rest = w->text;
  rest.erase(first, count);
  WinSetWindowText(hwnd, rest.c_str());
  return static_cast<MRESULT>(count);
}

}  // namespace

// The limit in force, 0 meaning none. Classes other than these three have no limit, whatever their
// control state holds.
size_t TextLimitOf(const Window& w) {
  const size_t set = w.control.text_limit > 0 ? static_cast<size_t>(w.control.text_limit) : 0;
  if (IsClass(w, WC_ENTRYFIELD)) return set != 0 ? set : kDefaultEntryLimit;
  if (IsClass(w, WC_MLE) || IsClass(w, WC_COMBOBOX)) return set;
  return 0;
}

// Trims the caller's string in place and leaves the window's own text untouched, unlike
// CutWindowText.
void CutToTextLimit(HWND hwnd, std::string* text) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || text == nullptr) return;
  const size_t limit = TextLimitOf(*w);
  if (limit != 0 && text->size() > limit) text->resize(limit);
}

// The return value says whether the message was handled; the answer goes to *result, since 0 is
// itself a valid answer. For other messages *result is left unchanged.
bool HandleEntryMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* result) {
  switch (msg) {
    case EM_SETTEXTLIMIT:
      *result = OnSetTextLimit(hwnd, ShortParam(mp1));
      return true;
    case EM_QUERYCHANGED:
      *result = OnQueryChanged(hwnd);
      return true;
    case EM_SETSEL:
      *result = OnSetSel(hwnd, ShortParam(mp1), static_cast<SHORT>(SHORT2FROMMP(mp1)));
      return true;
    case EM_QUERYSEL: {
      const ControlState s = ControlStateOf(hwnd);
      *result = MRFROM2SHORT(static_cast<USHORT>(s.sel_first), static_cast<USHORT>(s.sel_last));
      return true;
    }
    case EM_SETREADONLY:
      *result = OnSetReadOnly(hwnd, mp1);
      return true;
    default:
      return false;
  }
}

MRESULT EntryFieldWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MRESULT result = 0;
  if (HandleEntryMessage(hwnd, msg, mp1, mp2, &result)) return result;
  switch (msg) {
    case WM_CREATE:
      return OnCreate(hwnd, ES_READONLY);
    default:
      return ControlDefProc(hwnd, msg, mp1, mp2);
  }
}

// The MLM_ messages reach the same handlers as the EM_ ones but pack their parameters differently:
// MLM_SETSEL carries the two ends in mp1 and mp2, where EM_SETSEL has both in mp1.
MRESULT MleWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      return OnCreate(hwnd, MLS_READONLY);
    case MLM_INSERT:
      return OnMleInsert(hwnd, mp1);
    case MLM_DELETE:
      return OnMleDelete(hwnd, mp1, mp2);
    case MLM_QUERYTEXTLENGTH:
      return static_cast<MRESULT>(WinQueryWindowTextLength(hwnd));
    case MLM_SETREADONLY:
      return OnSetReadOnly(hwnd, mp1);
    case MLM_SETTEXTLIMIT:
      return OnSetTextLimit(hwnd, static_cast<LONG>(LONGFROMMP(mp1)));
    case MLM_SETSEL:
      return OnSetSel(hwnd, static_cast<SHORT>(LONGFROMMP(mp1)),
                      static_cast<SHORT>(LONGFROMMP(mp2)));
    default:
      return ControlDefProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::internal
