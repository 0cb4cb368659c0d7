// The focus chain of every dialog template: Tab goes through the controls
// in the template's order and comes back round, Shift+Tab the other way; a
// group of radio buttons is one stop, statics are none. Checked with every
// control usable (so that each control's place counts) and as the template
// leaves them, where the reader's two search dialogs are pinned by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_testing.h"
#include "platform/core/pm_win.h"
#include "resources/resources.h"
#include "resources/search_ids.h"

namespace qv {
namespace {

constexpr ULONG kLastTemplateId = 0xFFFF;

std::vector<ULONG> TemplateIds() {
  std::vector<ULONG> ids;
  for (ULONG id = 1; id <= kLastTemplateId; ++id) {
    if (pm::FindDialogTemplate(id) != nullptr) ids.push_back(id);
  }
  return ids;
}

bool IsRadio(const pm::ControlTemplate& c) {
  const ULONG kind = c.style & BS_PRIMARYSTYLES;
  return c.cls == WC_BUTTON && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}

// The dialog's controls in z-order, which is the template's order.
std::vector<HWND> ControlsOf(HWND dlg) {
  std::vector<HWND> controls;
  for (HWND c = WinQueryWindow(dlg, QW_TOP); c != NULLHANDLE; c = WinQueryWindow(c, QW_NEXT)) {
    controls.push_back(c);
  }
  return controls;
}

// The stops Tab must visit: the template's controls that take the focus,
// in its order, the first radio button standing for its group.
std::vector<HWND> ExpectedStops(const pm::DialogTemplate& t, const std::vector<HWND>& controls,
                                bool all_usable) {
  std::vector<HWND> stops;
  bool group_seen = false;
  for (size_t i = 0; i < t.controls.size() && i < controls.size(); ++i) {
    const pm::ControlTemplate& c = t.controls[i];
    if (c.cls == WC_STATIC || c.cls == WC_SLIDER) continue;  // labels, progress bars
    if (!all_usable && ((c.style & WS_DISABLED) != 0 || (c.style & WS_VISIBLE) == 0)) continue;
    if (IsRadio(c)) {
      if (group_seen) continue;
      group_seen = true;
    }
    stops.push_back(controls[i]);
  }
  return stops;
}

std::vector<HWND> Walk(size_t presses, USHORT fs) {
  std::vector<HWND> visited;
  for (size_t i = 0; i < presses; ++i) {
    pm::InputKey(static_cast<USHORT>(KC_VIRTUALKEY | fs), 0, VK_TAB);
    pm::DispatchPending();
    visited.push_back(WinQueryFocus(HWND_DESKTOP));
  }
  return visited;
}

std::vector<USHORT> IdsOf(const std::vector<HWND>& windows) {
  std::vector<USHORT> ids;
  for (HWND w : windows) ids.push_back(static_cast<USHORT>(WinQueryWindowUShort(w, QWS_ID)));
  return ids;
}

class FocusChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pm::ResetWindowing();
    RegisterResources();
  }
  void TearDown() override { pm::ResetWindowing(); }

  // The template with the default procedure, focus on its first stop.
  static HWND Load(ULONG id, bool all_usable) {
    const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, 0, id, nullptr);
    if (dlg == NULLHANDLE || !all_usable) return dlg;
    for (HWND c : ControlsOf(dlg)) {
      WinEnableWindow(c, TRUE);
      WinShowWindow(c, TRUE);
    }
    return dlg;
  }

  // Tab round the dialog from the focus on its first stop, then Shift+Tab
  // back: each stop once, in the template's order, ending where it began.
  static void ExpectRound(ULONG id, bool all_usable) {
    SCOPED_TRACE("dialog " + std::to_string(id) + (all_usable ? ", all usable" : ""));
    const HWND dlg = Load(id, all_usable);
    ASSERT_NE(dlg, NULLHANDLE);
    const std::vector<HWND> stops =
        ExpectedStops(*pm::FindDialogTemplate(id), ControlsOf(dlg), all_usable);
    ASSERT_FALSE(stops.empty());
    WinSetFocus(HWND_DESKTOP, stops.front());
    std::vector<HWND> forward(stops.begin() + 1, stops.end());
    forward.push_back(stops.front());
    EXPECT_EQ(IdsOf(Walk(stops.size(), 0)), IdsOf(forward));
    std::vector<HWND> backward(stops.rbegin(), stops.rend());
    EXPECT_EQ(IdsOf(Walk(stops.size(), KC_SHIFT)), IdsOf(backward));
    WinDestroyWindow(dlg);
  }
};

TEST_F(FocusChainTest, EveryTemplateTabsInItsOwnOrder) {
  const std::vector<ULONG> ids = TemplateIds();
  for (ULONG known : {1500u, 1600u, 1900u, 2300u, 6000u, 7000u, 8000u}) {
    EXPECT_NE(std::find(ids.begin(), ids.end(), known), ids.end()) << "dialog " << known;
  }
  for (ULONG id : ids) {
    ExpectRound(id, true);
    ExpectRound(id, false);
  }
}

// The two dialogs where the order was reversed on screen, by name: Tab from
// the mode buttons reaches the fields, never Help first.
TEST_F(FocusChainTest, SearchDialogsTabFromTheTopDown) {
  struct Case {
    ULONG dialog;
    std::vector<USHORT> order;  // from the first stop, round to it again
  };
  const Case cases[] = {
      {IDD_JUMPTO, {IDC_JT_BOOK, DID_OK, DID_CANCEL, IDC_JT_HELP, IDC_JT_TYPEMODE}},
      {IDD_SEARCHCONC,
       {IDC_SC_WORDS, IDC_SC_FROM, IDC_SC_TO, IDC_SC_OLDTEST, IDC_SC_NEWTEST, DID_CANCEL,
        IDC_SC_AND}},
  };
  for (const Case& c : cases) {
    const HWND dlg = Load(c.dialog, false);
    ASSERT_NE(dlg, NULLHANDLE);
    ASSERT_EQ(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID),
              c.dialog == IDD_JUMPTO ? IDC_JT_TYPEMODE : IDC_SC_AND);
    EXPECT_EQ(IdsOf(Walk(c.order.size(), 0)), c.order) << "dialog " << c.dialog;
    WinDestroyWindow(dlg);
  }
  // With typing chosen, Tab from the mode buttons lands in the Reference field.
  const HWND jump = Load(IDD_JUMPTO, false);
  WinEnableWindow(WinWindowFromID(jump, IDC_JT_REFERENCE), TRUE);
  EXPECT_EQ(IdsOf(Walk(1, 0)), (std::vector<USHORT>{IDC_JT_REFERENCE}));
  WinDestroyWindow(jump);
}

}  // namespace
}  // namespace qv
