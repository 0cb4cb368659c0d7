// The help manager stand-in. An instance exists only when the user services
// can open the named help library; it is a hidden window of its own class
// that keeps what the program told it (help table, active window, title) and
// hands display requests to the user services, resolved to a page when the
// library is registered (help_library.cpp). F1 comes here from pm::InputKey.

#include <map>
#include <string>

#include "platform/core/pm_help.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_services.h"
#include "platform/core/pm_win.h"

namespace pm::internal {
namespace {

struct HelpInstance {
  std::string library;
  std::string title;
  ULONG help_table = 0;
  HWND active = NULLHANDLE;  // HM_SET_ACTIVE_WINDOW's window
};

struct Help {
  std::map<HWND, HelpInstance> instances;
  std::map<HWND, HWND> associations;  // application window -> instance
};

Help& State() {
  static auto* help = new Help();  // lives for the whole process
  return *help;
}

HelpInstance* InstanceOf(HWND hwnd) {
  auto it = State().instances.find(hwnd);
  return (it == State().instances.end() || !WindowExists(hwnd)) ? nullptr : &it->second;
}

std::string TextOf(PCSZ text) {
  return text != nullptr ? text : "";
}

void Forget(HWND instance) {
  State().instances.erase(instance);
  std::erase_if(State().associations,
                [instance](const auto& entry) { return entry.second == instance; });
}

MRESULT OnLoadHelpTable(HWND hwnd, ULONG table) {
  HelpInstance* instance = InstanceOf(hwnd);
  if (instance == nullptr) return MRFROMLONG(HMERR_NO_HELP_INSTANCE);
  instance->help_table = table;
  return 0;
}

MRESULT OnSetActiveWindow(HWND hwnd, HWND active) {
  HelpInstance* instance = InstanceOf(hwnd);
  if (instance == nullptr) return MRFROMLONG(HMERR_NO_HELP_INSTANCE);
  instance->active = active;
  return 0;
}

MRESULT OnSetTitle(HWND hwnd, PCSZ title) {
  HelpInstance* instance = InstanceOf(hwnd);
  if (instance == nullptr) return MRFROMLONG(HMERR_NO_HELP_INSTANCE);
  instance->title = TextOf(title);
  return 0;
}

HWND ActiveOf(const HelpInstance& instance) {
  return WindowExists(instance.active) ? instance.active : WinQueryActiveWindow(HWND_DESKTOP);
}

USHORT TableIdOf(const HelpInstance& instance) {
  return static_cast<USHORT>(instance.help_table & 0xFFFFu);
}

// The panel a request asks for in a registered library; 0 when it has none.
USHORT PanelFor(const HelpInstance& instance, const HelpLibrary& library, ULONG request,
                ULONG panel, HWND active) {
  switch (request) {
    case HM_DISPLAY_HELP:
      return panel == 0 ? library.using_help_panel : static_cast<USHORT>(panel);
    case HM_EXT_HELP:
      return ExtendedHelpPanel(TableIdOf(instance), active);
    case HM_KEYS_HELP:
      return library.keys_panel;
    default:
      return library.index_panel;
  }
}

// The request is for the window set active last, else the active frame. A
// registered library resolves it to one of its pages; another library is
// the user services' own business, so the request goes to them as made.
MRESULT OnShowHelp(HWND hwnd, ULONG request, ULONG panel) {
  HelpInstance* instance = InstanceOf(hwnd);
  if (instance == nullptr) return MRFROMLONG(HMERR_NO_HELP_INSTANCE);
  const HWND active = ActiveOf(*instance);
  const HelpLibrary* library = FindHelpLibrary(instance->library);
  if (library == nullptr) {
    return MRFROMLONG(CurrentUserServices().ShowHelp(request, panel, active));
  }
  const USHORT page = PanelFor(*instance, *library, request, panel, active);
  if (page == 0) return MRFROMLONG(HMERR_HELPITEM_NOT_FOUND);
  if (FindHelpPage(instance->library, page) == nullptr) return MRFROMLONG(HMERR_PANEL_NOT_FOUND);
  return MRFROMLONG(CurrentUserServices().ShowHelp(request, page, active));
}

// The instance serving hwnd: its own association or that of a window above
// it (parents, then owners, as F1's lookup goes).
HWND InstanceServing(HWND hwnd) {
  constexpr int kMaxWalk = 64;
  for (int step = 0; hwnd != NULLHANDLE && hwnd != HWND_DESKTOP && step < kMaxWalk; ++step) {
    auto it = State().associations.find(hwnd);
    if (it != State().associations.end() && InstanceOf(it->second) != nullptr) return it->second;
    const HWND parent = WinQueryWindow(hwnd, QW_PARENT);
    hwnd =
        (parent != NULLHANDLE && parent != HWND_DESKTOP) ? parent : WinQueryWindow(hwnd, QW_OWNER);
  }
  return NULLHANDLE;
}

MRESULT OnDestroy(HWND hwnd) {
  Forget(hwnd);
  return 0;
}

}  // namespace

MRESULT HelpInstanceWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case HM_LOAD_HELP_TABLE:
      return OnLoadHelpTable(hwnd, LONGFROMMP(mp1));
    case HM_SET_ACTIVE_WINDOW:
      return OnSetActiveWindow(hwnd, HWNDFROMMP(mp1));
    case HM_SET_HELP_WINDOW_TITLE:
      return OnSetTitle(hwnd, static_cast<PCSZ>(PVOIDFROMMP(mp1)));
    case HM_DISPLAY_HELP:
      return OnShowHelp(hwnd, msg, LONGFROMMP(mp1));
    case HM_EXT_HELP:
    case HM_KEYS_HELP:
    case HM_HELP_INDEX:
      return OnShowHelp(hwnd, msg, 0);
    case HM_DISMISS_WINDOW:
      return 0;
    case WM_DESTROY:
      return OnDestroy(hwnd);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

void ResetHelp() {
  State() = Help{};
}

// F1: the help of the window the focus is in, as its help table gives it;
// the window set active stands in when the focus's windows have no entry.
// Errors go to the active window as HM_ERROR, as the help manager's own do.
bool HelpKey(HWND focus) {
  const HWND hwnd = InstanceServing(focus);
  HelpInstance* instance = InstanceOf(hwnd);
  if (instance == nullptr || FindHelpLibrary(instance->library) == nullptr) return false;
  const HWND active = ActiveOf(*instance);
  const USHORT table = TableIdOf(*instance);
  USHORT panel = HelpPanelForFocus(table, focus);
  if (panel == 0) panel = HelpPanelForFocus(table, active);
  ULONG rc = HMERR_HELPITEM_NOT_FOUND;
  if (panel != 0 && FindHelpPage(instance->library, panel) == nullptr) {
    rc = HMERR_PANEL_NOT_FOUND;
  } else if (panel != 0) {
    rc = CurrentUserServices().ShowHelp(HM_DISPLAY_HELP, panel, active);
  }
  if (rc != 0 && WindowExists(active)) WinSendMsg(active, HM_ERROR, MPFROMLONG(rc), 0);
  return true;
}

}  // namespace pm::internal

