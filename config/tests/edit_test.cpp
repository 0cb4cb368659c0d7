// The translation configuration editor over the tiny translation's .CNF,
// driven headless: what OK, Cancel and a failed save leave in the file, and
// the damaged records it refuses to write back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/config.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/edit_ids.h"
#include "resources/ids.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/codec.h"
#include "textstore/testing/fixture.h"

namespace qv {
namespace {

using testing::ReaderTest;

// The damage functions further down spell this name out behind the directory, so a change here has
// to be made there too.
constexpr const char* kCnf = "TNY.CNF";

class EditTest : public ReaderTest {
 protected:
  void SetUp() override {
    // The base SetUp and WriteTiny come before the snapshot, because original_ has to hold the
    // record as written and before an edit touches it.
    ReaderTest::SetUp();
    WriteTiny();
    original_ = Bytes(kCnf);
  }

  std::vector<std::uint8_t> Bytes(const std::string& name) const {
    return testing::ReadFile(dir_.File(name));
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_.File(name)); }

  // EXPECT is used because a gtest ASSERT returns without a value and so cannot stand in a
  // function that returns one. After a failed decode the caller still gets a TRANSLATION, which
  // started out zeroed.
  static TRANSLATION Decode(const std::vector<std::uint8_t>& bytes) {
    TRANSLATION tr{};
    EXPECT_TRUE(DecodeTranslation(bytes, &tr).ok());
    return tr;
  }

  // Runs the editor on prefix with one action in its dialog; returns the
  // editor's result.
  SHORT Edit(const char* prefix, std::function<void(HWND)> action) {
    // The action is queued before the call because fnEditTranslation runs the dialog and returns
    // once it has ended, too late to reach the controls.
    if (action) pm::QueueDialogAction(IDD_EDITTRANS, std::move(action));
    return fnEditTranslation(NULLHANDLE, prefix);
  }

  static HWND Item(HWND dlg, USHORT id) { return WinWindowFromID(dlg, id); }
  static std::string Text(HWND dlg, USHORT id) {
    CHAR text[200] = {};
    WinQueryDlgItemText(dlg, id, sizeof text, text);
    return text;
  }
  // The click is dispatched before Press returns, so a test can look at the button's effect on the
  // next line.
  static void Press(HWND dlg, USHORT id) {
    pm::InputButton(Item(dlg, id));
    pm::DispatchPending();
  }

