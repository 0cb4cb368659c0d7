// The window registry: classes, creation and destruction, the window tree and
// window words. Handles come from a counter that never goes back, so a handle
// once destroyed is never valid again, not even after ResetWindowing.

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"

namespace pm::internal {
namespace {

// Handles are handed out from here upwards, one per window created, and no path takes the counter
// back. A handle kept after its window's death therefore finds nothing instead of a newer window.
constexpr HWND kFirstHandle = 0x100;
constexpr LONG kDesktopCx = 1024;
constexpr LONG kDesktopCy = 768;
constexpr ULONG kMinWindowData = 4;

struct ClassInfo {
  PFNWP proc = nullptr;
  ULONG style = 0;
  ULONG window_data = 0;
  bool predefined = false;
};

// Windows are held through unique_ptr, so a Window* stays valid while the map grows and dies only
// when its own entry is erased. WinCreateWindow relies on this: it still uses the parent pointer
// after adding the child to the map.
struct Registry {
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;  // looked up on every call
  std::map<std::string, ClassInfo> classes;
  HWND next_handle = kFirstHandle;  // never reset
  HWND focus = NULLHANDLE;
  HWND active = NULLHANDLE;
};

void AddDesktop(Registry& reg) {
  auto desktop = std::make_unique<Window>();
  desktop->hwnd = HWND_DESKTOP;
  desktop->class_name = "#32766";
  desktop->proc = WinDefWindowProc;
  desktop->cx = kDesktopCx;
  desktop->cy = kDesktopCy;
  desktop->shown = true;
  desktop->words.assign(kMinWindowData, 0);
  reg.windows[HWND_DESKTOP] = std::move(desktop);
}

void AddPredefinedClasses(Registry& reg) {
  reg.classes[WC_FRAME] = ClassInfo{FrameWndProc, 0, kMinWindowData, true};
  reg.classes[WC_TITLEBAR] = ClassInfo{WinDefWindowProc, 0, kMinWindowData, true};
  reg.classes[WC_MENU] = ClassInfo{MenuWndProc, 0, kMinWindowData, true};
  reg.classes[kHelpInstanceClass] = ClassInfo{HelpInstanceWndProc, 0, kMinWindowData, true};
  for (PCSZ name : {WC_SCROLLBAR, WC_BUTTON, WC_STATIC, WC_ENTRYFIELD, WC_LISTBOX, WC_COMBOBOX,
                    WC_MLE, WC_SPINBUTTON, WC_SLIDER}) {
    reg.classes[name] = ClassInfo{ControlClassProc(name), 0, kMinWindowData, true};
  }
}

// Built on first use. The two helpers take the registry as a parameter because calling Reg() from
// them would re-enter the initialisation of this same static.
Registry& Reg() {
  static Registry* reg = [] {
    auto* r = new Registry();  // lives for the whole process
    AddDesktop(*r);
    AddPredefinedClasses(*r);
    return r;
  }();
  return *reg;
}

// The children list is the z-order, front element on top. With children A, B, C, inserting X
// behind B gives A, B, X, C. HWND_TOP, NULLHANDLE or a handle that is not a child of this parent
// puts X in front.
void InsertChild(Window& parent, HWND child, HWND behind) {
  auto& kids = parent.children;
  if (behind == HWND_BOTTOM) {
    kids.push_back(child);
    return;
  }
  auto it = std::find(kids.begin(), kids.end(), behind);
  if (behind != HWND_TOP && behind != NULLHANDLE && it != kids.end()) {
    kids.insert(it + 1, child);
  } else {
    kids.insert(kids.begin(), child);
  }
}

// Changes only the parent's list; the window's own parent field is left for the caller, which
// either erases the window or sets the new parent.
void Unlink(HWND hwnd, HWND parent) {
  if (Window* p = FindWindow(parent)) {
    auto& kids = p->children;
    kids.erase(std::remove(kids.begin(), kids.end(), hwnd), kids.end());
  }
}

// Removes a window whose children are already gone: no more messages reach it.
void Finalize(HWND hwnd) {
  Registry& reg = Reg();
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return;
  Unlink(hwnd, w->parent);
  // Children still here are being destroyed further up the stack; they
  // finish on their own and must not point at a parent that is gone.
  for (HWND child : w->children) {
    if (Window* c = FindWindow(child)) c->parent = NULLHANDLE;
  }
  // Owners are plain handles outside the tree, so the whole map has to be searched for windows
  // that name this one.
  for (auto& [handle, other] : reg.windows) {
    if (other->owner == hwnd) other->owner = NULLHANDLE;
  }
  if (reg.focus == hwnd) reg.focus = NULLHANDLE;
  if (reg.active == hwnd) reg.active = NULLHANDLE;
  DropMessagesFor(hwnd);
  StopTimersOf(hwnd);
  // The flag is copied because erasing the entry frees w. The backend is told last, when the
  // handle no longer resolves, and only about windows it was told of at creation.
  const bool announced = w->announced;
  reg.windows.erase(hwnd);
  if (announced) {
    if (Backend* backend = CurrentBackend()) backend->WindowDestroyed(hwnd);
  }
}

// The window first, then its descendants in z-order, each getting WM_DESTROY
// while still valid; handles are invalidated children first.
void DestroyTree(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return;
  // Set before WM_DESTROY goes out: a handler that calls WinDestroyWindow on this window again
  // then gets TRUE without starting a second teardown, and WinCreateWindow refuses new children
  // under it.
  w->destroying = true;
  WinSendMsg(hwnd, WM_DESTROY, 0, 0);
  // Each handler may create, destroy or move windows, so the window is looked up again and its
  // child list scanned from the top on every round. Children already marked are skipped, since an
  // outer call is finishing them. For P with children A and B, and A1 under A, WM_DESTROY goes to
  // P, A, A1, B, and the handles die in the order A1, A, B, P.
  for (;;) {
    w = FindWindow(hwnd);
    if (w == nullptr) return;
    HWND next = NULLHANDLE;
    for (HWND child : w->children) {
      Window* c = FindWindow(child);
      if (c != nullptr && !c->destroying) {
        next = child;
        break;
      }
    }
    if (next == NULLHANDLE) break;
    DestroyTree(next);
  }
  Finalize(hwnd);
}

// Index and size are in bytes. With 4 bytes of words, a ULONG fits at 0 and a USHORT at 2 (2 + 2 =
// 4), but a ULONG at 2 would need 6 and is refused. The sign test comes first because a negative
// index would turn into a huge size_t.
bool WordInRange(const Window& w, LONG index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w.words.size();
}

}  // namespace

// The pointer is good only until the window is destroyed. Any message sent in between can do that,
// so look the handle up again afterwards, as WinCreateWindow does after WM_CREATE.
Window* FindWindow(HWND hwnd) {
  auto& windows = Reg().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

bool WindowExists(HWND hwnd) {
  return FindWindow(hwnd) != nullptr;
}

// Walks up the parent links until a lookup fails. It ends because WinSetParent refuses to make a
// cycle. A dead handle is not even its own descendant: the first lookup fails and the answer is
// false.
bool IsSelfOrDescendant(HWND hwnd, HWND ancestor) {
  for (Window* w = FindWindow(hwnd); w != nullptr; w = FindWindow(w->parent)) {
    if (w->hwnd == ancestor) return true;
  }
  return false;
}

PFNWP WindowProcOf(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return w == nullptr ? nullptr : w->proc;
}

// Returns the stored handle itself, so callers can assign through it. Finalize and ResetRegistry
// clear it when the window goes away.
HWND& FocusHandle() {
  return Reg().focus;
}
HWND& ActiveHandle() {
  return Reg().active;
}

// Copies at most cch_max - 1 characters and always terminates what it writes: "window" with
// cch_max 5 gives "wind" and returns 4. With a null buffer or no room it writes nothing and
// returns 0.
LONG CopyText(const std::string& text, LONG cch_max, PSZ out) {
  if (out == nullptr || cch_max <= 0) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(cch_max - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LONG>(n);
}

// Drops all windows at once, without WM_DESTROY, then puts back a fresh desktop and keeps only the
// predefined classes. The announced handles are gathered before the clear, which frees the flags,
// and reported after it, when the registry is consistent again. next_handle is left alone.
void ResetRegistry() {
  Registry& reg = Reg();
  Backend* backend = CurrentBackend();
  std::vector<HWND> announced;
  for (auto& [hwnd, w] : reg.windows) {
    if (w->announced) announced.push_back(hwnd);
  }
  std::sort(announced.begin(), announced.end());  // oldest first, whatever the map's order
  reg.windows.clear();
  AddDesktop(reg);
  std::erase_if(reg.classes, [](const auto& entry) { return !entry.second.predefined; });
  reg.focus = NULLHANDLE;
  reg.active = NULLHANDLE;
  if (backend != nullptr) {
    for (HWND hwnd : announced) backend->WindowDestroyed(hwnd);
  }
}

}  // namespace pm::internal

using pm::internal::FindWindow;
using pm::internal::Window;

// ---- anchor block and queue: one of each, always there ---------------------
HAB WinInitialize(ULONG) {
  return 1;
}
BOOL WinTerminate(HAB) {
  return TRUE;
}
HMQ WinCreateMsgQueue(HAB, LONG) {
  return 1;
}
BOOL WinDestroyMsgQueue(HMQ) {
  return TRUE;
}

// ---- classes and windows ---------------------------------------------------
BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
  // Registering an application class again replaces it, but existing windows keep the procedure,
  // style and words they copied at creation. Predefined classes cannot be replaced.
  if (pszClassName == nullptr || *pszClassName == '\0' || pfnWndProc == nullptr) return FALSE;
  auto& classes = pm::internal::Reg().classes;
  auto it = classes.find(pszClassName);
  if (it != classes.end() && it->second.predefined) return FALSE;
  classes[pszClassName] = pm::internal::ClassInfo{pfnWndProc, flStyle, cbWindowData, false};
  return TRUE;
}

BOOL WinQueryClassInfo(HAB, PCSZ pszClassName, CLASSINFO* pClassInfo) {
  if (pszClassName == nullptr || pClassInfo == nullptr) return FALSE;
  const auto& classes = pm::internal::Reg().classes;
  const auto it = classes.find(pszClassName);
  if (it == classes.end()) return FALSE;
  *pClassInfo = CLASSINFO{it->second.style, it->second.proc, it->second.window_data};
  return TRUE;
}

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID) {
  auto& reg = pm::internal::Reg();
  if (hwndParent == NULLHANDLE) hwndParent = HWND_DESKTOP;
  Window* parent = FindWindow(hwndParent);
  // A parent that is being destroyed takes no new children; otherwise a WM_DESTROY handler could
  // keep DestroyTree busy without end.
  if (parent == nullptr || parent->destroying || pszClass == nullptr) return NULLHANDLE;
  auto cls = reg.classes.find(pszClass);
  if (cls == reg.classes.end()) return NULLHANDLE;

  auto w = std::make_unique<Window>();
  const HWND hwnd = reg.next_handle++;
  w->hwnd = hwnd;
  w->class_name = pszClass;
  w->proc = cls->second.proc;
  w->style = flStyle | cls->second.style;
  w->id = id;
  w->parent = hwndParent;
  // An unknown owner is quietly dropped here, whereas WinSetOwner fails on one.
  w->owner = FindWindow(hwndOwner) != nullptr ? hwndOwner : NULLHANDLE;
  w->text = pszName != nullptr ? pszName : "";
  w->x = x;
  w->y = y;
  w->cx = cx;
  w->cy = cy;
  // Both states come from the caller's flags alone; WS_VISIBLE or WS_DISABLED in the class style
  // reaches w->style but does not count here.
  w->shown = (flStyle & WS_VISIBLE) != 0;
  w->enabled = (flStyle & WS_DISABLED) == 0;
  // At least 4 bytes, so a ULONG at index 0 works even for a class registered with no window data.
  w->words.assign(std::max(cls->second.window_data, pm::internal::kMinWindowData), 0);
  reg.windows[hwnd] = std::move(w);
  pm::internal::InsertChild(*parent, hwnd, hwndInsertBehind);

  // The window is already in the map and in its parent's list, so its WM_CREATE handler can use
  // the handle, for instance to create children. A non-zero answer refuses the creation.
  const MRESULT refused = WinSendMsg(hwnd, WM_CREATE, MPFROMP(pCtlData), 0);
  Window* created = FindWindow(hwnd);
  if (created == nullptr) return NULLHANDLE;  // destroyed itself while being created
  if (refused != 0) {
    WinDestroyWindow(hwnd);
    return NULLHANDLE;
  }
  // Set only once creation has succeeded, so a refused window is neither announced to the backend
  // nor reported destroyed. Children made during WM_CREATE are announced before their parent.
  created->announced = true;
  if (pm::Backend* backend = pm::internal::CurrentBackend()) backend->WindowCreated(hwnd);
  return hwnd;
}

