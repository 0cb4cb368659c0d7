// Typed text in dialog controls: the input becomes an entry field's text as
// the user's edit does, is read back as a 16-bit number, and is searched for
// and inserted in a sorted list. Checks what callers rely on: the field keeps
// at most its limit, a number is accepted only when the whole text is one in
// range and then prints back as the same value, and a sorted list stays in
// byte order.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/pm.h"
#include "platform/core/pm_dlg.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_testing.h"

namespace {

constexpr USHORT kFieldId = 10;
constexpr USHORT kListId = 11;
constexpr SHORT kFieldLimit = 64;

struct Setup {
  HWND parent = NULLHANDLE;
  HWND field = NULLHANDLE;
  HWND list = NULLHANDLE;
};

Setup& Fixture() {
  static Setup setup = [] {
    Setup s;
    s.parent = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE, 0, 0, 100, 100, NULLHANDLE,
                               HWND_TOP, 1, nullptr, nullptr);
    s.field = WinCreateWindow(s.parent, WC_ENTRYFIELD, "", WS_VISIBLE, 0, 0, 80, 10, s.parent,
                              HWND_TOP, kFieldId, nullptr, nullptr);
    s.list = WinCreateWindow(s.parent, WC_LISTBOX, "", WS_VISIBLE, 0, 20, 80, 60, s.parent,
                             HWND_TOP, kListId, nullptr, nullptr);
    WinSendMsg(s.field, EM_SETTEXTLIMIT, MPFROMSHORT(kFieldLimit), 0);
    return s;
  }();
  return setup;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_dialog_items: %s\n", what);
  std::abort();
}

void CheckShort(const Setup& s, BOOL is_signed) {
  SHORT value = 0x5A5A;
  if (!WinQueryDlgItemShort(s.parent, kFieldId, &value, is_signed)) {
    if (value != 0x5A5A) Fail("a refused number changed the result");
    return;
  }
  char text[kFieldLimit + 1];
  WinQueryDlgItemText(s.parent, kFieldId, sizeof text, text);
  const long typed = std::strtol(text, nullptr, 10);
  const long read = is_signed ? value : static_cast<USHORT>(value);
  if (typed != read) Fail("the number read differs from the text");
}

void CheckSortedInsert(const Setup& s, const std::string& text) {
  const auto at = static_cast<SHORT>(WinSendMsg(s.list, LM_INSERTITEM,
                                                MPFROMSHORT(static_cast<USHORT>(LIT_SORTASCENDING)),
                                                MPFROMP(text.c_str())));
  if (at < 0) Fail("sorted insert refused");
  const auto count = static_cast<SHORT>(WinSendMsg(s.list, LM_QUERYITEMCOUNT, 0, 0));
  std::string previous;
  for (SHORT i = 0; i < count; ++i) {
    char item[kFieldLimit + 1];
    WinSendMsg(s.list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(i), sizeof item),
               MPFROMP(item));
    if (i > 0 && std::strcmp(previous.c_str(), item) > 0) Fail("list out of byte order");
    previous = item;
  }
  const auto found = static_cast<SHORT>(WinSendMsg(
      s.list, LM_SEARCHSTRING, MPFROM2SHORT(LSS_CASESENSITIVE, static_cast<USHORT>(LIT_FIRST)),
      MPFROMP(text.c_str())));
  if (found < 0) Fail("an inserted item is not found");
  if (count > 16) WinSendMsg(s.list, LM_DELETEALL, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const Setup& s = Fixture();
  // Typed text has no NUL in it; the field ends at the first one.
  std::string typed(reinterpret_cast<const char*>(data), size);
  typed = typed.substr(0, typed.find('\0'));
  pm::InputText(s.field, typed);
  char text[kFieldLimit + 2];
  const LONG kept = WinQueryWindowText(s.field, sizeof text, text);
  if (kept > kFieldLimit) Fail("the field kept more than its limit");
  if (typed.compare(0, static_cast<size_t>(kept), text) != 0)
    Fail("the field is not the text typed");
  CheckShort(s, TRUE);
  CheckShort(s, FALSE);
  CheckSortedInsert(s, text);
  return 0;
}
