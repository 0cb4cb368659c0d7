// Dialog template 1900 (Folder). Positions and sizes are dialog units from
// the dialog's bottom left. The list is wide enough for a whole line in its
// monospaced font (two 12-character references, " - ", an abbreviation).
#include "resources/folder_ids.h"
#include "resources/resources_internal.h"
#include "resources/template_builders.h"

namespace qv::resources {
namespace {

// Shared by the two group boxes "Export Folder" and "Edit Folder", so an id lookup cannot tell
// them apart. Both have class WC_STATIC and style kGroup, so their entries differ only in title
// and place. A box that code has to address needs an id of its own.
constexpr USHORT kNoId = 0xFFFF;
// LS_MULTIPLESEL lets Delete Item(s) act on several lines at once; LS_NOADJUSTPOS keeps the height
// given below instead of trimming it to whole lines.
constexpr ULONG kList = WS_VISIBLE | LS_MULTIPLESEL | LS_NOADJUSTPOS;
constexpr ULONG kPreview = WS_VISIBLE | MLS_BORDER | MLS_READONLY | MLS_WORDWRAP | MLS_VSCROLL;

constexpr SHORT kWidth = 300;
constexpr SHORT kHeight = 206;
constexpr SHORT kButtonWidth = 62;
constexpr SHORT kButtonHeight = 14;
constexpr SHORT kSmallButtonWidth = 40;

// y counts from the bottom: buttons at 4 to 18, the two button groups at 24 to 58, the contents
// group at 62 to 202. Inside it the preview (68 to 106) lies under the list (110 to 192), which
// leaves 10 units for the group's title.
pm::DialogTemplate Folder() {
  return MakeDialog(
      IDD_FOLDER, "Folder", kDialogFrame, {40, 30, kWidth, kHeight},
      {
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
      });
}

}  // namespace

void RegisterFolderDialog() {
  pm::RegisterDialogTemplate(Folder());
}

}  // namespace qv::resources
