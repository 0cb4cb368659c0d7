// The verse folder headless: its record and file (round trip, a full file,
// damaged files refused), saving in place of an older file, a cancelled
// Open Folder, and the Folder dialog's list, delete, clear and preview.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "folder/folder.h"
#include "folder/folder_internal.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/filepick_ids.h"
#include "resources/folder_ids.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::testing {
namespace {

using ByteVec = std::vector<std::uint8_t>;

// Exercises the verse folder from its record encoding up to its dialog, without a screen. Tests
// plant entries directly in the folder block, queue what the user would do in the Folder and
// file-open dialogs, and then open the dialog, which plays the queued action. An action therefore
// has to be queued before the call that opens its dialog; an Open Folder with none queued counts
// as cancelled. Results are read from the folder's entries, the list and preview controls, the
// saved bytes and the recorded message boxes. Preview delays pass on a clock the tests move by
// hand.
FOLDER Entry(const char* abbreviation, USHORT first, USHORT last) {
  FOLDER f{};
  std::strncpy(f.szTransAbbrev, abbreviation, sizeof f.szTransAbbrev - 1);
  f.usFirstVerse = first;
  f.usLastVerse = last;
  return f;
}

// Joins the records as a folder file holds them, 18 bytes each with no header. It relies on
// EncodeFolder, whose bytes the record test pins against a literal.
ByteVec Encode(const std::vector<FOLDER>& entries) {
  ByteVec bytes;
  for (const FOLDER& f : entries) EncodeFolder(f, &bytes);
  return bytes;
}

// John and Revelation only: John 11:1 is verse 1 here, verse 8 in "TNY".
ImageInput LaterBooks() {
  // Only three verses exist here: John 11:1, John 11:2 and Revelation 22:1. A number such as 8,
  // valid in TNY, points at nothing.
  return MakeInput(
      "Later Books", "LTR", {{"John", "John", 'N'}, {"Revelation", "Rev", 'N'}},
      {{1, 11, "Jesus wept."}, {1, 11, "Then said the Jews."}, {2, 22, "And he shewed me."}});
}

// Each test starts with the small TNY translation open in slot 0 and its indices loaded; the tests
// count on its having 12 verses.
class FolderTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    WriteTiny();
    ASSERT_EQ(StartMain(), 0);
    client_ = OpenRecordingSlot(0, "TNY");
    ASSERT_NE(client_, NULLHANDLE);
    ASSERT_EQ(fnLoadIndices(client_), 0);
  }
  void TearDown() override {
    pm::ClearFaults();
    ReaderTest::TearDown();
  }

  // Appends without a check, so the caller must stay below kMaxFolderItems. The count is at once
  // the index of the new record.
  static void Add(const FOLDER& f) { folder::Entries()[qv::Folder().sNumFolderItems++] = f; }
  // Returns a copy, so a snapshot taken before an operation can be compared with the folder after
  // it.
  static std::vector<FOLDER> Folder() {
    return std::vector<FOLDER>(folder::Entries(), folder::Entries() + qv::Folder().sNumFolderItems);
  }
  static std::vector<USHORT> FirstVerses() {
    std::vector<USHORT> out;
    for (const FOLDER& f : Folder()) out.push_back(f.usFirstVerse);
    return out;
  }

  // The file-open dialog's next run answers with `name` typed and Open pressed.
  static void ChooseFile(const std::string& name) {
    // The name is captured by value because the action runs later, when the caller's string may be
    // gone. Actions are queued by dialog id, so a file choice can be queued ahead of the Folder
    // dialog whose Save button will need it.
    pm::QueueDialogAction(IDD_FILEPICK, [name](HWND dlg) {
      // Lets the dialog finish its pending start-up messages before the name is typed.
      pm::DispatchPending();
      pm::InputText(WinWindowFromID(dlg, IDC_FP_FILENAME), name);
      pm::InputButton(WinWindowFromID(dlg, IDC_FP_OPEN));
    });
  }

  // Runs the Folder dialog with `action` once it has started.
  void View(std::function<void(HWND)> action) {
    pm::QueueDialogAction(IDD_FOLDER, [action](HWND dlg) {
      pm::DispatchPending();
      action(dlg);
    });
    fnViewFolder(client_);
  }

  static std::vector<std::string> Lines(HWND dlg) {
    std::vector<std::string> out;
    for (const pm::ListItemState& item :
         pm::ControlStateOf(WinWindowFromID(dlg, IDC_FOLDER_LIST)).items) {
      out.push_back(item.text);
    }
    return out;
  }
  static std::string Preview(HWND dlg) {
    // Text beyond 2047 characters would be cut, so expected previews must be shorter.
    CHAR text[2048] = {};
    WinQueryWindowText(WinWindowFromID(dlg, IDC_FOLDER_PREVIEW), sizeof text, text);
    return text;
  }
  // Lines count from 0. Selecting a second line adds to the selection, which is how the delete
  // test marks two lines.
  static void Select(HWND dlg, SHORT line) {
    pm::InputListSelect(WinWindowFromID(dlg, IDC_FOLDER_LIST), line, true);
    pm::DispatchPending();
  }
  static void Press(HWND dlg, USHORT id) {
    pm::InputButton(WinWindowFromID(dlg, id));
    pm::DispatchPending();
  }
  // Moves the clock and then delivers the timer messages that have come due; without the dispatch
  // the preview would not change.
  static void Wait(ULONG ms) {
    pm::AdvanceClock(ms);
    pm::DispatchPending();
  }
  std::string VerseText(HWND client, USHORT v) {
    std::string text;
    EXPECT_EQ(fnGetWholeVerseText(client, v, &text), 0);
    return text;
  }

  HWND client_ = NULLHANDLE;
};

