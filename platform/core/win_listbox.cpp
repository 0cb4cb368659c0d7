// List boxes and combo boxes. A combo box is one window here: its list is
// the items of its state, its entry is its window text; LM_ messages sent to
// it work on its list.

#include <cstring>
#include <string>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"
#include "platform/core/win_controls.h"

namespace pm::internal {
namespace {

// Indexes are 16-bit signed, so a list holds at most this many items.
constexpr size_t kMaxItems = 0x7FFF;

// A null parameter reads as empty text, so callers can compare or store the result without a null
// check.
const char* TextParam(MPARAM mp) {
  const char* text = static_cast<const char*>(PVOIDFROMMP(mp));
  return text != nullptr ? text : "";
}

// The sign is tested before the cast; negative codes such as LIT_NONE therefore never count as an
// index.
bool ValidIndex(const ControlState& s, LONG index) {
  return index >= 0 && static_cast<size_t>(index) < s.items.size();
}

// Where LIT_SORTASCENDING / LIT_SORTDESCENDING put text: after every item
// that sorts with it or before it, compared byte by byte.
size_t SortedPlace(const ControlState& s, const char* text, bool ascending) {
  // The scan stops at the first item that must follow the text, so equal texts keep their
  // insertion order. Inserting "b" ascending into "a", "b", "b", "d" gives 3, the place of "d".
  // The result is right only if the list is already in that order.
  for (size_t i = 0; i < s.items.size(); ++i) {
    const int order = std::strcmp(s.items[i].text.c_str(), text);
    if (ascending ? order > 0 : order < 0) return i;
  }
  return s.items.size();
}

MRESULT OnInsertItem(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return ShortResult(LIT_ERROR);
  // Refusing the insert here keeps every index, and the count itself, within a positive SHORT.
  if (s->items.size() >= kMaxItems) return ShortResult(LIT_MEMERROR);
  const SHORT where = ShortParam(mp1);
  const char* text = TextParam(mp2);
  size_t at;
  if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING) {
    // The sort codes are handled first, because the next branch would otherwise take them for
    // positions.
    at = SortedPlace(*s, text, where == LIT_SORTASCENDING);
  } else if (where == LIT_END || static_cast<size_t>(where) >= s->items.size()) {
    // A negative position cast to size_t is huge, so it lands in this branch too. Only LIT_END may
    // append from there; codes below it are errors. A position past the end also appends: 10 in a
    // list of 3 items becomes 3.
    if (where < LIT_END) return ShortResult(LIT_ERROR);
    at = s->items.size();
  } else {
    at = static_cast<size_t>(where);
  }
  // Items from this place on move up by one, so indexes the program kept for them are out of date
  // afterwards.
  s->items.insert(s->items.begin() + static_cast<std::ptrdiff_t>(at),
                  ListItemState{text, 0, false});
  AnnounceControlChange(hwnd);
  return ShortResult(static_cast<LONG>(at));
}

// The reply is the number of items left. An invalid index removes nothing and gets the unchanged
// count, so the reply alone doesn't show whether an item went.
MRESULT OnDeleteItem(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return 0;
  const SHORT index = ShortParam(mp1);
  if (ValidIndex(*s, index)) {
    s->items.erase(s->items.begin() + index);
    // The top index is pulled back onto the last item before the change is announced. With 5 items
    // and top index 4, deleting one leaves 4 items and top index 3; an emptied list gets 0.
    const SHORT last = static_cast<SHORT>(s->items.empty() ? 0 : s->items.size() - 1);
    if (s->top_index > last) s->top_index = last;
    AnnounceControlChange(hwnd);
  }
  return ShortResult(static_cast<LONG>(s->items.size()));
}

MRESULT OnDeleteAll(HWND hwnd) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  s->items.clear();
  s->top_index = 0;
  AnnounceControlChange(hwnd);
  return TRUE;
}

// Program selections tell the owner as the user's do.
MRESULT OnSelectItem(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  bool changed = false;
  // An index outside the list fails. Selecting what is already selected succeeds, but leaves
  // changed false, so the owner isn't told again.
  if (!SetListSelection(hwnd, ShortParam(mp1), mp2 != 0, &changed)) return FALSE;
  if (changed) {
    AnnounceControlChange(hwnd);
    // The window is looked up after the announcement, and without it there is no notice.
    if (Window* w = FindWindow(hwnd)) NotifyOwner(hwnd, SelectNotice(*w));
  }
  return TRUE;
}

MRESULT OnQuerySelection(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return ShortResult(LIT_NONE);
  const SHORT after = ShortParam(mp1);
  // The search starts behind the given item, or at the first for a negative value, so a program
  // can walk a multiple selection by passing back each answer. With 1 and 4 selected, the answers
  // are 1, then 4, then LIT_NONE.
  for (size_t i = after < 0 ? 0 : static_cast<size_t>(after) + 1; i < s->items.size(); ++i) {
    if (s->items[i].selected) return ShortResult(static_cast<LONG>(i));
  }
  return ShortResult(LIT_NONE);
}