BOOL WinDestroyWindow(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return FALSE;
  // A window already on its way out counts as success, with nothing more to do.
  if (!w->destroying) pm::internal::DestroyTree(hwnd);
  return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd) {
  return FindWindow(hwnd) != nullptr ? TRUE : FALSE;
}

// QW_NEXT goes down the z-order and QW_PREV up: with children A, B, C, next of B is C and previous
// of A is NULLHANDLE.
HWND WinQueryWindow(HWND hwnd, LONG lCode) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return NULLHANDLE;
  if (lCode == QW_PARENT) return w->parent;
  if (lCode == QW_OWNER) return w->owner;
  if (lCode == QW_TOP) return w->children.empty() ? NULLHANDLE : w->children.front();
  if (lCode == QW_BOTTOM) return w->children.empty() ? NULLHANDLE : w->children.back();
  if (lCode != QW_NEXT && lCode != QW_PREV) return NULLHANDLE;
  Window* parent = FindWindow(w->parent);
  if (parent == nullptr) return NULLHANDLE;
  const auto& kids = parent->children;
  auto it = std::find(kids.begin(), kids.end(), hwnd);
  if (it == kids.end()) return NULLHANDLE;
  if (lCode == QW_NEXT) return (it + 1 == kids.end()) ? NULLHANDLE : *(it + 1);
  return it == kids.begin() ? NULLHANDLE : *(it - 1);
}