// ---- the record ---------------------------------------------------------------------

TEST_F(FolderTest, RecordIsEighteenLittleEndianBytesAndEveryFaultIsNamed) {
  // Every byte of the numbers differs, so a swapped order or field would show: 0x1234 is stored as
  // 34 12, 0xABCD as CD AB and the flag as 4 3 2 1. Ten bytes of abbreviation, two verse numbers
  // of two bytes and a flag of four make 18.
  FOLDER f = Entry("KJV", 0x1234, 0xABCD);
  f.fFlag = 0x01020304;
  ByteVec bytes;
  EncodeFolder(f, &bytes);
  const ByteVec golden = {'K', 'J', 'V', 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0xCD, 0xAB, 4, 3, 2, 1};
  EXPECT_EQ(bytes, golden);
  FOLDER back{};
  ASSERT_TRUE(DecodeFolder(bytes, &back).ok());
  EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0);
  // Each length from 0 to 17 bytes has to be reported as truncated, not only those that end
  // between fields.
  for (size_t n = 0; n < bytes.size(); ++n) {
    const Status s = DecodeFolder(Bytes(bytes.data(), n), &back);
    EXPECT_EQ(s.code(), StatusCode::kTruncated) << n << " bytes";
  }
  // Fills the whole ten-byte abbreviation, leaving no terminating zero. The length is right, so
  // the fault is a bad value and not a truncation.
  std::memset(bytes.data(), 'A', 10);
  const Status s = DecodeFolder(bytes, &back);
  EXPECT_EQ(s.code(), StatusCode::kBadValue);
  EXPECT_NE(s.message().find("abbreviation"), std::string::npos) << s.message();
}

// ---- the file -------------------------------------------------------------------------

TEST_F(FolderTest, SavedThreeEntriesMakeA54ByteFileThatLoadsBackInOrder) {
  // The entries are out of verse order on purpose: a save or load that sorted them would fail the
  // comparison. Three records of 18 bytes give the 54.
  const std::vector<FOLDER> three = {Entry("TNY", 1, 3), Entry("TNY", 8, 8), Entry("TNY", 5, 7)};
  for (const FOLDER& f : three) Add(f);
  ChooseFile("THREE.FOL");
  View([](HWND dlg) { Press(dlg, IDC_FOLDER_SAVE); });
  const ByteVec bytes = ReadFile(dir_.File("THREE.FOL"));
  EXPECT_EQ(bytes.size(), 54u);
  EXPECT_EQ(bytes, Encode(three));

  // Emptied first, so the entries found after loading can only have come from the file.
  fnClearFolder(client_);
  ChooseFile("THREE.FOL");
  fnLoadFolder(client_);
  ASSERT_EQ(qv::Folder().sNumFolderItems, 3);
  EXPECT_EQ(Encode(Folder()), Encode(three));
  EXPECT_TRUE(services_->boxes.empty());
}