MRESULT OnSetItemText(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ControlState* s = ControlOf(hwnd);
  const SHORT index = ShortParam(mp1);
  if (s == nullptr || !ValidIndex(*s, index)) return FALSE;
  // Only the text changes: the item keeps its place, even in a list filled by sorted inserts, and
  // its handle and selection.
  s->items[index].text = TextParam(mp2);
  AnnounceControlChange(hwnd);
  return TRUE;
}

MRESULT OnQueryItemTextLength(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  const SHORT index = ShortParam(mp1);
  if (s == nullptr || !ValidIndex(*s, index)) return 0;
  return ShortResult(static_cast<LONG>(s->items[index].text.size()));
}

// mp1 = MPFROM2SHORT(index, cch): at most cch - 1 characters and a terminator.
MRESULT OnQueryItemText(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ControlState* s = ControlOf(hwnd);
  const SHORT index = ShortParam(mp1);
  const LONG cch = SHORT2FROMMP(mp1);
  PSZ out = static_cast<PSZ>(PVOIDFROMMP(mp2));
  // An invalid index still goes through CopyText, so the caller's buffer is treated as for an item
  // with empty text.
  if (s == nullptr || !ValidIndex(*s, index)) return static_cast<MRESULT>(CopyText("", cch, out));
  return static_cast<MRESULT>(CopyText(s->items[index].text, cch, out));
}

MRESULT OnSetItemHandle(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ControlState* s = ControlOf(hwnd);
  const SHORT index = ShortParam(mp1);
  if (s == nullptr || !ValidIndex(*s, index)) return FALSE;
  // The handle is the program's own value for the item; setting it announces no change, unlike
  // setting the text.
  s->items[index].handle = LONGFROMMP(mp2);
  return TRUE;
}

MRESULT OnQueryItemHandle(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  const SHORT index = ShortParam(mp1);
  if (s == nullptr || !ValidIndex(*s, index)) return 0;
  return MRFROMLONG(s->items[index].handle);
}

char Lower(char c) {
  // Only the letters A to Z are folded, whatever the locale; other bytes must match exactly.
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Matches(const std::string& item, const std::string& wanted, USHORT flags) {
  std::string a = item, b = wanted;
  if ((flags & LSS_CASESENSITIVE) == 0) {
    for (char& c : a) c = Lower(c);
    for (char& c : b) c = Lower(c);
  }
  // Substring wins when both flags are set. Empty wanted text matches every item as substring or
  // prefix, but only an empty item in a whole comparison.
  if ((flags & LSS_SUBSTRING) != 0) return a.find(b) != std::string::npos;
  if ((flags & LSS_PREFIX) != 0) return a.compare(0, b.size(), b) == 0;
  return a == b;
}

MRESULT OnSearchString(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr || s->items.empty()) return ShortResult(LIT_NONE);
  const USHORT flags = SHORT1FROMMP(mp1);
  const SHORT after = static_cast<SHORT>(SHORT2FROMMP(mp1));
  const std::string wanted = TextParam(mp2);
  const size_t n = s->items.size();
  // An invalid index, negative codes included, starts the search at the first item.
  const size_t start = ValidIndex(*s, after) ? static_cast<size_t>(after) + 1 : 0;
  for (size_t k = 0; k < n; ++k) {
    // The search wraps and tries the starting item last: with 5 items and after = 3 the order is
    // 4, 0, 1, 2, 3. After the last item, start equals n and the remainder brings it to 0.
    const size_t i = (start + k) % n;
    if (Matches(s->items[i].text, wanted, flags)) return ShortResult(static_cast<LONG>(i));
  }
  return ShortResult(LIT_NONE);
}

MRESULT OnSetTopIndex(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  const SHORT index = ShortParam(mp1);
  if (s == nullptr || !ValidIndex(*s, index)) return FALSE;
  if (s->top_index != index) {
    s->top_index = index;
    AnnounceControlChange(hwnd);
  }
  return TRUE;
}

MRESULT OnQueryTopIndex(HWND hwnd) {
  ControlState* s = ControlOf(hwnd);
  // An empty list stores top index 0, which is no valid item, so it is answered separately.
  if (s == nullptr || s->items.empty()) return ShortResult(LIT_NONE);
  return ShortResult(s->top_index);
}

MRESULT OnSetItemHeight(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  s->item_height = static_cast<LONG>(LONGFROMMP(mp1));
  AnnounceControlChange(hwnd);
  return TRUE;
}

MRESULT OnListChar(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  const USHORT vk = SHORT2FROMMP(mp2);
  if ((fs & KC_KEYUP) == 0 && (fs & KC_VIRTUALKEY) != 0 && (vk == VK_ENTER || vk == VK_NEWLINE)) {
    NotifyOwner(hwnd, LN_ENTER);
    // The owner may destroy the list while handling LN_ENTER, for instance by closing its dialog,
    // so hwnd is checked before the key goes on to the default handling.
    if (!WinIsWindow(0, hwnd)) return TRUE;
  }
  return ControlDefProc(hwnd, msg, mp1, mp2);
}