  std::vector<std::uint8_t> original_;
};

TEST_F(EditTest, TheFieldsShowTheRecordAndOkWithoutChangesWritesTheSameBytes) {
  ASSERT_EQ(original_.size(), kTranslationBytes);
  std::string abbreviation, name;
  bool ok_enabled = false, abbreviation_read_only = false, name_has_focus = false;
  // Control values are copied out while the dialog exists and checked after it has ended. OK comes
  // last in the action because it closes the dialog.
  const SHORT result = Edit("TNY", [&](HWND dlg) {
    abbreviation = Text(dlg, IDC_EDIT_ABBREVIATION);
    name = Text(dlg, IDC_EDIT_NAME);
    ok_enabled = WinIsControlEnabled(dlg, DID_OK);
    name_has_focus = WinQueryFocus(HWND_DESKTOP) == Item(dlg, IDC_EDIT_NAME);
    abbreviation_read_only = pm::ControlStateOf(Item(dlg, IDC_EDIT_ABBREVIATION)).read_only;
    Press(dlg, DID_OK);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(abbreviation, "TNY");
  EXPECT_EQ(name, "Tiny Test Bible");
  EXPECT_TRUE(ok_enabled);
  EXPECT_TRUE(abbreviation_read_only);
  EXPECT_TRUE(name_has_focus);
  EXPECT_EQ(Bytes(kCnf), original_);
  EXPECT_FALSE(Exists("TNY.CNF.new"));
  EXPECT_TRUE(services_->boxes.empty());
}

TEST_F(EditTest, BytesAfterAFieldsNulAreWrittenBackAsTheyWere) {
  // A name whose array holds leftovers after its end.
  std::vector<std::uint8_t> bytes = original_;
  // The name sits at offset 0 and has 15 characters, so byte 15 stays its NUL and bytes 16 to 35
  // become 'x'. A save that cleared or refilled the whole array would lose them.
  std::memset(bytes.data() + std::strlen("Tiny Test Bible") + 1, 'x', 20);
  testing::WriteFile(dir_.File(kCnf), bytes);
  Edit("TNY", [](HWND dlg) { Press(dlg, DID_OK); });
  EXPECT_EQ(Bytes(kCnf), bytes);
}

// One row types a run of 'q' into a field and tells how much of it must reach the file. kept does
// not count the NUL that follows the stored characters.
struct CutCase {
  const char* what;
  USHORT id;
  size_t typed;
  size_t kept;
  size_t offset;  // of the field in the record
};

TEST_F(EditTest, TypedFieldsAreStoredWithWhatTheRecordKeeps) {
  const CutCase cases[] = {
      {"name of 40 (past the entry field's default limit)", IDC_EDIT_NAME, 40, 40, 0},
      {"name of 79", IDC_EDIT_NAME, 79, 78, 0},
      {"name of 120", IDC_EDIT_NAME, 120, 78, 0},
      {"icon file of 19", IDC_EDIT_ICON, 19, 18, offsetof(TRANSLATION, szIconFilename)},
      {"data directory of 99", IDC_EDIT_DATADIR, 99, 98, offsetof(TRANSLATION, szDataDirectory)},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from the untouched record, otherwise the field changed by the row before
    // would fail the comparison of the rest.
    testing::WriteFile(dir_.File(kCnf), original_);
    const std::string typed(c.typed, 'q');
    std::string shown;
    Edit("TNY", [&](HWND dlg) {
      pm::InputText(Item(dlg, c.id), typed);
      shown = Text(dlg, c.id);
      Press(dlg, DID_OK);
    });
    // A lower bound only: the entry field may show more than the record keeps, but must not cut
    // the text shorter itself.
    EXPECT_GE(shown.size(), c.kept);
    const std::vector<std::uint8_t> written = Bytes(kCnf);
    ASSERT_EQ(written.size(), kTranslationBytes);
    const char* field = reinterpret_cast<const char*>(written.data() + c.offset);
    // Building the string stops at the first NUL, so this checks both the number of characters and
    // that the terminator follows directly.
    EXPECT_EQ(std::string(field), std::string(c.kept, 'q'));
    // Nothing else of the record changed.
    std::vector<std::uint8_t> rest = written;
    // Puts the old bytes back over the stored text and its NUL, then expects the whole record to
    // match. For the name of 40 that is bytes 0 to 40, so a change from byte 41 on still fails the
    // test.
    std::memcpy(rest.data() + c.offset, original_.data() + c.offset, c.kept + 1);
    EXPECT_EQ(rest, original_);
  }
}

TEST_F(EditTest, CancelAndEscWriteNothing) {
  for (const bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "Cancel");
    const SHORT result = Edit("TNY", [&](HWND dlg) {
      // The name is changed first, so that an unwanted save would show up as a difference in the
      // file.
      pm::InputText(Item(dlg, IDC_EDIT_NAME), "Changed");
      if (esc) {
        pm::InputKey(KC_VIRTUALKEY, 0, VK_ESC);
        pm::DispatchPending();
      } else {
        Press(dlg, DID_CANCEL);
      }
    });
    EXPECT_EQ(result, static_cast<SHORT>(DID_CANCEL));
    EXPECT_EQ(Bytes(kCnf), original_);
    EXPECT_FALSE(Exists("TNY.CNF.new"));
  }
}

// One way for a record to be unusable. A null damage leaves the directory as it is, for rows where
// the prefix alone causes the refusal.
struct DamageCase {
  const char* what;
  const char* prefix;
  const char* file;  // the file the editor would write
  std::function<void(const std::string& dir)> damage;
  const char* fault;  // a word of the box's text
};

TEST_F(EditTest, ADamagedRecordIsToldAndNeverWrittenBack) {
  const DamageCase cases[] = {
      {"missing file", "ZZZ", "ZZZ.CNF", nullptr, "cannot be read"},
      {"short file", "TNY", kCnf,
       [](const std::string& dir) {
         testing::WriteFile(dir + "/TNY.CNF", std::vector<std::uint8_t>(100, 'A'));
       },
       "100 bytes"},
      {"failing checks", "TNY", kCnf,
       [this](const std::string& dir) {
         // Encoding a decoded record gives a file that is well formed except for its chapter
         // count. The name is changed as well, so that the damaged record's own name cannot be
         // mistaken for the one left by the earlier edit.
         TRANSLATION tr = Decode(original_);
         tr.sNumChapters = 0;
         std::snprintf(tr.szName, sizeof tr.szName, "Damaged Bible");
         std::vector<std::uint8_t> bytes;
         EncodeTranslation(tr, &bytes);
         testing::WriteFile(dir + "/TNY.CNF", bytes);
       },
       "0 chapters"},
      {"prefix naming another directory", "../", "../.CNF", nullptr, "cannot be edited"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier edit leaves the tiny translation's record behind.
    testing::WriteFile(dir_.File(kCnf), original_);
    Edit("TNY", [](HWND dlg) { Press(dlg, DID_OK); });
    if (c.damage) c.damage(dir_.path());
    // Taken after the damage is done, so the later checks compare with the damaged file and not
    // with the good one.
    const bool existed = Exists(c.file);
    const std::vector<std::uint8_t> before = existed ? Bytes(c.file) : std::vector<std::uint8_t>{};
    services_->Clear();

    // Starts as true so that the test fails if the action never runs.
    bool ok_enabled = true;
    std::string name;
    const SHORT result = Edit(c.prefix, [&](HWND dlg) {
      ok_enabled = WinIsControlEnabled(dlg, DID_OK);
      name = Text(dlg, IDC_EDIT_NAME);
      // OK however it comes: the button, Enter, the command itself.
      Press(dlg, DID_OK);
      pm::InputKey(KC_VIRTUALKEY, 0, VK_NEWLINE);
      WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
      pm::DispatchPending();
    });
    // The action presses no Cancel, so this result shows that none of the three OKs went through
    // as a save.
    EXPECT_EQ(result, static_cast<SHORT>(DID_CANCEL));
    EXPECT_FALSE(ok_enabled);
    EXPECT_NE(name, "Tiny Test Bible") << "an earlier edit's record is shown";
    // Exactly one box: the repeated OKs must not bring up another.
    ASSERT_EQ(services_->boxes.size(), 1u);
    const pm::RecordedBox& box = services_->boxes[0];
    EXPECT_EQ(box.caption, "Error");
    EXPECT_NE(box.style & MB_WARNING, 0u);
    // A refused prefix is reported as it was given, so that row looks for "../" and the others for
    // the file name.
    EXPECT_NE(box.text.find(c.file == std::string("../.CNF") ? "../" : c.file), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find(c.fault), std::string::npos) << box.text;
    EXPECT_EQ(Exists(c.file), existed);
    if (existed) {
      EXPECT_EQ(Bytes(c.file), before);
    }
  }
}

struct WriteFaultCase {
  const char* what;
  const char* name;
  pm::FileOp op;
  APIRET rc;
};

TEST_F(EditTest, AFailedSaveLeavesTheOldFileWholeAndIsTold) {
  // The rows fail a save at its different steps: making TNY.CNF.new, writing it, and moving it
  // over TNY.CNF. The fault is always set on the new file's name, even for the move.
  const WriteFaultCase cases[] = {
      {"disk full", "TNY.CNF.new", pm::FileOp::kWrite, ERROR_DISK_FULL},
      {"new file cannot be made", "TNY.CNF.new", pm::FileOp::kOpen, ERROR_ACCESS_DENIED},
      {"move refused", "TNY.CNF.new", pm::FileOp::kMove, ERROR_ACCESS_DENIED},
  };
  for (const WriteFaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Boxes and faults outlast one pass of the loop, so both are cleared before the next fault is
    // set.
    services_->Clear();
    pm::ClearFaults();
    pm::InjectFileFault(c.name, c.op, c.rc);
    bool open_after_fault = false;
    Edit("TNY", [&](HWND dlg) {
      pm::InputText(Item(dlg, IDC_EDIT_NAME), "Renamed Bible");
      Press(dlg, DID_OK);
      open_after_fault = !pm::IsDialogDismissed(dlg);
      // The edits are still there to save once the fault is gone.
      pm::ClearFaults();
      Press(dlg, DID_CANCEL);
    });
    EXPECT_TRUE(open_after_fault);
    EXPECT_EQ(Bytes(kCnf), original_);
    EXPECT_FALSE(Exists("TNY.CNF.new"));
    ASSERT_EQ(services_->boxes.size(), 1u);
    EXPECT_EQ(services_->boxes[0].caption, "Error");
    EXPECT_NE(services_->boxes[0].style & MB_WARNING, 0u);
    // The message names the record's own file, although the operation that failed was on
    // TNY.CNF.new.
    EXPECT_NE(services_->boxes[0].text.find("TNY.CNF could not be written"), std::string::npos)
        << services_->boxes[0].text;
  }
}

TEST_F(EditTest, TheEditedNameShowsTheNextTimeTheSelectionDialogOpens) {
  std::vector<std::string> lines_at_edit, lines_next_time;
  auto lines = [](HWND dlg) {
    std::vector<std::string> out;
    for (const auto& item : pm::ControlStateOf(WinWindowFromID(dlg, IDC_SELECT_LIST)).items) {
      out.push_back(item.text);
    }
    return out;
  };
  pm::QueueDialogAction(IDD_SELECTTRANS, [&](HWND dlg) {
    pm::InputListSelect(WinWindowFromID(dlg, IDC_SELECT_LIST), 0, true);
    pm::DispatchPending();
    // The editor opens from inside the selection dialog, so its action has to be queued before the
    // Edit button is pressed.
    pm::QueueDialogAction(IDD_EDITTRANS, [](HWND edit) {
      pm::InputText(Item(edit, IDC_EDIT_NAME), "Renamed Bible");
      Press(edit, DID_OK);
    });
    Press(dlg, IDC_SELECT_EDIT);
    // Read after the editor has saved and closed: the open list still shows the old name, and the
    // new one appears when the dialog is opened again.
    lines_at_edit = lines(dlg);
    pm::InputKey(KC_VIRTUALKEY, 0, VK_ESC);
  });
  fnSelectTranslation(NULLHANDLE);
  pm::QueueDialogAction(IDD_SELECTTRANS, [&](HWND dlg) { lines_next_time = lines(dlg); });
  fnSelectTranslation(NULLHANDLE);

  // The editor ran once, between the two selection dialogs, so the new name did come from this
  // route.
  EXPECT_EQ(pm::DialogsRun(),
            (std::vector<ULONG>{IDD_SELECTTRANS, IDD_EDITTRANS, IDD_SELECTTRANS}));
  EXPECT_EQ(lines_at_edit, std::vector<std::string>{"TNY Tiny Test Bible"});
  EXPECT_EQ(lines_next_time, std::vector<std::string>{"TNY Renamed Bible"});
  EXPECT_EQ(std::string(Decode(Bytes(kCnf)).szName), "Renamed Bible");
}

}  // namespace
}  // namespace qv