TEST_F(FolderTest, AFileOfAThousandRecordsLoadsEveryOne) {
  std::vector<FOLDER> full;
  // The remainder keeps verse numbers within TNY's 1 to 12. The last record, i = 999, would be
  // verse 4 and is replaced by verse 12, so its arrival can be recognised.
  for (int i = 0; i < kMaxFolderItems; ++i) full.push_back(Entry("TNY", 1 + i % 12, 1 + i % 12));
  full.back() = Entry("TNY", 12, 12);
  WriteFile(dir_.File("FULL.FOL"), Encode(full));
  ChooseFile("FULL.FOL");
  fnLoadFolder(client_);
  ASSERT_EQ(qv::Folder().sNumFolderItems, kMaxFolderItems);
  EXPECT_EQ(folder::Entries()[kMaxFolderItems - 1].usFirstVerse, 12);
}

TEST_F(FolderTest, AnEmptyFileIsAnEmptyFolder) {
  // Two entries are loaded first so that the zero further down shows the empty file replacing
  // them. No box is expected: an empty file is a valid folder.
  WriteFile(dir_.File("FULL.FOL"), Encode({Entry("TNY", 2, 4), Entry("TNY", 5, 5)}));
  ChooseFile("FULL.FOL");
  fnLoadFolder(client_);
  ASSERT_EQ(qv::Folder().sNumFolderItems, 2);
  WriteFile(dir_.File("EMPTY.FOL"), ByteVec{});
  ChooseFile("EMPTY.FOL");
  fnLoadFolder(client_);
  EXPECT_EQ(qv::Folder().sNumFolderItems, 0);
  EXPECT_TRUE(services_->boxes.empty());
}

TEST_F(FolderTest, ADamagedFileIsRefusedByNameAndTheFolderStaysAsItWas) {
  const FOLDER good = Entry("TNY", 2, 4);
  ByteVec unterminated = Encode({good, good});
  // Offset 18 is the start of the second record. The first one is good, so a loader that stored
  // records as it read them would already have changed the folder before refusing.
  std::memset(unterminated.data() + 18, 'X', 10);
  std::vector<FOLDER> too_many(kMaxFolderItems + 1, good);
  ByteVec partial = Encode({good, good});
  // Leaves 32 of 36 bytes, one whole record and 14 bytes of the next.
  partial.resize(partial.size() - 4);
  struct Case {
    const char* name;
    ByteVec bytes;
    const char* reason;
  };
  // TNY ends at verse 12, so 13 is the first number outside it. In the range 12 to 13 only the
  // last verse is wrong, which shows that both ends are checked.
  const Case cases[] = {
      {"partial record", partial, "not whole entries"},
      {"unterminated abbreviation", unterminated, "abbreviation"},
      {"verse 0", Encode({good, Entry("TNY", 0, 3)}), "outside translation TNY"},
      {"first verse past the end", Encode({Entry("TNY", 13, 13)}), "outside translation TNY"},
      {"last verse past the end", Encode({Entry("TNY", 12, 13)}), "outside translation TNY"},
      {"no verse", Encode({Entry("TNY", 0xFFFF, 0xFFFF)}), "outside translation TNY"},
      {"more than a folder holds", Encode(too_many), "more than 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fnClearFolder(client_);
    // The folder is refilled for every case with entries that appear in none of the files, so even
    // a partial load would differ from the snapshot.
    Add(Entry("TNY", 9, 9));
    Add(Entry("TNY", 10, 11));
    const ByteVec before = Encode(Folder());
    services_->boxes.clear();
    WriteFile(dir_.File("BAD.FOL"), c.bytes);
    ChooseFile("BAD.FOL");
    fnLoadFolder(client_);
    EXPECT_EQ(Encode(Folder()), before);
    ASSERT_EQ(services_->boxes.size(), 1u);
    const pm::RecordedBox& box = services_->boxes[0];
    EXPECT_EQ(box.caption, "Error");
    EXPECT_NE(box.style & MB_WARNING, 0u);
    EXPECT_NE(box.text.find(dir_.File("BAD.FOL")), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
  }
}

TEST_F(FolderTest, ACancelledOpenFolderLeavesTheFolderAsItWas) {
  Add(Entry("TNY", 1, 2));
  Add(Entry("TNY", 8, 9));
  const ByteVec before = Encode(Folder());
  fnLoadFolder(client_);  // no answer queued: the file-open dialog is cancelled
  EXPECT_EQ(Encode(Folder()), before);
  EXPECT_TRUE(services_->boxes.empty());
}

TEST_F(FolderTest, SavingReplacesALongerFileWithExactlyTheFoldersRecords) {
  // Five records take 90 bytes and the folder's two take 36, so an overwrite without shortening
  // the file would leave 54 old bytes at its end.
  WriteFile(dir_.File("OLD.FOL"), Encode(std::vector<FOLDER>(5, Entry("TNY", 1, 1))));
  Add(Entry("TNY", 7, 7));
  Add(Entry("TNY", 8, 9));
  ChooseFile("OLD.FOL");
  View([](HWND dlg) { Press(dlg, IDC_FOLDER_SAVE); });
  EXPECT_EQ(ReadFile(dir_.File("OLD.FOL")), Encode(Folder()));
}

// Whatever fails, the old file stays whole and the box names the file and
// the reason (a read-only directory refuses the new file beside it).
TEST_F(FolderTest, AFailedSaveKeepsTheOldFileWholeAndSaysWhy) {
  const ByteVec old = Encode(std::vector<FOLDER>(5, Entry("TNY", 1, 1)));
  struct Case {
    const char* name;
    pm::FileOp op;
    APIRET rc;
    const char* reason;
  } cases[] = {
      {"disk full", pm::FileOp::kWrite, ERROR_DISK_FULL, "the disk is full"},
      {"read-only directory", pm::FileOp::kOpen, ERROR_ACCESS_DENIED,
       "access is denied (the file or its directory is read-only)"},
      {"cannot replace the old file", pm::FileOp::kMove, ERROR_ACCESS_DENIED,
       "access is denied (the file or its directory is read-only)"},
  };
  Add(Entry("TNY", 7, 7));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir_.File("OLD.FOL"), old);
    services_->Clear();
    // The save writes a new file beside the old one and then moves it into place. Failing the
    // open, the write or the move of that new file strikes each stage before OLD.FOL is replaced.
    pm::InjectFileFault("OLD.FOL.new", c.op, c.rc);
    ChooseFile("OLD.FOL");
    View([](HWND dlg) { Press(dlg, IDC_FOLDER_SAVE); });
    pm::ClearFaults();
    EXPECT_EQ(ReadFile(dir_.File("OLD.FOL")), old);
    // The half-made file must not be left behind either.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("OLD.FOL.new")));
    ASSERT_EQ(services_->boxes.size(), 1u);
    EXPECT_EQ(services_->boxes[0].text, "The folder could not be saved to " + dir_.File("OLD.FOL") +
                                            ": " + c.reason + ". The file is as it was.");
  }
}

