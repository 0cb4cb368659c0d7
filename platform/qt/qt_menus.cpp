/*
 * Mirrors the item tree of a core menu as Qt actions under one bar widget. Refresh reads the
 * items, condenses their structure into a shape string and compares it with the last one: the same
 * shape updates the existing actions, a different one builds a new bar. Building and updating walk
 * the items in the same order, with slots_ as the link between them. A triggered action runs
 * Choose, which reports the id to the core and then refreshes.
 */
#include "platform/qt/qt_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QToolBar>
#include <algorithm>

#include "platform/core/pm_input.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_widgets.h"

namespace pm::qt {
namespace {

// The tool bar height in qt_metrics.cpp is measured with the same icon size, so the two must
// change together.
constexpr int kToolIconSize = 32;
// The style bits that decide which kind of Qt object an item becomes; a change in one of them
// forces a rebuild.
constexpr ULONG kShapeStyles = MIS_SEPARATOR | MIS_SUBMENU | MIS_BITMAP | MIS_BUTTONSEPARATOR;

// The empty check matters because all_of is true for an empty range: a menu without items becomes
// a menu bar.
bool AllPictures(const std::vector<MenuItemState>& items) {
  return !items.empty() && std::all_of(items.begin(), items.end(), [](const MenuItemState& item) {
    return (item.style & MIS_BITMAP) != 0;
  });
}

// What decides the actions' structure: ids, kinds and nesting.
void AppendShape(const std::vector<MenuItemState>& items, std::string* shape) {
  // Item 10 without shape bits, holding plain items 11 and 12, gives "10:0(11:0,12:0,),". Texts
  // and attributes stay out, so changing them keeps the actions.
  for (const MenuItemState& item : items) {
    *shape += std::to_string(item.id) + ":" + std::to_string(item.style & kShapeStyles);
    if (!item.submenu.empty()) {
      *shape += "(";
      AppendShape(item.submenu, shape);
      *shape += ")";
    }
    *shape += ",";
  }
}

void ApplyAttributes(QAction* action, const MenuItemState& item) {
  action->setEnabled((item.attribute & MIA_DISABLED) == 0);
  const bool checked = (item.attribute & MIA_CHECKED) != 0;
  // An action turns checkable when it is first checked and stays so; Qt ignores setChecked on one
  // that is not checkable.
  if (checked) action->setCheckable(true);
  if (action->isCheckable()) action->setChecked(checked);
}

}  // namespace

QString MenuText(const std::string& text) {
  const size_t tab = text.find('\t');
  QString label = ToQString(text.substr(0, tab));
  // Literal ampersands double before the tilde is turned into one, or the mnemonic would be
  // doubled too. "~Cut & Paste\t^X" becomes "&Cut && Paste\tCtrl+X".
  label.replace(QLatin1Char('&'), QLatin1String("&&"));
  label.replace(QLatin1Char('~'), QLatin1Char('&'));
  if (tab == std::string::npos) return label;
  QString hint = ToQString(text.substr(tab + 1));
  if (hint.startsWith(QLatin1Char('^'))) hint = QLatin1String("Ctrl+") + hint.mid(1);
  return label + QLatin1Char('\t') + hint;
}

// "~Open...\tF3" becomes "Open". Without a tab, find returns npos and substr takes the whole text.
QString PlainMenuText(const std::string& text) {
  QString label = ToQString(text.substr(0, text.find('\t')));
  label.remove(QLatin1Char('~'));
  while (label.endsWith(QLatin1Char('.'))) label.chop(1);
  return label.trimmed();
}

MenuHost::MenuHost(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
  SetHwnd(this, hwnd);
  setFocusPolicy(Qt::NoFocus);
}

// A submenu's slot precedes those of its items, so the submenu is found first if an id occurs in
// both.
QAction* MenuHost::ActionOf(USHORT id) const {
  for (const Slot& slot : slots_) {
    if (slot.id == id) return slot.action;
  }
  return nullptr;
}

void MenuHost::resizeEvent(QResizeEvent* event) {
  if (bar_ != nullptr) bar_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

void MenuHost::Refresh() {
  const std::vector<MenuItemState> items = MenuItems(hwnd_);
  std::string shape = AllPictures(items) ? "tools;" : "menu;";
  AppendShape(items, &shape);
  // bar_ is null before the first build, when there are no actions to update.
  if (shape == shape_ && bar_ != nullptr) {
    size_t next = 0;
    UpdateInPlace(items, &next);
    return;
  }
  shape_ = shape;
  Rebuild(items);
}

// The recursion shares one position in slots_, so it takes the slots in the order AddItem pushed
// them.
void MenuHost::UpdateInPlace(const std::vector<MenuItemState>& items, size_t* next) {
  for (const MenuItemState& item : items) {
    if (*next >= slots_.size()) return;
    QAction* action = slots_[(*next)++].action;
    // A separator has nothing to update but has already used up its slot, which keeps the later
    // ones in step.
    if ((item.style & MIS_SEPARATOR) == 0) {
      if ((item.style & MIS_BITMAP) != 0) {
        // The icon is chosen by id, which an equal shape leaves unchanged, so only the tip can
        // differ.
        action->setToolTip(TipFor(item));
      } else {
        action->setText(MenuText(item.text));
      }
      ApplyAttributes(action, item);
    }
    UpdateInPlace(item.submenu, next);
  }
}

void MenuHost::Rebuild(const std::vector<MenuItemState>& items) {
  // The slots point at actions that die with the old bar, so they go first.
  slots_.clear();
  if (bar_ != nullptr) {
    // A menu of the old bar may be open (its WM_INITMENU changed the items):
    // let it finish before it goes.
    bar_->hide();
    bar_->deleteLater();
  }
  menubar_ = nullptr;
  toolbar_ = nullptr;
  if (AllPictures(items)) {
    BuildToolBar(items);
  } else {
    BuildMenuBar(items);
  }
  // The host may not be resized after this, so the new bar takes its geometry here. A child added
  // to a visible parent also stays hidden until shown.
  bar_->setGeometry(rect());
  bar_->show();
}

void MenuHost::Choose(USHORT id) {
  InputMenuCommand(hwnd_, id);
  // Qt toggled a checkable action itself; the core's attributes decide.
  Refresh();
}

QString MenuHost::TipFor(const MenuItemState& item) const {
  if (!item.text.empty()) return PlainMenuText(item.text);
  return QString();
}

void MenuHost::BuildToolBar(const std::vector<MenuItemState>& items) {
  toolbar_ = new QToolBar(this);
  bar_ = toolbar_;
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setFocusPolicy(Qt::NoFocus);
  toolbar_->setIconSize(QSize(kToolIconSize, kToolIconSize));
  toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (const MenuItemState& item : items) {
    auto* action = new QAction(PictureIcon(item.id), TipFor(item), toolbar_);
    action->setToolTip(TipFor(item));
    // The lambda outlives the item list, so it captures the id by value.
    const USHORT id = item.id;
    QObject::connect(action, &QAction::triggered, toolbar_, [this, id] { Choose(id); });
    ApplyAttributes(action, item);
    toolbar_->addAction(action);
    slots_.push_back({item.id, action});
  }
}

void MenuHost::BuildMenuBar(const std::vector<MenuItemState>& items) {
  menubar_ = new QMenuBar(this);
  bar_ = menubar_;
  // A native menu bar would leave this widget for the desktop's own menu area.
  menubar_->setNativeMenuBar(false);
  menubar_->setFocusPolicy(Qt::NoFocus);
  // Items set apart go to a bar of their own at the right end.
  QMenuBar* corner = nullptr;
  for (const MenuItemState& item : items) {
    QWidget* container = menubar_;
    // The corner bar is made for the first such item only, and as a child of the menu bar it goes
    // with it on a rebuild.
    if ((item.style & MIS_BUTTONSEPARATOR) != 0) {
      if (corner == nullptr) {
        corner = new QMenuBar(menubar_);
        corner->setNativeMenuBar(false);
        corner->setFocusPolicy(Qt::NoFocus);
        menubar_->setCornerWidget(corner, Qt::TopRightCorner);
      }
      container = corner;
    }
    AddItem(container, item);
  }
}

void MenuHost::AddItems(QWidget* container, const std::vector<MenuItemState>& items) {
  for (const MenuItemState& item : items) AddItem(container, item);
}

// The container must be a menu bar or a menu: whatever is not a bar is used as a menu.
QAction* MenuHost::AddItem(QWidget* container, const MenuItemState& item) {
  auto* bar = qobject_cast<QMenuBar*>(container);
  auto* menu = qobject_cast<QMenu*>(container);
  QAction* action = nullptr;
  if ((item.style & MIS_SEPARATOR) != 0) {
    action = bar != nullptr ? bar->addSeparator() : menu->addSeparator();
    slots_.push_back({item.id, action});
    return action;
  }
  const USHORT id = item.id;
  // An item with the submenu style becomes a menu even while empty, so opening it still reaches
  // the core.
  if ((item.style & MIS_SUBMENU) != 0 || !item.submenu.empty()) {
    QMenu* sub =
        bar != nullptr ? bar->addMenu(MenuText(item.text)) : menu->addMenu(MenuText(item.text));
    QObject::connect(sub, &QMenu::aboutToShow, sub, [this, id] { InputMenuOpening(hwnd_, id); });
    action = sub->menuAction();
    ApplyAttributes(action, item);
    // The slot is pushed before the children are added; this gives the pre-order that
    // UpdateInPlace follows.
    slots_.push_back({item.id, action});
    AddItems(sub, item.submenu);
    return action;
  }
  action = new QAction(MenuText(item.text), container);
  QObject::connect(action, &QAction::triggered, container, [this, id] { Choose(id); });
  ApplyAttributes(action, item);
  container->addAction(action);
  slots_.push_back({item.id, action});
  return action;
}

}  // namespace pm::qt
