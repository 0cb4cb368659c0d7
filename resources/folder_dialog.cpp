// Dialog template 1900 (Folder). Positions and sizes are dialog units from
// the dialog's bottom left. The list is wide enough for a whole line in its
// monospaced font (two 12-character references, " - ", an abbreviation).
#include <vector>

#include "folder/folder_ids.h"
#include "platform/core/pm_dlg.h"
#include "resources/resources_internal.h"

namespace qv::resources {
namespace {

using Control = pm::ControlTemplate;

constexpr USHORT kNoId = 0xFFFF;
constexpr ULONG kGroup = WS_VISIBLE | SS_GROUPBOX;
constexpr ULONG kPush = WS_VISIBLE | BS_PUSHBUTTON;
constexpr ULONG kList = WS_VISIBLE | LS_MULTIPLESEL | LS_NOADJUSTPOS;
constexpr ULONG kPreview = WS_VISIBLE | MLS_BORDER | MLS_READONLY | MLS_WORDWRAP | MLS_VSCROLL;

constexpr SHORT kWidth = 300;
constexpr SHORT kHeight = 206;
constexpr SHORT kButtonWidth = 62;
constexpr SHORT kButtonHeight = 14;
constexpr SHORT kSmallButtonWidth = 40;

struct Box {
  SHORT x, y, cx, cy;
};

Control MakeControl(PCSZ cls, PCSZ text, USHORT id, ULONG style, Box box, PCSZ font = "") {
  Control c;
  c.cls = cls;
  c.text = text;
  c.id = id;
  c.style = style;
  c.x = box.x;
  c.y = box.y;
  c.cx = box.cx;
  c.cy = box.cy;
  c.font = font;
  return c;
}

pm::DialogTemplate Folder() {
  pm::DialogTemplate d;
  d.id = static_cast<USHORT>(IDD_FOLDER);
  d.title = "Folder";
  d.frame_flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
  d.x = 40;
  d.y = 30;
  d.cx = kWidth;
  d.cy = kHeight;
  d.controls = {
      MakeControl(WC_STATIC, "Folder Contents", IDC_FOLDER_CONTENTS, kGroup, {6, 62, 288, 140}),
      MakeControl(WC_LISTBOX, "", IDC_FOLDER_LIST, kList, {12, 110, 276, 82},
                  "10.System Monospaced"),
      MakeControl(WC_MLE, "", IDC_FOLDER_PREVIEW, kPreview, {12, 68, 276, 38}, "10.Helv"),
      MakeControl(WC_STATIC, "Export Folder", kNoId, kGroup, {6, 24, 142, 34}),
      MakeControl(WC_BUTTON, "Copy to Clipboard", IDC_FOLDER_COPY, kPush,
                  {12, 30, kButtonWidth, kButtonHeight}),
      MakeControl(WC_BUTTON, "Write to Text file", IDC_FOLDER_WRITE, kPush,
                  {80, 30, kButtonWidth, kButtonHeight}),
      MakeControl(WC_STATIC, "Edit Folder", kNoId, kGroup, {152, 24, 142, 34}),
      MakeControl(WC_BUTTON, "Clear Folder", IDC_FOLDER_CLEAR, kPush,
                  {158, 30, kButtonWidth, kButtonHeight}),
      MakeControl(WC_BUTTON, "Delete Item(s)", IDC_FOLDER_DELETE, kPush,
                  {226, 30, kButtonWidth, kButtonHeight}),
      MakeControl(WC_BUTTON, "Hide", IDC_FOLDER_HIDE, kPush | BS_DEFAULT,
                  {6, 4, kSmallButtonWidth, kButtonHeight}),
      MakeControl(WC_BUTTON, "Save", IDC_FOLDER_SAVE, kPush,
                  {52, 4, kSmallButtonWidth, kButtonHeight}),
  };
  return d;
}

}  // namespace

void RegisterFolderDialog() {
  pm::RegisterDialogTemplate(Folder());
}

}  // namespace qv::resources
