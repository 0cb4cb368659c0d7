// Menus 4000 (the main window's text menu bar), 5000 (its tool bar) and 12
// (a translation window's menu bar) as data. Texts are stored as the menus
// show them: "~" before the mnemonic letter, "\t" before the key hint.
#include "platform/core/pm_menu.h"
#include "resources/ids.h"
#include "resources/resources_internal.h"

namespace qv::resources {
namespace {

using Item = pm::MenuItemTemplate;

// Shared base of the builders below: each passes its own style bits here. The submenu list is left
// untouched, so only Submenu gives an item children.
Item MakeItem(USHORT id, ULONG style, const char* text) {
  Item item;
  item.id = id;
  item.style = style;
  item.text = text;
  return item;
}

// A plain text entry with no children. Choosing it makes the menu send this id to its owner as a
// command, so the id, not the text, decides what happens.
Item Command(USHORT id, const char* text) {
  return MakeItem(id, MIS_TEXT, text);
}

// Separators all carry id 0, so that id can't be used to look up or change one particular line of
// a menu.
Item Separator() {
  return MakeItem(0, MIS_SEPARATOR, "");
}

// The children come by value so that a call can nest braced lists of items. extra_style is added
// to the two style bits every submenu needs; Help, for example, ends up as MIS_TEXT | MIS_SUBMENU
// | MIS_BUTTONSEPARATOR.
Item Submenu(USHORT id, const char* text, std::vector<Item> items, ULONG extra_style = 0) {
  Item item = MakeItem(id, MIS_TEXT | MIS_SUBMENU | extra_style, text);
  // The list belongs to this call alone, so it is moved into the item instead of copying every
  // child again.
  item.submenu = std::move(items);
  return item;
}

// A tool bar button shows the picture with its own id; its text names the
// command for a tip, as the button itself carries no words.
Item Button(USHORT id, const char* tip) {
  // MIS_BITMAP takes the place of MIS_TEXT here, so the picture has to be registered under the
  // same id; RegisterPictures does that for ids from kFirstToolbarButton to kLastToolbarButton.
  return MakeItem(id, MIS_BITMAP, tip);
}

// The part of a text after "\t" is only a displayed hint. The key itself is bound by an
// accelerator table, so a changed shortcut must be changed in both places.
pm::MenuTemplate MainMenu() {
  return {IDM_MAINMENU,
          {
              Submenu(IDM_FILE, "~File",
                      {
                          Command(IDM_OPENTRANS, "Open ~Translation...\t^T"),
                          Command(IDM_CLOSETRANS, "Clos~e Translation\t^E"),
                          Command(IDM_ADDTRANS, "~Add Translation...\t^B"),
                          Separator(),
                          Command(IDM_CASCADE, "Cascade Windows"),
                          Command(IDM_TILE, "Tile Windows"),
                          Separator(),
                          Command(IDM_OPENOUTPUT, "Open Output ~File...\t^F"),
                          Command(IDM_CLOSEOUTPUT, "~Close Output File\t^C"),
                          Separator(),
                          Command(IDM_PRODUCTINFO, "~Product Info..."),
                      }),
              Submenu(IDM_EXITMENU, "E~xit", {Command(IDM_EXIT, "E~xit\tF3")}),
              Submenu(IDM_HELPMENU, "F1=Help",
                      {
                          Command(IDM_HELPUSING, "~Using Help"),
                          Command(IDM_HELPGENERAL, "~General Help"),
                          Command(IDM_HELPKEYS, "Help ~Keys"),
                          Command(IDM_HELPINDEX, "Help ~Index"),
                      },
                      MIS_BUTTONSEPARATOR),
          }};
}

// The list order is the order of the buttons. Pictures are found by id, not by position here, so
// moving a line moves the button with its picture. A new button also needs an id inside the tool
// bar range and an entry at the matching place in BuildToolbarPictures.
pm::MenuTemplate ToolBar() {
  return {IDM_TOOLBAR,
          {
              Button(IDB_OPENTRANS, "Open Translation"),
              Button(IDB_OPENOUTPUT, "Open Output File"),
              Button(IDB_WRITEVERSES, "Write Verse(s) to File"),
              Button(IDB_COPYVERSES, "Copy Verse(s)"),
              Button(IDB_ADDTOFOLDER, "Add Verse(s) to Folder"),
              Button(IDB_OPENFOLDER, "Open Folder"),
              Button(IDB_VIEWFOLDER, "View Folder Contents"),
              Button(IDB_SEARCH, "Search for Text"),
              Button(IDB_PREVRESULT, "Previous Verse in Search Results"),
              Button(IDB_NEXTRESULT, "Next Verse in Search Results"),
              Button(IDB_JUMPTO, "Jump To Reference"),
              Button(IDB_FONT, "Select a Font"),
              Button(IDB_HELP, "Help"),
          }};
}

// Within each submenu no two mnemonics are the same, which is why some "~" marks fall inside a
// word: "Next ~Book" takes B, so "Previous B~ook" takes O, and likewise C and H for the chapters.
// Check the whole submenu before adding a letter.
pm::MenuTemplate TranslationMenu() {
  return {IDM_TRANSLATION,
          {
              Submenu(IDM_EDIT, "~Edit",
                      {
                          Command(IDM_COPYVERSES, "Copy Verse(s)\t^Ins"),
                          Command(IDM_ADDTOFOLDER, "Add Verse(s) to Folder\tA"),
                          Command(IDM_WRITEVERSES, "Write Verse(s) to File\tW"),
                          Separator(),
                          Command(IDM_SELECTFONT, "Select a Font"),
                      }),
              Submenu(IDM_NAVIGATE, "~Navigate",
                      {
                          Command(IDM_JUMPTO, "~Jump To Reference...\t^J"),
                          Separator(),
                          Command(IDM_NEXTBOOK, "Next ~Book\tEnd"),
                          Command(IDM_PREVBOOK, "Previous B~ook\tHome"),
                          Separator(),
                          Command(IDM_NEXTCHAPTER, "Next ~Chapter\t+"),
                          Command(IDM_PREVCHAPTER, "Prev C~hapter\t-"),
                          Separator(),
                          Command(IDM_NEXTVERSE, "Next ~Verse\tDown"),
                          Command(IDM_PREVVERSE, "Prev V~erse\tUp"),
                          Separator(),
                          Command(IDM_PAGEDOWN, "Page ~Down\tPgDn"),
                          Command(IDM_PAGEUP, "Page ~Up\tPgUp"),
                          Separator(),
                          Command(IDM_NEXTRESULT, "~Next Verse in Search Results\tRight"),
                          Command(IDM_PREVRESULT, "~Prev Verse in Search Results\tLeft"),
                          Separator(),
                          Command(IDM_KEEPINSTEP, "~Keep Windows in Step\t^K"),
                      }),
              Submenu(IDM_SEARCHMENU, "~Search", {Command(IDM_SEARCH, "~Search for Text...\t^S")}),
              Submenu(IDM_FOLDERMENU, "~Folder",
                      {
                          Command(IDM_OPENFOLDER, "Open Folder..."),
                          Command(IDM_VIEWFOLDER, "~View Folder Contents..."),
                      }),
          }};
}

}  // namespace

// Each call builds the three templates afresh, so a repeated call hands over complete menus again.
// RegisterResources runs this before RegisterPictures, so the tool bar template names picture ids
// that are registered only later in the same run.
void RegisterMenus() {
  pm::RegisterMenuTemplate(MainMenu());
  pm::RegisterMenuTemplate(ToolBar());
  pm::RegisterMenuTemplate(TranslationMenu());
}

}  // namespace qv::resources
