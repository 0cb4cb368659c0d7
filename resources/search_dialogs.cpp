// Dialog templates 1600 (Search Concordance) and 1500 (Jump To). Positions
// and sizes are dialog units from the dialog's bottom left, so the layout
// grows with the dialog font. Entry fields and spin buttons are given a row
// and a half, the height a framed one-line field needs on screen; labels
// sit level with the middle of the field they name. Group boxes come after
// the controls inside them: a control made later lies below the ones made
// before it, and a frame must not lie over what it frames.
#include "resources/resources_internal.h"
#include "resources/search_ids.h"
#include "resources/template_builders.h"

namespace qv::resources {
namespace {

constexpr ULONG kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr ULONG kCheck = WS_VISIBLE | BS_AUTOCHECKBOX;
constexpr ULONG kSpin = WS_VISIBLE | SPBS_MASTER | SPBS_NUMERICONLY;

constexpr SHORT kFieldHeight = 12;
constexpr SHORT kButtonWidth = 40;
constexpr SHORT kButtonHeight = 14;

// OK starts disabled: the dialog enables it once Words holds text.
pm::DialogTemplate SearchConcordance() {
  return MakeDialog(
      IDD_SEARCHCONC, "Search Concordance", kDialogFrame, {30, 30, 284, 120},
      {
          MakeControl(WC_STATIC, "Select a method and enter the word(s) to search for.",
                      IDC_SC_PROMPT, kLabel, {10, 106, 264, 8}),
          MakeControl(WC_BUTTON, "AND", IDC_SC_AND, kRadio, {18, 83, 32, 10}),
          MakeControl(WC_BUTTON, "OR", IDC_SC_OR, kRadio, {54, 83, 30, 10}),
          MakeControl(WC_STATIC, "Words", IDC_SC_WORDSLABEL, kLabel, {10, 66, 34, 8}),
          MakeControl(WC_ENTRYFIELD, "", IDC_SC_WORDS, kEntry, {47, 64, 228, kFieldHeight}),
          MakeControl(WC_STATIC, "From", IDC_SC_FROMLABEL, kLabel, {15, 33, 24, 8}),
          MakeControl(WC_ENTRYFIELD, "", IDC_SC_FROM, kEntry, {40, 31, 58, kFieldHeight}),
          MakeControl(WC_STATIC, "To", IDC_SC_TOLABEL, kLabel, {104, 33, 14, 8}),
          MakeControl(WC_ENTRYFIELD, "", IDC_SC_TO, kEntry, {119, 31, 58, kFieldHeight}),
          MakeControl(WC_BUTTON, "Old Testament", IDC_SC_OLDTEST, kCheck, {192, 38, 80, 10}),
          MakeControl(WC_BUTTON, "New Testament", IDC_SC_NEWTEST, kCheck, {192, 27, 80, 10}),
          MakeControl(WC_STATIC, "Method", IDC_SC_METHODGROUP, kGroup, {10, 80, 80, 22}),
          MakeControl(WC_STATIC, "Range Limitations", IDC_SC_RANGEGROUP, kGroup, {10, 24, 172, 34}),
          MakeControl(WC_STATIC, "Quick", IDC_SC_QUICKGROUP, kGroup, {186, 24, 90, 34}),
          MakeControl(WC_BUTTON, "OK", DID_OK, kPush | BS_DEFAULT | WS_DISABLED,
                      {90, 4, kButtonWidth, kButtonHeight}),
          MakeControl(WC_BUTTON, "Cancel", DID_CANCEL, kPush,
                      {149, 4, kButtonWidth, kButtonHeight}),
      });
}

// Everything but the two mode buttons starts disabled except the book list:
// choosing a mode enables its group.
pm::DialogTemplate JumpTo() {
  constexpr ULONG kOff = WS_DISABLED;
  return MakeDialog(
      IDD_JUMPTO, "Jump To", kDialogFrame, {40, 20, 230, 170},
      {
          MakeControl(WC_BUTTON, "Type it manually", IDC_JT_TYPEMODE, kRadio, {16, 150, 83, 10}),
          MakeControl(WC_BUTTON, "Select It", IDC_JT_SELECTMODE, kRadio, {16, 137, 60, 10}),
          MakeControl(WC_STATIC, "Reference", IDC_JT_REFLABEL, kLabel | kOff, {15, 110, 45, 8}),
          MakeControl(WC_ENTRYFIELD, "", IDC_JT_REFERENCE, kEntry | kOff,
                      {63, 108, 145, kFieldHeight}),
          MakeControl(WC_BUTTON, "Book Order", IDC_JT_BOOKORDER, kCheck | kOff, {15, 75, 63, 10}),
          MakeControl(WC_STATIC, "Book", IDC_JT_BOOKLABEL, kLabel | kOff, {85, 86, 30, 8}),
          // One row: the screen's combo box drops its list below it.
          MakeControl(WC_COMBOBOX, "", IDC_JT_BOOK, WS_VISIBLE | CBS_SIMPLE,
                      {83, 72, 74, kFieldHeight}),
          MakeControl(WC_STATIC, "Chapter", IDC_JT_CHAPTERLABEL, kLabel | kOff, {166, 86, 40, 8}),
          MakeControl(WC_SPINBUTTON, "", IDC_JT_CHAPTER, kSpin | kOff, {166, 72, 48, kFieldHeight}),
          MakeControl(WC_STATIC, "Verse", IDC_JT_VERSELABEL, kLabel | kOff, {166, 60, 30, 8}),
          MakeControl(WC_SPINBUTTON, "", IDC_JT_VERSE, kSpin | kOff, {166, 46, 48, kFieldHeight}),
          MakeControl(WC_STATIC, "", IDC_JT_MODEGROUP, kGroup, {9, 133, 93, 34}),
          MakeControl(WC_STATIC, "Type", IDC_JT_TYPEGROUP, kGroup | kOff, {9, 103, 211, 27}),
          MakeControl(WC_STATIC, "Select", IDC_JT_SELECTGROUP, kGroup | kOff, {9, 22, 211, 79}),
          MakeControl(WC_BUTTON, "OK", DID_OK, kPush | BS_DEFAULT,
                      {47, 4, kButtonWidth, kButtonHeight}),
          MakeControl(WC_BUTTON, "Cancel", DID_CANCEL, kPush, {93, 4, kButtonWidth, kButtonHeight}),
          MakeControl(WC_BUTTON, "Help", IDC_JT_HELP, kPush | BS_HELP,
                      {139, 4, kButtonWidth, kButtonHeight}),
      });
}

}  // namespace

void RegisterSearchDialogs() {
  pm::RegisterDialogTemplate(SearchConcordance());
  pm::RegisterDialogTemplate(JumpTo());
}

}  // namespace qv::resources
