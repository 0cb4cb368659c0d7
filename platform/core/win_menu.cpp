// Menu controls: items from registered templates, their texts, styles and
// attributes, kept in the menu's Window record. Submenus live inside their
// menu (no window of their own), so "include submenus" searches one tree.
// Every change is told to the backend, which renders from pm::MenuItems.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/pm_internal.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"

namespace pm::internal {
namespace {

// Templates and picture texts keyed by id. Both maps are filled through operator[], so registering
// an id again replaces the earlier entry.
struct MenuResources {
  std::map<ULONG, MenuTemplate> templates;
  std::map<ULONG, std::string> pictures;
};

// Resources stay registered for the whole process, across ResetWindowing.
MenuResources& Resources() {
  // Allocated once and never deleted, so no destructor runs at exit and the reference stays usable
  // until the process ends.
  static auto* resources = new MenuResources();
  return *resources;
}

// The items a menu being created takes in its WM_CREATE (CreateMenuControl).
const std::vector<MenuItemState>*& PendingItems() {
  // Returned by reference so callers can set it as well as read it. The vector still belongs to
  // CreateMenuControl's caller.
  static const std::vector<MenuItemState>* pending = nullptr;
  return pending;
}

// Copies the template recursively, submenus included, so later changes to a menu's items never
// reach the registered template.
MenuItemState FromTemplate(const MenuItemTemplate& item) {
  MenuItemState state{item.id, item.style, item.attribute, item.text, {}};
  for (const MenuItemTemplate& sub : item.submenu) state.submenu.push_back(FromTemplate(sub));
  return state;
}

// Where an item is: its level, its index there, and whether every submenu
// on the way to it is enabled.
struct Found {
  std::vector<MenuItemState>* level = nullptr;
  size_t index = 0;
  bool path_enabled = true;
};

// Searches a whole level before going into any submenu, then goes depth first. If an id sits both
// in the bar and in the first item's submenu, the one in the bar wins; among duplicates on one
// level the first wins. On failure *out is left untouched.
bool FindIn(std::vector<MenuItemState>& items, USHORT id, bool include_submenus, bool enabled,
            Found* out) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].id == id) {
      *out = Found{&items, i, enabled};
      return true;
    }
  }
  if (!include_submenus) return false;
  for (MenuItemState& item : items) {
    // Only the items above the match count here. The match's own MIA_DISABLED bit is left for the
    // caller to test.
    const bool sub_enabled = enabled && (item.attribute & MIA_DISABLED) == 0;
    if (FindIn(item.submenu, id, true, sub_enabled, out)) return true;
  }
  return false;
}

// The menu's record if hwnd is a menu control; borrowed until a message is sent.
Window* MenuOf(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return (w != nullptr && w->class_name == WC_MENU) ? w : nullptr;
}

// The result points into the record's vectors, so an insert or erase on that level, or the loss of
// the window, leaves it dangling. Use it before anything is announced or sent. A null result means
// either that hwnd is no menu or that the id was not found.
MenuItemState* ItemOf(HWND hwnd, USHORT id, bool include_submenus, Found* where = nullptr) {
  Window* w = MenuOf(hwnd);
  Found found;
  if (w == nullptr || !FindIn(w->menu_items, id, include_submenus, true, &found)) return nullptr;
  if (where != nullptr) *where = found;
  return &(*found.level)[found.index];
}

// Call this after the record is changed, since the backend reads the items back from it. Windows
// not yet announced are passed over silently.
void AnnounceMenuChange(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || !w->announced) return;
  if (Backend* backend = CurrentBackend()) backend->MenuChanged(hwnd);
}

// Goes through SHORT and a signed pointer-sized integer so that a negative code keeps its sign: -1
// stays -1 instead of becoming 65535.
MRESULT SignedResult(LONG value) {
  return static_cast<MRESULT>(static_cast<std::intptr_t>(static_cast<SHORT>(value)));
}

MRESULT OnCreate(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  const std::vector<MenuItemState>* pending = PendingItems();
  // The items are copied, so the menu does not depend on the caller's vector once it is created.
  if (w != nullptr && pending != nullptr) w->menu_items = *pending;
  // Cleared as soon as they are taken, so another menu created before CreateMenuControl returns
  // does not pick up the same items.
  PendingItems() = nullptr;
  return 0;
}

