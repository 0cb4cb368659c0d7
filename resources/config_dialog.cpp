// Dialog template 8000 (Edit Translation Configuration). Positions and sizes
// are dialog units from the dialog's bottom left (x in quarters of the
// font's average character, y in eighths of its row), so the layout grows
// with the dialog font. The notice's five lines fill a group box at the
// top; below it four labelled fields, one a row, and the two buttons.
#include <utility>
#include <vector>

#include "resources/edit_ids.h"
#include "resources/resources_internal.h"
#include "resources/template_builders.h"

namespace qv::resources {
namespace {

constexpr SHORT kWidth = 260;
constexpr SHORT kMargin = 6;
constexpr SHORT kButtonWidth = 50;
constexpr SHORT kButtonHeight = 14;
constexpr SHORT kButtonGap = 10;
// A framed one-line field needs a row and a half; labels sit level with
// the middle of the field they name.
constexpr SHORT kFieldHeight = 12;
constexpr SHORT kRowStep = kFieldHeight + 4;
constexpr SHORT kLabelWidth = 62;  // "Data Directory" with room to spare
constexpr SHORT kFieldX = kMargin + kLabelWidth + 2;
constexpr SHORT kFieldWidth = kWidth - kFieldX - kMargin;
constexpr SHORT kFirstRowY = kMargin + kButtonHeight + 8;  // the lowest field

// The notice: one row of 8 units a line, under the group's title row.
constexpr SHORT kInfoLineHeight = 8;
constexpr SHORT kGroupY = kFirstRowY + 4 * kRowStep + 4;
constexpr SHORT kGroupHeight = kEditInfoLines * kInfoLineHeight + 20;
constexpr SHORT kHeight = kGroupY + kGroupHeight + kMargin;
constexpr SHORT kInfoX = kMargin + 6;
constexpr SHORT kInfoWidth = kWidth - 2 * kInfoX;
constexpr const char* kInfoFont = "10.Helv";

constexpr const char* kNotice[kEditInfoLines] = {
    "Each translation has a configuration file. The configuration's",
    "filename has a .CNF extension. That file must remain",
    "in the same directory as QUORVELA.EXE. The icon,",
    "concordance and data files can be placed in another",
    "directory.",
};

struct Row {
  const char* label;
  USHORT label_id;
  USHORT field_id;
  ULONG field_style;
};

// Top to bottom.
constexpr Row kRows[] = {
    {"Abbreviation", IDC_EDIT_ABBREVIATIONLABEL, IDC_EDIT_ABBREVIATION, kEntry | ES_READONLY},
    {"Translation", IDC_EDIT_NAMELABEL, IDC_EDIT_NAME, kEntry},
    {"Icon File", IDC_EDIT_ICONLABEL, IDC_EDIT_ICON, kEntry},
    {"Data Directory", IDC_EDIT_DATADIRLABEL, IDC_EDIT_DATADIR, kEntry},
};
constexpr int kNumRows = sizeof kRows / sizeof kRows[0];

pm::DialogTemplate EditTranslation() {
  std::vector<pm::ControlTemplate> controls;
  controls.push_back(MakeControl(WC_STATIC, "Information", IDC_EDIT_INFOGROUP, kGroup,
                                 {kMargin, kGroupY, kWidth - 2 * kMargin, kGroupHeight}));
  for (USHORT i = 0; i < kEditInfoLines; ++i) {
    const SHORT y = static_cast<SHORT>(kGroupY + 6 + (kEditInfoLines - 1 - i) * kInfoLineHeight);
    controls.push_back(MakeControl(WC_STATIC, kNotice[i],
                                   static_cast<USHORT>(IDC_EDIT_INFOLINE1 + i), kLabel,
                                   {kInfoX, y, kInfoWidth, kInfoLineHeight}, kInfoFont));
  }
  for (int i = 0; i < kNumRows; ++i) {
    const SHORT y = static_cast<SHORT>(kFirstRowY + (kNumRows - 1 - i) * kRowStep);
    controls.push_back(MakeControl(WC_STATIC, kRows[i].label, kRows[i].label_id, kLabel,
                                   {kMargin, y, kLabelWidth, kFieldHeight}));
    controls.push_back(MakeControl(WC_ENTRYFIELD, "", kRows[i].field_id, kRows[i].field_style,
                                   {kFieldX, y, kFieldWidth, kFieldHeight}));
  }
  constexpr SHORT kOkX = (kWidth - 2 * kButtonWidth - kButtonGap) / 2;
  controls.push_back(MakeControl(WC_BUTTON, "OK", DID_OK, kPush | BS_DEFAULT,
                                 {kOkX, kMargin, kButtonWidth, kButtonHeight}));
  controls.push_back(
      MakeControl(WC_BUTTON, "Cancel", DID_CANCEL, kPush,
                  {kOkX + kButtonWidth + kButtonGap, kMargin, kButtonWidth, kButtonHeight}));
  return MakeDialog(IDD_EDITTRANS, "Edit Translation Configuration", kDialogFrame,
                    {40, 40, kWidth, kHeight}, std::move(controls));
}

}  // namespace

void RegisterConfigDialog() {
  pm::RegisterDialogTemplate(EditTranslation());
}

}  // namespace qv::resources