HWND WinCreateHelpInstance(HAB, HELPINIT* phinit) {
  if (phinit == nullptr) return NULLHANDLE;
  const std::string library = pm::internal::TextOf(phinit->pszHelpLibraryName);
  const std::string title = pm::internal::TextOf(phinit->pszHelpWindowTitle);
  if (!pm::CurrentUserServices().OpenHelpLibrary(library, title)) {
    phinit->ulReturnCode = HMERR_LOAD_DLL;
    return NULLHANDLE;
  }
  const HWND hwnd = WinCreateWindow(HWND_DESKTOP, pm::internal::kHelpInstanceClass, title.c_str(),
                                    0, 0, 0, 0, 0, NULLHANDLE, HWND_BOTTOM, 0, nullptr, nullptr);
  if (hwnd == NULLHANDLE) {
    phinit->ulReturnCode = HMERR_LOAD_DLL;
    return NULLHANDLE;
  }
  pm::internal::State().instances[hwnd] =
      pm::internal::HelpInstance{library, title, phinit->phtHelpTable, NULLHANDLE};
  phinit->ulReturnCode = 0;
  return hwnd;
}

BOOL WinDestroyHelpInstance(HWND hwndHelpInstance) {
  if (pm::internal::InstanceOf(hwndHelpInstance) == nullptr) return FALSE;
  pm::internal::Forget(hwndHelpInstance);
  WinDestroyWindow(hwndHelpInstance);
  return TRUE;
}

BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
  if (!pm::internal::WindowExists(hwndApp) || hwndApp == HWND_DESKTOP) return FALSE;
  auto& associations = pm::internal::State().associations;
  if (hwndHelpInstance == NULLHANDLE) {
    associations.erase(hwndApp);
    return TRUE;
  }
  if (pm::internal::InstanceOf(hwndHelpInstance) == nullptr) return FALSE;
  associations[hwndApp] = hwndHelpInstance;
  return TRUE;
}

// The instance of the window or of the nearest parent that has one.
HWND WinQueryHelpInstance(HWND hwndApp) {
  const auto& associations = pm::internal::State().associations;
  for (HWND hwnd = hwndApp; hwnd != NULLHANDLE && hwnd != HWND_DESKTOP;
       hwnd = WinQueryWindow(hwnd, QW_PARENT)) {
    auto it = associations.find(hwnd);
    if (it != associations.end() && pm::internal::InstanceOf(it->second) != nullptr) {
      return it->second;
    }
  }
  return NULLHANDLE;
}
