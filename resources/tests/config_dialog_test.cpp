// Dialog template 8000, the translation configuration editor: its controls
// with their texts and kinds, and a layout in which nothing hides another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_testing.h"
#include "resources/edit_ids.h"
#include "resources/resources.h"

namespace qv {
namespace {

// The pointer leads into the template's own controls, so it lives no longer than they do; null
// means no control has the id, and of duplicates the first is returned.
const pm::ControlTemplate* Find(const pm::DialogTemplate& dlg, USHORT id) {
  for (const pm::ControlTemplate& c : dlg.controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// Edges may touch: a control at x 90 with cx 10 is inside a box of x 0 and cx 100, since 100 <=
// 100. The sums are ints, so SHORT values cannot overflow.
bool Inside(const pm::ControlTemplate& c, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return c.x >= x && c.y >= y && c.x + c.cx <= x + cx && c.y + c.cy <= y + cy;
}

// Strict comparisons let neighbours share an edge: with a at x 0, cx 10 and b at x 10, the test 10
// < 10 fails, so they do not overlap.
bool Overlap(const pm::ControlTemplate& a, const pm::ControlTemplate& b) {
  return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

class ConfigDialogTest : public ::testing::Test {
 protected:
  // The template is looked up after registration, and the fatal check keeps a test body from
  // running with a null dlg_.
  void SetUp() override {
    pm::ResetWindowing();
    RegisterResources();
    dlg_ = pm::FindDialogTemplate(IDD_EDITTRANS);
    ASSERT_NE(dlg_, nullptr);
  }
  const pm::DialogTemplate* dlg_ = nullptr;
};

TEST_F(ConfigDialogTest, HoldsTheNoticeTheFourFieldsAndTwoButtons) {
  EXPECT_EQ(dlg_->title, "Edit Translation Configuration");
  struct Row {
    USHORT id;
    const char* cls;
    const char* text;
  };
  const std::vector<Row> rows = {
      {IDC_EDIT_INFOGROUP, WC_STATIC, "Information"},
      {IDC_EDIT_INFOLINE1, WC_STATIC,
       "Each translation has a configuration file. The configuration's"},
      {IDC_EDIT_INFOLINE1 + 1, WC_STATIC, "filename has a .CNF extension. That file must remain"},
      {IDC_EDIT_INFOLINE1 + 2, WC_STATIC, "in the same directory as QUORVELA.EXE. The icon,"},
      {IDC_EDIT_INFOLINE1 + 3, WC_STATIC, "concordance and data files can be placed in another"},
      {IDC_EDIT_INFOLINE1 + 4, WC_STATIC, "directory."},
      {IDC_EDIT_ABBREVIATIONLABEL, WC_STATIC, "Abbreviation"},
      {IDC_EDIT_ABBREVIATION, WC_ENTRYFIELD, ""},
      {IDC_EDIT_NAMELABEL, WC_STATIC, "Translation"},
      {IDC_EDIT_NAME, WC_ENTRYFIELD, ""},
      {IDC_EDIT_ICONLABEL, WC_STATIC, "Icon File"},
      {IDC_EDIT_ICON, WC_ENTRYFIELD, ""},
      {IDC_EDIT_DATADIRLABEL, WC_STATIC, "Data Directory"},
      {IDC_EDIT_DATADIR, WC_ENTRYFIELD, ""},
      {DID_OK, WC_BUTTON, "OK"},
      {DID_CANCEL, WC_BUTTON, "Cancel"},
  };
  // As long as the ids in the rows differ, equal counts and a hit for each row together mean the
  // dialog has no further control.
  EXPECT_EQ(dlg_->controls.size(), rows.size());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const pm::ControlTemplate* c = Find(*dlg_, row.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->cls, row.cls);
    EXPECT_EQ(c->text, row.text);
    EXPECT_TRUE(c->style & WS_VISIBLE);
  }
  // The kind is a value in the low four bits, not a flag, so it is masked out and compared whole.
  EXPECT_EQ(Find(*dlg_, IDC_EDIT_INFOGROUP)->style & 0xF, SS_GROUPBOX);
  for (USHORT i = 0; i < kEditInfoLines; ++i) {
    EXPECT_EQ(Find(*dlg_, static_cast<USHORT>(IDC_EDIT_INFOLINE1 + i))->font, "10.Helv");
  }
  EXPECT_TRUE(Find(*dlg_, IDC_EDIT_ABBREVIATION)->style & ES_READONLY);
  EXPECT_FALSE(Find(*dlg_, IDC_EDIT_NAME)->style & ES_READONLY);
  EXPECT_TRUE(Find(*dlg_, DID_OK)->style & BS_DEFAULT);
  EXPECT_FALSE(Find(*dlg_, DID_CANCEL)->style & BS_DEFAULT);
}

// Every control lies inside the dialog, the notice inside its group box,
// and none covers another but what the group box frames.
TEST_F(ConfigDialogTest, NothingHidesAnother) {
  const pm::ControlTemplate& group = *Find(*dlg_, IDC_EDIT_INFOGROUP);
  for (const pm::ControlTemplate& c : dlg_->controls) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(Inside(c, 0, 0, dlg_->cx, dlg_->cy));
    const bool notice = c.id >= IDC_EDIT_INFOLINE1 && c.id < IDC_EDIT_INFOLINE1 + kEditInfoLines;
    // The equality checks both directions: a notice line must be inside the box, any other control
    // must not. The box is inside itself because edges may touch, hence the id term.
    EXPECT_EQ(Inside(c, group.x, group.y, group.cx, group.cy), notice || c.id == group.id);
  }
  for (size_t i = 0; i < dlg_->controls.size(); ++i) {
    for (size_t j = i + 1; j < dlg_->controls.size(); ++j) {
      const pm::ControlTemplate& a = dlg_->controls[i];
      const pm::ControlTemplate& b = dlg_->controls[j];
      // The box overlaps the notice lines it frames, so pairs with it are left out.
      if (a.id == group.id || b.id == group.id) continue;
      EXPECT_FALSE(Overlap(a, b)) << a.id << " and " << b.id;
    }
  }
}

}  // namespace
}  // namespace qv