// Looks at direct children only, from the top; among duplicate ids the topmost wins.
HWND WinWindowFromID(HWND hwndParent, ULONG id) {
  if (hwndParent == NULLHANDLE) hwndParent = HWND_DESKTOP;
  Window* parent = FindWindow(hwndParent);
  if (parent == nullptr) return NULLHANDLE;
  for (HWND child : parent->children) {
    Window* c = FindWindow(child);
    if (c != nullptr && c->id == id) return child;
  }
  return NULLHANDLE;
}

ULONG WinQueryWindowUShort(HWND hwnd, LONG index) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return 0;
  if (index == QWS_ID) return w->id & 0xFFFFu;
  if (!pm::internal::WordInRange(*w, index, sizeof(USHORT))) return 0;
  USHORT value;
  // The words are raw bytes and the index may be unaligned, hence memcpy.
  std::memcpy(&value, w->words.data() + index, sizeof value);
  return value;
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || !pm::internal::WordInRange(*w, index, sizeof(ULONG))) return FALSE;
  std::memcpy(w->words.data() + index, &ul, sizeof ul);
  // Forgets a pointer stored at this index, or WinQueryWindowPtr would go on returning it instead
  // of the new word.
  w->pointer_words.erase(index);
  return TRUE;
}

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || !pm::internal::WordInRange(*w, index, sizeof(ULONG))) return 0;
  ULONG value;
  std::memcpy(&value, w->words.data() + index, sizeof value);
  return value;
}

