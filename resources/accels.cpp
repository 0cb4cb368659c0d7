// Accelerator tables 1 (the main frame) and 12 (a translation frame) as data.
//
// A letter entry matches the letter in either case (the platform's rule for
// character keys), so each letter is listed once. The plain letters of table
// 12 (A, W, F) are characters without modifiers: they act only when no Ctrl
// or Alt is held, so Ctrl+F (table 1) stays the main window's although the
// translation frame is asked first. "+" and "-" are characters too, so the
// keys of the main block and of the keypad both match, with or without Shift.
#include <vector>

#include "platform/core/pm_menu.h"
#include "resources/ids.h"
#include "resources/resources_internal.h"

namespace qv::resources {
namespace {

void AddLetter(std::vector<ACCEL>& table, USHORT modifiers, char letter, USHORT cmd) {
  table.push_back({static_cast<USHORT>(AF_CHAR | modifiers),
                   static_cast<USHORT>(static_cast<unsigned char>(letter)), cmd});
}

void AddVirtualKey(std::vector<ACCEL>& table, USHORT modifiers, USHORT vk, USHORT cmd) {
  table.push_back({static_cast<USHORT>(AF_VIRTUALKEY | modifiers), vk, cmd});
}

void AddChar(std::vector<ACCEL>& table, char ch, USHORT cmd) {
  AddLetter(table, 0, ch, cmd);
}

std::vector<ACCEL> MainTable() {
  std::vector<ACCEL> table;
  AddLetter(table, AF_CONTROL, 'T', IDM_OPENTRANS);
  AddLetter(table, AF_CONTROL, 'E', IDM_CLOSETRANS);
  AddLetter(table, AF_CONTROL, 'B', IDM_ADDTRANS);  // "build"
  AddLetter(table, AF_CONTROL, 'F', IDM_OPENOUTPUT);
  AddLetter(table, AF_CONTROL, 'C', IDM_CLOSEOUTPUT);
  AddVirtualKey(table, 0, VK_F3, IDM_EXIT);
  return table;
}

std::vector<ACCEL> TranslationTable() {
  std::vector<ACCEL> table;
  AddVirtualKey(table, AF_CONTROL, VK_INSERT, IDM_COPYVERSES);
  AddLetter(table, 0, 'A', IDM_ADDTOFOLDER);
  AddLetter(table, 0, 'W', IDM_WRITEVERSES);
  AddLetter(table, AF_CONTROL, 'J', IDM_JUMPTO);
  AddLetter(table, AF_CONTROL, 'K', IDM_KEEPINSTEP);
  AddVirtualKey(table, 0, VK_END, IDM_NEXTBOOK);
  AddVirtualKey(table, 0, VK_HOME, IDM_PREVBOOK);
  AddChar(table, '+', IDM_NEXTCHAPTER);
  AddChar(table, '-', IDM_PREVCHAPTER);
  AddVirtualKey(table, 0, VK_DOWN, IDM_NEXTVERSE);
  AddVirtualKey(table, 0, VK_UP, IDM_PREVVERSE);
  AddVirtualKey(table, 0, VK_PAGEDOWN, IDM_PAGEDOWN);
  AddVirtualKey(table, 0, VK_PAGEUP, IDM_PAGEUP);
  AddVirtualKey(table, 0, VK_RIGHT, IDM_NEXTRESULT);
  AddVirtualKey(table, 0, VK_LEFT, IDM_PREVRESULT);
  AddLetter(table, AF_CONTROL, 'S', IDM_SEARCH);
  AddLetter(table, AF_CONTROL, 'R', IDM_SHOWRESULTS);
  AddLetter(table, 0, 'F', IDM_COPYFOLDER);
  return table;
}

}  // namespace

void RegisterAccelTables() {
  pm::RegisterAccelTable(IDA_MAIN, MainTable());
  pm::RegisterAccelTable(IDA_TRANSLATION, TranslationTable());
}

}  // namespace qv::resources