MRESULT OnShowList(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  const bool show = mp1 != 0;
  if (s->list_showing != show) {
    s->list_showing = show;
    AnnounceControlChange(hwnd);
  }
  return TRUE;
}

}  // namespace

// Both window procedures try this first. True means the message was handled and *result holds the
// reply; false leaves *result untouched.
bool HandleListMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* result) {
  switch (msg) {
    case LM_QUERYITEMCOUNT: {
      ControlState* s = ControlOf(hwnd);
      *result = ShortResult(s == nullptr ? 0 : static_cast<LONG>(s->items.size()));
      return true;
    }
    case LM_INSERTITEM:
      *result = OnInsertItem(hwnd, mp1, mp2);
      return true;
    case LM_DELETEITEM:
      *result = OnDeleteItem(hwnd, mp1);
      return true;
    case LM_DELETEALL:
      *result = OnDeleteAll(hwnd);
      return true;
    case LM_SELECTITEM:
      *result = OnSelectItem(hwnd, mp1, mp2);
      return true;
    case LM_QUERYSELECTION:
      *result = OnQuerySelection(hwnd, mp1);
      return true;
    case LM_SETITEMTEXT:
      *result = OnSetItemText(hwnd, mp1, mp2);
      return true;
    case LM_QUERYITEMTEXTLENGTH:
      *result = OnQueryItemTextLength(hwnd, mp1);
      return true;
    case LM_QUERYITEMTEXT:
      *result = OnQueryItemText(hwnd, mp1, mp2);
      return true;
    case LM_SETITEMHANDLE:
      *result = OnSetItemHandle(hwnd, mp1, mp2);
      return true;
    case LM_QUERYITEMHANDLE:
      *result = OnQueryItemHandle(hwnd, mp1);
      return true;
    case LM_SEARCHSTRING:
      *result = OnSearchString(hwnd, mp1, mp2);
      return true;
    case LM_SETTOPINDEX:
      *result = OnSetTopIndex(hwnd, mp1);
      return true;
    case LM_QUERYTOPINDEX:
      *result = OnQueryTopIndex(hwnd);
      return true;
    case LM_SETITEMHEIGHT:
      *result = OnSetItemHeight(hwnd, mp1);
      return true;
    default:
      return false;
  }
}

bool SetListSelection(HWND hwnd, SHORT index, bool select, bool* changed) {
  *changed = false;
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return false;
  ControlState& s = w->control;
  // LIT_NONE with select false clears the whole selection; with select true it fails the index
  // check below.
  const bool all = index == LIT_NONE && !select;
  if (!all && !ValidIndex(s, index)) return false;
  const bool multiple = IsClass(*w, WC_LISTBOX) && (w->style & LS_MULTIPLESEL) != 0;
  // Selecting in a single-selection list clears the other items, while deselecting touches only
  // the item named. Only a list box with LS_MULTIPLESEL keeps the others: with 0 selected,
  // selecting 2 leaves both there, but just 2 elsewhere. Announcing the change and notifying the
  // owner are left to the caller.
  for (size_t i = 0; i < s.items.size(); ++i) {
    bool want = s.items[i].selected;
    if (all) {
      want = false;
    } else if (static_cast<LONG>(i) == index) {
      want = select;
    } else if (select && !multiple) {
      want = false;
    }
    if (want != s.items[i].selected) {
      s.items[i].selected = want;
      *changed = true;
    }
  }
  if (select && IsClass(*w, WC_COMBOBOX)) {
    // The entry takes the item's text even when the selection didn't change, which restores it
    // after the user typed over it. The copy keeps the text independent of the list during the
    // call.
    const std::string text = s.items[index].text;
    WinSetWindowText(hwnd, text.c_str());
  }
  return true;
}

USHORT SelectNotice(const Window& w) {
  return IsClass(w, WC_COMBOBOX) ? CBN_LBSELECT : LN_SELECT;
}

MRESULT ListBoxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MRESULT result = 0;
  if (HandleListMessage(hwnd, msg, mp1, mp2, &result)) return result;
  switch (msg) {
    case WM_CHAR:
      return OnListChar(hwnd, msg, mp1, mp2);
    default:
      return ControlDefProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT ComboBoxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MRESULT result = 0;
  if (HandleListMessage(hwnd, msg, mp1, mp2, &result)) return result;
  // List messages come first, then the entry's; the cases below see only what neither handler
  // took.
  if (HandleEntryMessage(hwnd, msg, mp1, mp2, &result)) return result;
  switch (msg) {
    case WM_CREATE:
      // Only a CBS_SIMPLE box starts with its list showing; for others CBM_SHOWLIST opens it.
      if (Window* w = FindWindow(hwnd)) w->control.list_showing = (w->style & CBS_SIMPLE) != 0;
      return 0;
    case CBM_SHOWLIST:
      return OnShowList(hwnd, mp1);
    case CBM_ISLISTSHOWING:
      return ControlStateOf(hwnd).list_showing ? TRUE : FALSE;
    default:
      return ControlDefProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::internal