// Open Folder of a file that is not there, or is no file: the folder stays
// as it was and the box says which file and why (the beep stays). A pipe is
// refused at once, never waited on.
TEST_F(FolderTest, AFolderFileThatCannotBeOpenedIsNamedWithTheReason) {
  Add(Entry("TNY", 1, 2));
  const ByteVec before = Encode(Folder());
  std::filesystem::create_directory(dir_.File("DIR.FOL"));
  // No one writes to this pipe, so an ordinary open for reading would block.
  ASSERT_EQ(::mkfifo(dir_.File("PIPE.FOL").c_str(), 0644), 0);
  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {
      {"MISSING.FOL", "the file does not exist"},
      {"DIR.FOL", "it is a directory"},
      {"PIPE.FOL", "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = dir_.File(c.file);
    const HWND client = client_;
    // The first attempt is made under a time limit, and ASSERT ends the test if it waits. It is
    // then repeated after a Clear so that exactly one beep and one box are counted.
    ASSERT_TRUE(FinishesWithin(10, [&] { return !folder::LoadFolderFrom(client, path.c_str()); }))
        << "opening the folder file waited";
    services_->Clear();
    EXPECT_FALSE(folder::LoadFolderFrom(client_, path.c_str()));
    EXPECT_EQ(Encode(Folder()), before);
    EXPECT_EQ(services_->beeps.size(), 1u);
    ASSERT_EQ(services_->boxes.size(), 1u);
    EXPECT_EQ(services_->boxes[0].text, "The folder file " + path + " could not be opened: " +
                                            c.reason + ". The folder is as it was.");
  }
  // The same through Open Folder's file-open dialog.
  services_->Clear();
  ChooseFile("MISSING.FOL");
  fnLoadFolder(client_);
  EXPECT_EQ(Encode(Folder()), before);
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_NE(
      services_->boxes[0].text.find("MISSING.FOL could not be opened: the file does not exist"),
      std::string::npos)
      << services_->boxes[0].text;
}

// ---- the dialog ------------------------------------------------------------------------

TEST_F(FolderTest, LinesShowBothReferencesInTwelveCharactersAndTheAbbreviation) {
  Add(Entry("TNY", 1, 3));
  Add(Entry("TNY", 8, 9));
  View([](HWND dlg) {
    // Each reference is padded to 12 characters: "Gen  1:1" has 8 and gets 4 spaces, "John 11:1"
    // has 9 and gets 3. The separator's own space follows.
    EXPECT_EQ(Lines(dlg), (std::vector<std::string>{"Gen  1:1     - Gen  1:3     TNY",
                                                    "John 11:1    - John 11:2    TNY"}));
  });
}

TEST_F(FolderTest, DeletingLinesTwoAndFourOfFiveKeepsOneThreeAndFiveInStep) {
  for (USHORT v = 1; v <= 5; ++v) Add(Entry("TNY", v, v));
  std::vector<std::string> lines_before;
  View([&](HWND dlg) {
    lines_before = Lines(dlg);
    // Indices 1 and 3 are lines two and four. Removing index 1 moves the old line four to index 2,
    // so a delete that went on with the old index 3 would take verse 5 instead of 4.
    Select(dlg, 1);
    Select(dlg, 3);
    EXPECT_TRUE(WinIsControlEnabled(dlg, IDC_FOLDER_DELETE));
    Press(dlg, IDC_FOLDER_DELETE);
    EXPECT_EQ(Lines(dlg),
              (std::vector<std::string>{lines_before[0], lines_before[2], lines_before[4]}));
    EXPECT_FALSE(WinIsControlEnabled(dlg, IDC_FOLDER_DELETE));
    // Checks that the list and the entries were shortened alike: each line left must preview the
    // verse of the entry at the same index.
    for (SHORT line = 0; line < 3; ++line) {
      Select(dlg, line);
      Wait(kFolderPreviewMs);
      EXPECT_EQ(Preview(dlg), folder::PreviewText(0, FirstVerses()[line])) << "line " << line;
    }
  });
  EXPECT_EQ(FirstVerses(), (std::vector<USHORT>{1, 3, 5}));
}

// The preview of a deleted or cleared entry goes with it; selecting a line
// afterwards shows that line's entry, one of the same verse included.
TEST_F(FolderTest, ThePreviewShowsNothingOfADeletedOrClearedEntry) {
  for (const USHORT id : {IDC_FOLDER_DELETE, IDC_FOLDER_CLEAR}) {
    SCOPED_TRACE(id);
    qv::Folder().sNumFolderItems = 0;
    Add(Entry("TNY", 8, 8));
    Add(Entry("TNY", 8, 8));
    Add(Entry("TNY", 1, 1));
    View([&](HWND dlg) {
      Select(dlg, 0);
      Wait(kFolderPreviewMs);
      ASSERT_EQ(Preview(dlg), "Jesus wept. ");
      Press(dlg, id);
      EXPECT_EQ(Preview(dlg), "");
      // The second look, a full delay later, catches a timer still running that would bring the
      // old text back.
      Wait(kFolderPreviewMs);
      EXPECT_EQ(Preview(dlg), "");
      // Clear leaves no line to select, so the rest applies to deletion only.
      if (id != IDC_FOLDER_DELETE) return;
      Select(dlg, 0);  // the other entry of verse 8
      Wait(kFolderPreviewMs);
      EXPECT_EQ(Preview(dlg), "Jesus wept. ");
      // Deleted before its half second is up: its preview never comes.
      Select(dlg, 1);
      Wait(kFolderPreviewMs - 100);
      Press(dlg, id);
      Wait(kFolderPreviewMs);
      EXPECT_EQ(Preview(dlg), "");
    });
  }
}

TEST_F(FolderTest, KeysRestartThePreviewTimer) {
  Add(Entry("TNY", 8, 8));
  View([&](HWND dlg) {
    const HWND list = WinWindowFromID(dlg, IDC_FOLDER_LIST);
    Select(dlg, 0);
    // Twice the delay less 100 ms passes in all, more than one full delay since the selection but
    // 100 ms too little since the key. The last 100 ms then complete the delay counted from the
    // key.
    Wait(kFolderPreviewMs - 100);
    // The key goes to the window with the focus, so the list must have it first.
    WinSetFocus(HWND_DESKTOP, list);
    pm::InputKey(KC_CHAR, 'j', 0);
    pm::DispatchPending();
    Wait(kFolderPreviewMs - 100);
    EXPECT_EQ(Preview(dlg), "") << "the key started the half second again";
    Wait(100);
    EXPECT_EQ(Preview(dlg), "Jesus wept. ");
  });
}

TEST_F(FolderTest, ThePreviewDropsLineEndsAndKeepsOneSpaceOfARun) {
  // Guards the fixture: verse 5 must hold a line end followed by two spaces, or the test would
  // pass without trying either rule.
  ASSERT_NE(VerseText(client_, 5).find("\r\n  "), std::string::npos);
  // The entry spans verses 5 and 6, but the preview shows the text of its first verse only.
  Add(Entry("TNY", 5, 6));
  View([](HWND dlg) {
    Select(dlg, 0);
    Wait(kFolderPreviewMs);
    EXPECT_EQ(Preview(dlg),
              "Now king David was old and stricken in years; and they covered him with clothes, "
              "but he gat no heat. ");
  });
}

TEST_F(FolderTest, ClearEmptiesTheFolderAndTheListAndDisablesWhatNeedsEntries) {
  Add(Entry("TNY", 1, 1));
  Add(Entry("TNY", 2, 4));
  View([](HWND dlg) {
    EXPECT_TRUE(WinIsControlEnabled(dlg, IDC_FOLDER_CLEAR));
    EXPECT_TRUE(WinIsControlEnabled(dlg, IDC_FOLDER_SAVE));
    Press(dlg, IDC_FOLDER_CLEAR);
    EXPECT_TRUE(Lines(dlg).empty());
    EXPECT_FALSE(WinIsControlEnabled(dlg, IDC_FOLDER_CLEAR));
    EXPECT_FALSE(WinIsControlEnabled(dlg, IDC_FOLDER_SAVE));
    EXPECT_FALSE(WinIsControlEnabled(dlg, IDC_FOLDER_DELETE));
    // Copy stays enabled on an empty folder.
    EXPECT_TRUE(WinIsControlEnabled(dlg, IDC_FOLDER_COPY));
  });
  EXPECT_EQ(qv::Folder().sNumFolderItems, 0);
  // The whole block has to be zero, not just the count, so no old record remains in it.
  const auto* block = static_cast<const std::uint8_t*>(qv::Shell().pFolder);
  EXPECT_EQ(std::count(block, block + qv::Shell().lFolderSize, 0), qv::Shell().lFolderSize);
}

// An entry of a translation no window shows is carried to the active one by
// its reference, not by its bare verse number (verse 8 of "LTR" is none).
TEST_F(FolderTest, AnEntryOfAClosedTranslationIsReadByItsReferenceInTheActiveOne) {
  WriteTranslation(LaterBooks(), dir_.path());
  // LTR takes over the only slot in use, leaving TNY without a window. client_ has to follow,
  // because View opens the dialog from it.
  CloseTestSlot(0);
  const HWND later = OpenRecordingSlot(0, "LTR");
  ASSERT_EQ(fnLoadIndices(later), 0);
  client_ = later;
  Add(Entry("TNY", 8, 9));  // John 11:1-2 in TNY
  View([](HWND dlg) {
    // The reference is found through TNY's numbering, where 8 and 9 are John 11:1 and 11:2, and
    // the preview then reads LTR's verse 1. The line keeps the entry's own abbreviation.
    EXPECT_EQ(Lines(dlg), (std::vector<std::string>{"John 11:1    - John 11:2    TNY"}));
    Select(dlg, 0);
    Wait(kFolderPreviewMs);
    EXPECT_EQ(Preview(dlg), "Jesus wept. ");
  });
}

TEST_F(FolderTest, AnEntryIsReadInItsOwnTranslationWhenAWindowShowsIt) {
  WriteTranslation(LaterBooks(), dir_.path());
  const HWND later = OpenRecordingSlot(1, "LTR");  // active, slot 0 still shows TNY
  ASSERT_EQ(fnLoadIndices(later), 0);
  ASSERT_EQ(qv::Slots().sActiveTransOffset, 1);
  // With the active LTR this entry would have no reference at all, so its line proves that TNY's
  // window was used.
  Add(Entry("TNY", 7, 7));  // Esther 8:1, a book LTR lacks
  // Verse 1 is John 11:1 in LTR but Genesis 1:1 in TNY, so this line would show a mix-up the other
  // way.
  Add(Entry("LTR", 1, 1));
  View([](HWND dlg) {
    EXPECT_EQ(Lines(dlg), (std::vector<std::string>{"Esth  8:1    - Esth  8:1    TNY",
                                                    "John 11:1    - John 11:1    LTR"}));
  });
}

}  // namespace
}  // namespace qv::testing