// Inserts into the bar only and returns the index used. Ids are not checked for duplicates; a
// lookup by id finds the first.
MRESULT OnInsertItem(HWND hwnd, const MENUITEM* mi, PCSZ text) {
  Window* w = MenuOf(hwnd);
  if (w == nullptr || mi == nullptr) return SignedResult(MIT_ERROR);
  auto& items = w->menu_items;
  const SHORT pos = mi->iPosition;
  if (pos < MIT_END) return SignedResult(MIT_ERROR);
  // MIT_END and positions past the end both append. With three items, iPosition 10 gives index 3,
  // while iPosition 1 puts the new item before the second one.
  const size_t at =
      (pos == MIT_END || static_cast<size_t>(pos) > items.size()) ? items.size() : pos;
  MenuItemState item{mi->id, mi->afStyle, mi->afAttribute, text != nullptr ? text : "", {}};
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  AnnounceMenuChange(hwnd);
  return SignedResult(static_cast<LONG>(at));
}

// Returns the number of items left in the menu's bar (its top level).
MRESULT OnDeleteItem(HWND hwnd, USHORT id, bool include_submenus) {
  Found found;
  // An unknown id changes nothing and announces nothing, but still returns the current count.
  if (ItemOf(hwnd, id, include_submenus, &found) == nullptr) {
    Window* w = MenuOf(hwnd);
    return w == nullptr ? 0 : MRFROMLONG(static_cast<ULONG>(w->menu_items.size()));
  }
  // Erasing the item also drops the submenu stored inside it.
  found.level->erase(found.level->begin() + static_cast<std::ptrdiff_t>(found.index));
  // No null check is needed: ItemOf has just found this menu and nothing has been sent since. The
  // count is of the bar, so deleting an item from a submenu of a three-item bar returns 3.
  const auto left = static_cast<ULONG>(MenuOf(hwnd)->menu_items.size());
  AnnounceMenuChange(hwnd);
  return MRFROMLONG(left);
}

// The reported position is the index within the item's own level, not the bar. Style and attribute
// are narrowed to 16 bits, and the submenu handle is null because submenus have no window. *out is
// written only on success.
MRESULT OnQueryItem(HWND hwnd, USHORT id, bool include_submenus, MENUITEM* out) {
  Found found;
  const MenuItemState* item = ItemOf(hwnd, id, include_submenus, &found);
  if (item == nullptr || out == nullptr) return FALSE;
  *out = MENUITEM{static_cast<SHORT>(found.index),
                  static_cast<USHORT>(item->style),
                  static_cast<USHORT>(item->attribute),
                  item->id,
                  NULLHANDLE,
                  0};
  return TRUE;
}

MRESULT OnQueryItemCount(HWND hwnd) {
  Window* w = MenuOf(hwnd);
  return w == nullptr ? 0 : MRFROMLONG(static_cast<ULONG>(w->menu_items.size()));
}

// Submenus are always searched, because the half of mp1 that carries that flag in other messages
// holds the buffer length here. An unknown id is handled like an item with empty text.
MRESULT OnQueryItemText(HWND hwnd, USHORT id, SHORT cch, PSZ buffer) {
  const MenuItemState* item = ItemOf(hwnd, id, true);
  return MRFROMLONG(static_cast<ULONG>(CopyText(item != nullptr ? item->text : "", cch, buffer)));
}

// Length in bytes without the terminating null; 0 stands for both an empty text and an unknown id.
MRESULT OnQueryItemTextLength(HWND hwnd, USHORT id) {
  const MenuItemState* item = ItemOf(hwnd, id, true);
  return item == nullptr ? 0 : MRFROMLONG(static_cast<ULONG>(item->text.size()));
}

MRESULT OnSetItemText(HWND hwnd, USHORT id, PCSZ text) {
  MenuItemState* item = ItemOf(hwnd, id, true);
  if (item == nullptr) return FALSE;
  const std::string new_text = text != nullptr ? text : "";
  // Setting the same text again succeeds without telling the backend, which avoids a needless
  // redraw.
  if (item->text == new_text) return TRUE;
  item->text = new_text;
  AnnounceMenuChange(hwnd);
  return TRUE;
}

// Looks at the bar only. Valid positions run from 0 to the item count minus one, so an empty bar
// gives MIT_ERROR for every position.
MRESULT OnItemIdFromPosition(HWND hwnd, SHORT position) {
  Window* w = MenuOf(hwnd);
  if (w == nullptr || position < 0 || static_cast<size_t>(position) >= w->menu_items.size()) {
    return SignedResult(MIT_ERROR);
  }
  return MRFROMSHORT(w->menu_items[static_cast<size_t>(position)].id);
}

