// Dialog templates 6000 (Product Information) and 7000 (Select a
// Translation). Positions and sizes are dialog units from the dialog's bottom
// left, so the layout grows with the dialog font.
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/resources_internal.h"
#include "resources/template_builders.h"

namespace qv::resources {
namespace {

constexpr SHORT kButtonWidth = 50;
constexpr SHORT kButtonHeight = 14;
constexpr SHORT kMargin = 6;

// The list holds lines of "%-3.3s %s": a prefix, a space and a name of up to
// 79 characters. 248 units show about 60 characters of the list's font
// before it scrolls.
constexpr SHORT kSelectWidth = 260;
constexpr SHORT kSelectHeight = 150;

pm::DialogTemplate SelectTranslation() {
  constexpr SHORT kGroupY = kMargin + kButtonHeight + 4;
  constexpr SHORT kGroupWidth = kSelectWidth - 2 * kMargin;
  constexpr SHORT kGroupHeight = kSelectHeight - kGroupY - kMargin;
  return MakeDialog(
      IDD_SELECTTRANS, "Select a Translation", FCF_TITLEBAR | FCF_DLGBORDER,
      {40, 40, kSelectWidth, kSelectHeight},
      {
          MakeControl(WC_STATIC, "Available Translations", IDC_SELECT_GROUP, kGroup,
                      {kMargin, kGroupY, kGroupWidth, kGroupHeight}),
          MakeControl(WC_LISTBOX, "", IDC_SELECT_LIST, WS_VISIBLE | LS_HORZSCROLL,
                      {kMargin + 6, kGroupY + 6, kGroupWidth - 12, kGroupHeight - 18},
                      "10.System Monospaced"),
          MakeControl(WC_BUTTON, "~OK", DID_OK, WS_VISIBLE | BS_PUSHBUTTON | BS_DEFAULT,
                      {kMargin, kMargin, kButtonWidth, kButtonHeight}),
          // Disabled until a line is selected: the dialog enables it
          // when the selection changes.
          MakeControl(WC_BUTTON, "~Edit...", IDC_SELECT_EDIT,
                      WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON,
                      {kMargin + kButtonWidth + kMargin, kMargin, kButtonWidth, kButtonHeight}),
      });
}

constexpr SHORT kInfoWidth = 200;
constexpr SHORT kInfoHeight = 112;
constexpr SHORT kInfoTextX = 44;

pm::DialogTemplate ProductInformation() {
  return MakeDialog(
      IDD_PRODUCTINFO, "Product Information", kDialogFrame, {60, 60, kInfoWidth, kInfoHeight},
      {
          MakeControl(WC_STATIC, "#1", IDC_PRODUCT_ICON, WS_VISIBLE | SS_ICON, {12, 78, 22, 22}),
          MakeControl(WC_STATIC, "Quorvela", IDC_PRODUCT_TITLE, kLabel,
                      {kInfoTextX, 86, kInfoWidth - kInfoTextX - kMargin, 18}, "14.Tms Rmn"),
          MakeControl(WC_STATIC, kVersionLine, IDC_PRODUCT_VERSION, kLabel,
                      {kInfoTextX, 74, kInfoWidth - kInfoTextX - kMargin, 10}),
          MakeControl(WC_STATIC,
                      "A Bible reader with a word concordance.\n"
                      "Quorvela is free software: you may use, share\n"
                      "and change it.",
                      IDC_PRODUCT_CONTACT, WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK,
                      {12, 28, kInfoWidth - 12 - kMargin, 38}),
          MakeControl(WC_BUTTON, "OK", DID_OK, WS_VISIBLE | BS_PUSHBUTTON | BS_DEFAULT,
                      {(kInfoWidth - kButtonWidth) / 2, kMargin, kButtonWidth, kButtonHeight}),
      });
}

}  // namespace

void RegisterDialogs() {
  pm::RegisterDialogTemplate(SelectTranslation());
  pm::RegisterDialogTemplate(ProductInformation());
}

}  // namespace qv::resources
