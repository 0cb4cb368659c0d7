// Dialog template 7100 (Add Translation). Positions and sizes are dialog
// units from the dialog's bottom left. Top to bottom: the sources (the
// installed modules and a chosen file) in a group with the file button and
// the folder check box under the list; the abbreviation and the name; what
// the dialog is doing, with the progress bar; the details (what the source
// loses, the build's summary); the two buttons.
#include <utility>
#include <vector>

#include "resources/addtrans_ids.h"
#include "resources/resources_internal.h"
#include "resources/template_builders.h"

namespace qv::resources {
namespace {

constexpr SHORT kWidth = 300;
constexpr SHORT kMargin = 6;
constexpr SHORT kInset = 6;  // of a group's contents
constexpr SHORT kButtonWidth = 50;
constexpr SHORT kButtonHeight = 14;
constexpr SHORT kFieldHeight = 12;
constexpr SHORT kLineHeight = 10;

constexpr SHORT kDetailsY = kMargin + kButtonHeight + 6;
constexpr SHORT kDetailsHeight = 74;  // nine lines: a summary with its losses
constexpr SHORT kProgressY = kDetailsY + kDetailsHeight + 6;
constexpr SHORT kProgressHeight = 8;
constexpr SHORT kStatusY = kProgressY + kProgressHeight + 2;
constexpr SHORT kFieldsY = kStatusY + kLineHeight + 6;
constexpr SHORT kGroupY = kFieldsY + kFieldHeight + 6;
constexpr SHORT kFileRowY = kGroupY + kInset;
constexpr SHORT kListY = kFileRowY + kButtonHeight + 4;
constexpr SHORT kListHeight = 76;
constexpr SHORT kGroupHeight = kListY + kListHeight + 12 - kGroupY;  // the title row on top
constexpr SHORT kHeight = kGroupY + kGroupHeight + kMargin;
constexpr SHORT kInner = kWidth - 2 * kMargin;

constexpr SHORT kAbbrevLabelWidth = 50;
constexpr SHORT kAbbrevWidth = 44;
constexpr SHORT kNameLabelWidth = 24;
constexpr SHORT kNameX = kMargin + kAbbrevLabelWidth + kAbbrevWidth + 8 + kNameLabelWidth;
constexpr SHORT kChooseWidth = 64;

pm::DialogTemplate AddTranslation() {
  std::vector<pm::ControlTemplate> c;
  c.push_back(MakeControl(WC_STATIC, "Source", IDC_ADD_SOURCEGROUP, kGroup,
                          {kMargin, kGroupY, kInner, kGroupHeight}));
  c.push_back(MakeControl(WC_LISTBOX, "", IDC_ADD_SOURCES, WS_VISIBLE | LS_HORZSCROLL,
                          {kMargin + kInset, kListY, kInner - 2 * kInset, kListHeight},
                          "10.System Monospaced"));
  c.push_back(MakeControl(WC_BUTTON, "Choose ~File...", IDC_ADD_CHOOSEFILE, kPush,
                          {kMargin + kInset, kFileRowY, kChooseWidth, kButtonHeight}));
  c.push_back(MakeControl(WC_BUTTON, "All USFM files in its fol~der", IDC_ADD_WHOLEFOLDER,
                          WS_VISIBLE | WS_DISABLED | BS_AUTOCHECKBOX,
                          {kMargin + kInset + kChooseWidth + 8, kFileRowY + 2, 140, kLineHeight}));

  c.push_back(MakeControl(WC_STATIC, "~Abbreviation", IDC_ADD_ABBREVLABEL, kLabel,
                          {kMargin, kFieldsY, kAbbrevLabelWidth, kFieldHeight}));
  c.push_back(MakeControl(WC_ENTRYFIELD, "", IDC_ADD_ABBREV, kEntry,
                          {kMargin + kAbbrevLabelWidth, kFieldsY, kAbbrevWidth, kFieldHeight}));
  c.push_back(MakeControl(WC_STATIC, "~Name", IDC_ADD_NAMELABEL, kLabel,
                          {kNameX - kNameLabelWidth, kFieldsY, kNameLabelWidth, kFieldHeight}));
  c.push_back(MakeControl(WC_ENTRYFIELD, "", IDC_ADD_NAME, kEntry,
                          {kNameX, kFieldsY, kWidth - kMargin - kNameX, kFieldHeight}));

  c.push_back(MakeControl(WC_STATIC, "Choose a module or a file.", IDC_ADD_STATUS, kLabel,
                          {kMargin, kStatusY, kInner, kLineHeight}));
  c.push_back(MakeControl(WC_SLIDER, "", IDC_ADD_PROGRESS,
                          WS_VISIBLE | SLS_HORIZONTAL | SLS_READONLY | SLS_RIBBONSTRIP,
                          {kMargin, kProgressY, kInner, kProgressHeight}));
  c.push_back(MakeControl(WC_MLE, "", IDC_ADD_DETAILS,
                          WS_VISIBLE | MLS_READONLY | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL,
                          {kMargin, kDetailsY, kInner, kDetailsHeight}));

  constexpr SHORT kCloseX = kWidth - kMargin - kButtonWidth;
  constexpr SHORT kBuildX = kCloseX - kMargin - kButtonWidth;
  c.push_back(MakeControl(WC_BUTTON, "~Build", IDC_ADD_BUILD,
                          WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON | BS_DEFAULT,
                          {kBuildX, kMargin, kButtonWidth, kButtonHeight}));
  c.push_back(MakeControl(WC_BUTTON, "Close", IDC_ADD_CLOSE, kPush,
                          {kCloseX, kMargin, kButtonWidth, kButtonHeight}));
  return MakeDialog(IDD_ADDTRANS, "Add Translation", kDialogFrame, {40, 40, kWidth, kHeight},
                    std::move(c));
}

}  // namespace

void RegisterAddTranslationDialog() {
  pm::RegisterDialogTemplate(AddTranslation());
}

}  // namespace qv::resources
