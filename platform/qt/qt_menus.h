// A core menu control on screen: a tool bar when every item is a picture
// button, else a menu bar. Built from pm::MenuItems and kept current on each
// change; choices go back as pm::InputMenuCommand, opening a menu as
// pm::InputMenuOpening. Key hints are shown, never registered as Qt
// shortcuts: the core's accelerator tables handle the keys.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/core/pm_menu.h"

class QAction;
class QMenuBar;
class QToolBar;

namespace pm::qt {

// A menu text for Qt: "~" marks the mnemonic ("&"), a literal "&" doubles,
// and a key hint after "\t" stays (a leading "^" reads "Ctrl+").
QString MenuText(const std::string& text);
// The words of a menu text without mnemonic, hint or trailing dots.
QString PlainMenuText(const std::string& text);

class MenuHost : public QWidget {
 public:
  MenuHost(HWND hwnd, QWidget* parent);
  // Reads the core's items again: updates the actions in place when only
  // texts and attributes changed (a menu may be open), else rebuilds.
  void Refresh();

  bool IsToolBar() const { return toolbar_ != nullptr; }
  QMenuBar* MenuBar() const { return menubar_; }
  QToolBar* ToolBar() const { return toolbar_; }
  // The action of the first item with that id, nullptr when none.
  QAction* ActionOf(USHORT id) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Slot {
    USHORT id;
    QAction* action;  // owned by its menu, bar or tool bar
  };
  void Rebuild(const std::vector<MenuItemState>& items);
  void BuildToolBar(const std::vector<MenuItemState>& items);
  void BuildMenuBar(const std::vector<MenuItemState>& items);
  void AddItems(QWidget* container, const std::vector<MenuItemState>& items);
  QAction* AddItem(QWidget* container, const MenuItemState& item);
  void UpdateInPlace(const std::vector<MenuItemState>& items, size_t* next);
  QString TipFor(const MenuItemState& item) const;
  void Choose(USHORT id);

  HWND hwnd_;
  QPointer<QWidget> bar_;  // the current menu bar or tool bar
  QMenuBar* menubar_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  std::vector<Slot> slots_;  // one per item, in pre-order
  std::string shape_;        // ids and kinds of the items the actions were built from
};

}  // namespace pm::qt
