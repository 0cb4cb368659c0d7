// The search results window's resources as data: menu 13 (its menu bar),
// accelerator table 13 (the keys of that menu) and picture 13 (the frame's
// icon, the tool bar's magnifying glass). The texts are stored as the menu
// shows them: "~" before the mnemonic letter, "\t" before the key hint.
#include <string>
#include <vector>

#include "platform/core/pm_menu.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/resources_internal.h"
#include "resources/results_ids.h"

namespace qv::resources {
namespace {

pm::MenuItemTemplate Item(USHORT id, ULONG style, const char* text) {
  pm::MenuItemTemplate item;
  item.id = id;
  item.style = style;
  item.text = text;
  return item;
}

pm::MenuTemplate ResultsMenu() {
  pm::MenuItemTemplate edit = Item(IDM_RESULTS_EDIT, MIS_TEXT | MIS_SUBMENU, "~Edit");
  edit.submenu = {
      Item(0, MIS_SEPARATOR, ""),
      Item(IDM_COPYRESULTS, MIS_TEXT, "Copy Search Results\t^Ins"),
      Item(IDM_ADDRESULTS, MIS_TEXT, "Add Search Results to Folder\tA"),
      Item(IDM_WRITERESULTS, MIS_TEXT, "Write Search Results to File\tW"),
  };
  return {IDM_SEARCHLIST, {edit}};
}

// Letters are characters without modifiers and match either case.
std::vector<ACCEL> ResultsTable() {
  return {
      {static_cast<USHORT>(AF_VIRTUALKEY | AF_CONTROL), VK_INSERT, IDM_COPYRESULTS},
      {AF_CHAR, static_cast<USHORT>('A'), IDM_ADDRESULTS},
      {AF_CHAR, static_cast<USHORT>('W'), IDM_WRITERESULTS},
  };
}

}  // namespace

void RegisterSearchResults() {
  pm::RegisterMenuTemplate(ResultsMenu());
  pm::RegisterAccelTable(IDA_SEARCHLIST, ResultsTable());
  pm::RegisterPicture(IDM_SEARCHLIST, std::string(ToolbarPictureSvg(IDB_SEARCH)));
}

}  // namespace qv::resources