// A pointer is wider than the 32-bit word that holds it on the old platform, so
// the full pointer is kept beside the words; the word itself gets its low half.
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
  if (!WinSetWindowULong(hwnd, index, static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(p)))) {
    return FALSE;
  }
  // Must follow WinSetWindowULong, which erases the entry at this index.
  FindWindow(hwnd)->pointer_words[index] = p;
  return TRUE;
}

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return nullptr;
  auto it = w->pointer_words.find(index);
  if (it != w->pointer_words.end()) return it->second;
  // No pointer was stored here, so the 32-bit word is widened; an index out of range gives null.
  return reinterpret_cast<PVOID>(static_cast<std::uintptr_t>(WinQueryWindowULong(hwnd, index)));
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return FALSE;
  if (hwndNewOwner != NULLHANDLE && FindWindow(hwndNewOwner) == nullptr) return FALSE;
  w->owner = hwndNewOwner;
  return TRUE;
}

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL) {
  if (hwndNewParent == NULLHANDLE) hwndNewParent = HWND_DESKTOP;
  Window* w = FindWindow(hwnd);
  Window* parent = FindWindow(hwndNewParent);
  if (w == nullptr || parent == nullptr || hwnd == HWND_DESKTOP) return FALSE;
  // Moving a window under itself or its own descendant would close a loop in the parent links, and
  // the walk in IsSelfOrDescendant would not end.
  if (pm::internal::IsSelfOrDescendant(hwndNewParent, hwnd)) return FALSE;
  // Nothing moves, so the z-order stays too; a real change of parent puts the window on top of its
  // new siblings.
  if (w->parent == hwndNewParent) return TRUE;
  pm::internal::Unlink(hwnd, w->parent);
  w->parent = hwndNewParent;
  pm::internal::InsertChild(*parent, hwnd, HWND_TOP);
  if (w->announced) {
    if (pm::Backend* backend = pm::internal::CurrentBackend()) backend->PositionChanged(hwnd);
  }
  return TRUE;
}

// Affects this window only, from its next message on. The old procedure is returned so that the
// new one can pass messages on to it.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP || pfnwp == nullptr) return nullptr;
  PFNWP old = w->proc;
  w->proc = pfnwp;
  return old;
}

LONG WinQueryClassName(HWND hwnd, LONG cchMax, PSZ pch) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return 0;
  return pm::internal::CopyText(w->class_name, cchMax, pch);
}