// 0 can mean that no masked bit is set or that the item was not found; OnIsItemValid tells a
// missing item from an enabled one.
MRESULT OnQueryItemAttr(HWND hwnd, USHORT id, bool include_submenus, USHORT mask) {
  const MenuItemState* item = ItemOf(hwnd, id, include_submenus);
  return item == nullptr ? 0 : MRFROMSHORT(static_cast<USHORT>(item->attribute & mask));
}

MRESULT OnSetItemAttr(HWND hwnd, USHORT id, bool include_submenus, USHORT mask, USHORT value) {
  MenuItemState* item = ItemOf(hwnd, id, include_submenus);
  if (item == nullptr) return FALSE;
  // Bits outside the mask keep their state, and value bits outside it are ignored. Attribute 6
  // with mask 3 and value 1 gives 4 | 1, which is 5.
  const ULONG attribute = (item->attribute & ~static_cast<ULONG>(mask)) | (value & mask);
  if (attribute == item->attribute) return TRUE;
  item->attribute = attribute;
  AnnounceMenuChange(hwnd);
  return TRUE;
}

// Valid: the item exists and neither it nor a submenu holding it is disabled.
MRESULT OnIsItemValid(HWND hwnd, USHORT id, bool include_submenus) {
  Found found;
  const MenuItemState* item = ItemOf(hwnd, id, include_submenus, &found);
  // path_enabled covers only the submenus leading to the item, so the item's own bit is tested
  // separately.
  return (item != nullptr && found.path_enabled && (item->attribute & MIA_DISABLED) == 0) ? TRUE
                                                                                          : FALSE;
}

// A bar of picture buttons (every item MIS_BITMAP) is a tool bar row; any
// other menu is a text row.
LONG MenuHeight(HWND hwnd) {
  const FrameMetrics& metrics = CurrentFrameMetrics();
  Window* w = MenuOf(hwnd);
  // Without the empty check, a menu with no items would pass the loop below and get the tool bar
  // height.
  if (w == nullptr || w->menu_items.empty()) return metrics.menu_cy;
  for (const MenuItemState& item : w->menu_items) {
    if ((item.style & MIS_BITMAP) == 0) return metrics.menu_cy;
  }
  return metrics.toolbar_cy;
}

// Only cy is overwritten; position and width stay as proposed. A null swp still gets the height as
// the result.
MRESULT OnAdjustWindowPos(HWND hwnd, SWP* swp) {
  const LONG height = MenuHeight(hwnd);
  if (swp != nullptr) swp->cy = height;
  return MRFROMLONG(static_cast<ULONG>(height));
}

bool IncludeSubmenus(MPARAM mp1) {
  return SHORT2FROMMP(mp1) != 0;
}

}  // namespace

// For most item messages mp1 holds the id in its low half and the submenu flag in its high half.
// MM_SETITEMATTR also packs mp2, with the mask low and the new value high.
MRESULT MenuWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      return OnCreate(hwnd);
    case MM_INSERTITEM:
      return OnInsertItem(hwnd, static_cast<const MENUITEM*>(PVOIDFROMMP(mp1)),
                          static_cast<PCSZ>(PVOIDFROMMP(mp2)));
    case MM_DELETEITEM:
      return OnDeleteItem(hwnd, SHORT1FROMMP(mp1), IncludeSubmenus(mp1));
    case MM_QUERYITEM:
      return OnQueryItem(hwnd, SHORT1FROMMP(mp1), IncludeSubmenus(mp1),
                         static_cast<MENUITEM*>(PVOIDFROMMP(mp2)));
    case MM_QUERYITEMCOUNT:
      return OnQueryItemCount(hwnd);
    case MM_QUERYITEMTEXT:
      return OnQueryItemText(hwnd, SHORT1FROMMP(mp1), static_cast<SHORT>(SHORT2FROMMP(mp1)),
                             static_cast<PSZ>(PVOIDFROMMP(mp2)));
    case MM_QUERYITEMTEXTLENGTH:
      return OnQueryItemTextLength(hwnd, SHORT1FROMMP(mp1));
    case MM_SETITEMTEXT:
      return OnSetItemText(hwnd, SHORT1FROMMP(mp1), static_cast<PCSZ>(PVOIDFROMMP(mp2)));
    case MM_ITEMIDFROMPOSITION:
      return OnItemIdFromPosition(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)));
    case MM_QUERYITEMATTR:
      return OnQueryItemAttr(hwnd, SHORT1FROMMP(mp1), IncludeSubmenus(mp1), SHORT1FROMMP(mp2));
    case MM_SETITEMATTR:
      return OnSetItemAttr(hwnd, SHORT1FROMMP(mp1), IncludeSubmenus(mp1), SHORT1FROMMP(mp2),
                           SHORT2FROMMP(mp2));
    case MM_ISITEMVALID:
      return OnIsItemValid(hwnd, SHORT1FROMMP(mp1), IncludeSubmenus(mp1));
    case WM_ADJUSTWINDOWPOS:
      return OnAdjustWindowPos(hwnd, static_cast<SWP*>(PVOIDFROMMP(mp1)));
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

