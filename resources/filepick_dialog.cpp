// Dialog template 2300 (File Open). Positions and sizes are dialog units
// from the dialog's bottom left (x in quarters of the font's average
// character, y in eighths of its row), so the layout grows with the dialog
// font. Fields are a row and a half high, the height a framed one-line field
// needs on screen; labels sit level with the middle of the field they name.
#include "resources/filepick_ids.h"
#include "resources/resources_internal.h"
#include "resources/template_builders.h"

namespace qv::resources {
namespace {

constexpr SHORT kWidth = 248;
constexpr SHORT kHeight = 172;
constexpr SHORT kMargin = 6;
constexpr SHORT kFieldHeight = 12;
constexpr SHORT kLabelWidth = 44;  // "Filename" and "Drive" with room to spare
constexpr SHORT kFieldX = kMargin + kLabelWidth + 2;
constexpr SHORT kFieldWidth = kWidth - kFieldX - kMargin;
constexpr SHORT kButtonWidth = 50;
constexpr SHORT kButtonHeight = 14;
constexpr SHORT kButtonGap = 10;

// The two lists side by side, each in its group box; the group's title
// takes the top row and a bit inside the box.
constexpr SHORT kGroupY = kMargin + kButtonHeight + 6;
constexpr SHORT kGroupHeight = 92;
constexpr SHORT kGroupWidth = (kWidth - 3 * kMargin) / 2;
constexpr SHORT kListInset = 6;
constexpr SHORT kListHeight = kGroupHeight - kListInset - 12;
constexpr SHORT kWhereY = kGroupY + kGroupHeight + 6;
constexpr SHORT kDriveY = kWhereY + 12;
constexpr SHORT kFileY = kDriveY + kFieldHeight + 4;

pm::DialogTemplate FileOpen() {
  constexpr SHORT kFilesX = kMargin;
  constexpr SHORT kDirsX = 2 * kMargin + kGroupWidth;
  constexpr SHORT kOpenX = (kWidth - 2 * kButtonWidth - kButtonGap) / 2;
  return MakeDialog(
      IDD_FILEPICK, "File Open", kDialogFrame, {40, 40, kWidth, kHeight},
      {
          MakeControl(WC_STATIC, "Filename", IDC_FP_FILENAMELABEL, kLabel,
                      {kMargin, kFileY, kLabelWidth, kFieldHeight}),
          MakeControl(WC_ENTRYFIELD, "", IDC_FP_FILENAME, kEntry,
                      {kFieldX, kFileY, kFieldWidth, kFieldHeight}),
          MakeControl(WC_STATIC, "Drive", IDC_FP_DRIVELABEL, kLabel,
                      {kMargin, kDriveY, kLabelWidth, kFieldHeight}),
          MakeControl(WC_COMBOBOX, "", IDC_FP_DRIVE, WS_VISIBLE | CBS_DROPDOWNLIST,
                      {kFieldX, kDriveY, kFieldWidth, kFieldHeight}),
          // The listed directory, as the paths the dialog returns begin.
          MakeControl(WC_STATIC, "", IDC_FP_WHERE, kLabel,
                      {kMargin, kWhereY, kWidth - 2 * kMargin, 10}),
          // Each list comes before its group box, so that it lies above the box
          // and takes the clicks on screen.
          MakeControl(WC_LISTBOX, "", IDC_FP_FILES, WS_VISIBLE | LS_HORZSCROLL,
                      {kFilesX + kListInset, kGroupY + kListInset, kGroupWidth - 2 * kListInset,
                       kListHeight}),
          MakeControl(WC_STATIC, "Files", IDC_FP_FILESGROUP, kGroup,
                      {kFilesX, kGroupY, kGroupWidth, kGroupHeight}),
          MakeControl(WC_LISTBOX, "", IDC_FP_DIRS, WS_VISIBLE | LS_HORZSCROLL,
                      {kDirsX + kListInset, kGroupY + kListInset, kGroupWidth - 2 * kListInset,
                       kListHeight}),
          MakeControl(WC_STATIC, "Directories", IDC_FP_DIRSGROUP, kGroup,
                      {kDirsX, kGroupY, kGroupWidth, kGroupHeight}),
          MakeControl(WC_BUTTON, "Open", IDC_FP_OPEN, kPush | BS_DEFAULT,
                      {kOpenX, kMargin, kButtonWidth, kButtonHeight}),
          MakeControl(WC_BUTTON, "Cancel", IDC_FP_CANCEL, kPush,
                      {kOpenX + kButtonWidth + kButtonGap, kMargin, kButtonWidth, kButtonHeight}),
      });
}

}  // namespace

void RegisterFilePickDialog() {
  pm::RegisterDialogTemplate(FileOpen());
}

}  // namespace qv::resources