HWND CreateMenuControl(HWND parent, HWND owner, USHORT id,
                       const std::vector<MenuItemState>& items) {
  // Must be set before WinCreateWindow, because OnCreate reads it while that call is still
  // running.
  PendingItems() = &items;
  const HWND menu = WinCreateWindow(parent, WC_MENU, "", WS_VISIBLE, 0, 0, 0, 0, owner, HWND_TOP,
                                    id, nullptr, nullptr);
  // Covers a creation that failed before OnCreate ran; otherwise the pointer would outlive the
  // caller's vector and the next menu would copy from it.
  PendingItems() = nullptr;
  return menu;
}

// An unknown id returns false and leaves *items alone; a known template replaces its contents,
// possibly with none.
bool MenuTemplateItems(ULONG id, std::vector<MenuItemState>* items) {
  const auto& templates = Resources().templates;
  auto it = templates.find(id);
  if (it == templates.end()) return false;
  items->clear();
  for (const MenuItemTemplate& item : it->second.items) items->push_back(FromTemplate(item));
  return true;
}

// Items need no clearing here, as they live in the Window records, and registered templates and
// pictures are kept on purpose.
void ResetMenus() {
  ResetAccelerators();
  ResetIcons();
}

}  // namespace pm::internal

namespace pm {

// Replacing a template affects only menus loaded afterwards; existing ones hold their own copies.
void RegisterMenuTemplate(const MenuTemplate& menu) {
  internal::Resources().templates[menu.id] = menu;
}

void RegisterPicture(ULONG id, const std::string& svg) {
  internal::Resources().pictures[id] = svg;
}

// An unknown id gives an empty string, the same as a picture registered with empty text.
std::string PictureOf(ULONG id) {
  const auto& pictures = internal::Resources().pictures;
  auto it = pictures.find(id);
  return it == pictures.end() ? std::string() : it->second;
}

// Returns a copy, so the caller can keep it across messages but must ask again after a change.
std::vector<MenuItemState> MenuItems(HWND hwndMenu) {
  internal::Window* w = internal::MenuOf(hwndMenu);
  return w == nullptr ? std::vector<MenuItemState>() : w->menu_items;
}

}  // namespace pm

// The new menu goes on top of the frame's children, so WinWindowFromID finds
// the menu loaded last under FID_MENU.
HWND WinLoadMenu(HWND hwndFrame, HMODULE, ULONG idMenu) {
  std::vector<pm::MenuItemState> items;
  if (!pm::internal::WindowExists(hwndFrame) || hwndFrame == HWND_DESKTOP ||
      !pm::internal::MenuTemplateItems(idMenu, &items)) {
    return NULLHANDLE;
  }
  const HWND menu = pm::internal::CreateMenuControl(hwndFrame, hwndFrame, FID_MENU, items);
  if (menu == NULLHANDLE) return NULLHANDLE;
  // Looked up only after the menu is created, since creation sends messages and an earlier pointer
  // might no longer hold.
  const pm::internal::Window* frame = pm::internal::FindWindow(hwndFrame);
  if (frame != nullptr && frame->class_name == WC_FRAME) pm::internal::FormatFrame(hwndFrame);
  // Laying out the frame can run window procedures, so the menu is checked again before its handle
  // is returned.
  return pm::internal::WindowExists(menu) ? menu : NULLHANDLE;
}

BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
  pm::internal::Window* w = pm::internal::FindWindow(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return FALSE;
  // Handled before the range check, because the id is a field of its own and not part of the
  // window words.
  if (index == QWS_ID) {
    w->id = us;
    return TRUE;
  }
  // The whole value must fit: with a size of 8, index 6 passes because 6 + 2 is 8, and index 7 is
  // refused.
  if (index < 0 || static_cast<size_t>(index) + sizeof us > w->words.size()) return FALSE;
  // memcpy allows an index that is not aligned for a USHORT.
  std::memcpy(w->words.data() + index, &us, sizeof us);
  // Drops the entry kept under this index, whose bytes have just been overwritten.
  w->pointer_words.erase(index);
  return TRUE;
}
