// The Search Concordance and Jump To dialogs, driven headless on a
// recording slot of a small translation with both testaments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "resources/messages.h"
#include "resources/search_ids.h"
#include "search/search.h"
#include "search/search_dialogs.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"
#include "transwin/transwin.h"

namespace qv {
namespace {

using testing::ReaderTest;

// Verses: Genesis 1 (1-3), 2 (4-5); Malachi 1 (6-7), 2 (8), 3 (9-12);
// Matthew 1 (13-14); Acts 1 (15-16); Revelation 1 (17), 2 (18-20).
// sNumVersesInBible 21; a range to its end stops before 22. The books'
// names sort in another order than the translation's.
constexpr USHORT kEnd = 22;

// Each pair is the book and chapter of one verse, and its place in the list gives the verse
// number: {2, 2} is the eighth pair, so Malachi 2:1 is verse 8. Adding or moving a pair shifts the
// numbers expected throughout the tests. The verses share one text, so a word of it is found in
// the whole of whatever range is searched, and the size of a result shows the range alone.
ImageInput TwoTestaments() {
  const std::vector<std::pair<UCHAR, UCHAR>> chapters = {
      {1, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, {2, 1}, {2, 1}, {2, 2}, {2, 3}, {2, 3},
      {2, 3}, {2, 3}, {3, 1}, {3, 1}, {4, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 2}, {5, 2}};
  std::vector<testing::FixtureVerse> verses;
  for (const auto& [book, chapter] : chapters) {
    verses.push_back({book, chapter, "God is light and love."});
  }
  return testing::MakeInput("Two Testaments", "SRC",
                            {{"Genesis", "Gen", 'O'},
                             {"Malachi", "Mal", 'O'},
                             {"Matthew", "Matt", 'N'},
                             {"Acts", "Acts", 'N'},
                             {"Revelation", "Rev", 'N'}},
                            verses);
}

// The fixture for both dialogs. A test hands an action to Search() or Jump(), the action works the
// controls through the static helpers while the dialog is up, and the test then looks at the
// slots, the saved settings and the messages that the slot's client recorded.
class DialogTest : public ReaderTest {
 protected:
  // The order matters: the base class prepares dir_, the translation has to be on disk before a
  // slot opens it, and the indices are loaded through that slot's client window.
  void SetUp() override {
    ReaderTest::SetUp();
    testing::WriteTranslation(TwoTestaments(), dir_.path());
    client_ = testing::OpenRecordingSlot(0, "SRC");
    ASSERT_NE(client_, NULLHANDLE);
    ASSERT_EQ(fnLoadIndices(client_), 0);
    // Search() passes this handle to fnSearchConc, so the recording client also plays the main
    // client here.
    qv::Shell().hwndMainClient = client_;
  }
  // The result list outlives the dialog that filled it, so it is freed here; a test that ran no
  // search leaves the pointer null. Pointer and count are reset together, because tests build a
  // vector from the two and a stale count would run past the list.
  void TearDown() override {
    if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
    qv::Slots().Sr.paSearchList = nullptr;
    qv::Slots().Sr.usVersesInSearchList = 0;
    ReaderTest::TearDown();
  }

  static HWND Item(HWND dlg, USHORT id) { return WinWindowFromID(dlg, id); }
  // Returns at most 127 characters, the buffer less its terminator. The test of long entries reads
  // into a larger buffer of its own for that reason.
  static std::string Text(HWND dlg, USHORT id) {
    CHAR text[128] = {};
    WinQueryDlgItemText(dlg, id, sizeof text, text);
    return text;
  }
  static bool Checked(HWND dlg, USHORT id) { return pm::ControlStateOf(Item(dlg, id)).check != 0; }
  // The input is only queued by InputButton; dispatching it here means the dialog has already
  // reacted when the next line of an action reads a control.
  static void Click(HWND dlg, USHORT id) {
    pm::InputButton(Item(dlg, id));
    pm::DispatchPending();
  }
  // The text takes the place of what the field held, so typing an empty string clears it. The
  // dispatch lets the dialog see the change before the action goes on.
  static void Type(HWND dlg, USHORT id, const std::string& text) {
    pm::InputText(Item(dlg, id), text);
    pm::DispatchPending();
  }
  // The focus moves into the field and out again, as a user tabbing through.
  static void Visit(HWND dlg, USHORT id, USHORT next) {
    // Both focus moves come before the dispatch, so what the dialog does on gaining and on losing
    // the focus has happened when Visit() returns.
    WinSetFocus(HWND_DESKTOP, Item(dlg, id));
    WinSetFocus(HWND_DESKTOP, Item(dlg, next));
    pm::DispatchPending();
  }

  // The verses UM_SHOWVERSE asked the slot's client to show.
  std::vector<USHORT> Shown() {
    // Messages still waiting in the queue are delivered first, or a request posted just before the
    // dialog closed would be missed.
    pm::DispatchPending();
    std::vector<USHORT> out;
    for (const auto& m : testing::ReceivedOf(UM_SHOWVERSE)) {
      // The low word of mp1 carries the verse number. Requests to other windows are left out.
      if (m.hwnd == client_) out.push_back(SHORT1FROMMP(m.mp1));
    }
    return out;
  }

  // The action must be queued before the dialog starts, since fnSearchConc does not return until
  // the dialog has ended. Actions can therefore capture a test's locals by reference. Some return
  // without pressing OK or Cancel; those tests count on the call still returning, with nothing
  // saved.
  SHORT Search(std::function<void(HWND)> action) {
    pm::QueueDialogAction(IDD_SEARCHCONC, std::move(action));
    return fnSearchConc(qv::Shell().hwndMainClient);
  }
  // Works as Search() does, but the window to move is passed in, so the slot's own client is the
  // argument. The tests expect 1 after OK, even for a refused reference, and 2 after Esc.
  SHORT Jump(std::function<void(HWND)> action) {
    pm::QueueDialogAction(IDD_JUMPTO, std::move(action));
    return fnSearchRef(client_);
  }

  // The window of slot 0, which records messages instead of showing verses; Shown() filters on it.
  HWND client_ = NULLHANDLE;
};

// ---- Search Concordance ---------------------------------------------------------

using SearchDialogTest = DialogTest;

// One run of the dialog: the button to press, the words as typed, and the phrase expected
// afterwards both in the search slot and in the saved settings.
struct PhraseCase {
  const char* name;
  USHORT method;  // 0 none, else the radio button
  const char* words;
  const char* phrase;
};

// A prefix is added for the chosen method unless the words already begin with it: "love" with And
// gives "& love", while "& love god" stays as it is. Without a method the words pass unchanged,
// whether one or two.
TEST_F(SearchDialogTest, TheMethodPutsItsPrefixBeforeTheWordsOnce) {
  const PhraseCase kCases[] = {
      {"and one word", IDC_SC_AND, "love", "& love"},
      {"and prefixed already", IDC_SC_AND, "& love god", "& love god"},
      {"or", IDC_SC_OR, "love god", "| love god"},
      {"or prefixed already", IDC_SC_OR, "| love", "| love"},
      {"no method, two words", 0, "love god", "love god"},
      {"no method, one word", 0, "love", "love"},
  };
  for (const PhraseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const SHORT result = Search([&](HWND dlg) {
      // With method 0 no button is touched, which leaves both unchecked, as they are when the
      // dialog opens.
      if (c.method != 0) Click(dlg, c.method);
      Type(dlg, IDC_SC_WORDS, c.words);
      Click(dlg, DID_OK);
    });
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(qv::Slots().Sr.szOriginalSearchPhrase, c.phrase);
    EXPECT_STREQ(qv::Settings().SaveApp.szSRString, c.phrase);
  }
}

TEST_F(SearchDialogTest, OkFollowsTheWordsAndEnterWithoutWordsDoesNothing) {
  // A marker that must survive the whole run, since neither Enter on an empty field nor Esc may
  // save a phrase.
  std::strcpy(qv::Settings().SaveApp.szSRString, "kept");
  // Each flag starts as the opposite of what is expected, so the test fails if the action did not
  // run at all.
  bool at_open = true, after_typing = false, after_clearing = true, after_key = false;
  bool open_after_enter = false;
  Search([&](HWND dlg) {
    at_open = WinIsControlEnabled(dlg, DID_OK);
    Type(dlg, IDC_SC_WORDS, "love");
    after_typing = WinIsControlEnabled(dlg, DID_OK);
    Type(dlg, IDC_SC_WORDS, "");
    after_clearing = WinIsControlEnabled(dlg, DID_OK);
    // Enter stands for OK, which is disabled now that the field is empty, so the dialog has to
    // remain open.
    pm::InputKey(KC_VIRTUALKEY, 0, VK_ENTER);
    pm::DispatchPending();
    open_after_enter = !pm::IsDialogDismissed(dlg);
    // A key that reaches the dialog re-reads the field.
    WinSetDlgItemText(dlg, IDC_SC_WORDS, "god");
    pm::InputKey(0, 'd', 0);
    pm::DispatchPending();
    after_key = WinIsControlEnabled(dlg, DID_OK);
    pm::InputKey(KC_VIRTUALKEY, 0, VK_ESC);
  });
  EXPECT_FALSE(at_open);
  EXPECT_TRUE(after_typing);
  EXPECT_FALSE(after_clearing);
  EXPECT_TRUE(open_after_enter);
  EXPECT_TRUE(after_key);
  EXPECT_STREQ(qv::Settings().SaveApp.szSRString, "kept");
}

TEST_F(SearchDialogTest, TheWindowsSelectedWordIsOffered) {
  // The word selected in the window is kept in its slot, and the dialog reads it from there on
  // opening. OK must then be enabled at once, without typing.
  std::strcpy(qv::Slots().Wn[0].szItemSelected, "LIGHT");
  std::string words;
  bool ok = false;
  bool method_checked = true;
  Search([&](HWND dlg) {
    words = Text(dlg, IDC_SC_WORDS);
    ok = WinIsControlEnabled(dlg, DID_OK);
    method_checked = Checked(dlg, IDC_SC_AND) || Checked(dlg, IDC_SC_OR);
  });
  EXPECT_EQ(words, "LIGHT");
  EXPECT_TRUE(ok);
  EXPECT_FALSE(method_checked);
}

// Every entry field of the two dialogs holds what its reader takes: Words
// one character more than a phrase may have (a longer phrase is refused by
// the engine, not cut), the references what a reference is read up to.
TEST_F(SearchDialogTest, EveryEntryFieldHoldsWhatItsReaderTakes) {
  // A dialog, one of its entry fields and the number of characters that field is to keep.
  struct Case {
    ULONG dialog;
    USHORT field;
    size_t holds;
  };
  const Case kCases[] = {
      {IDD_SEARCHCONC, IDC_SC_WORDS, kMaxPhraseChars + 1},
      {IDD_SEARCHCONC, IDC_SC_FROM, kReferenceChars},
      {IDD_SEARCHCONC, IDC_SC_TO, kReferenceChars},
      {IDD_JUMPTO, IDC_JT_REFERENCE, kReferenceChars},
  };
  // Goes through the dialog templates first and fails for an entry field that has no row in
  // kCases. A new entry field in either dialog therefore needs a row here, with its limit.
  // Controls of other classes, such as lists, are passed over.
  for (const ULONG dialog : {IDD_SEARCHCONC, IDD_JUMPTO}) {
    const pm::DialogTemplate* t = pm::FindDialogTemplate(dialog);
    ASSERT_NE(t, nullptr);
    for (const pm::ControlTemplate& control : t->controls) {
      if (control.cls != WC_ENTRYFIELD) continue;
      EXPECT_TRUE(
          std::any_of(std::begin(kCases), std::end(kCases),
                      [&](const Case& c) { return c.dialog == dialog && c.field == control.id; }))
          << "entry field " << control.id << " of dialog " << dialog << " is not checked here";
    }
  }
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.dialog) + "/" + std::to_string(c.field));
    // 208 characters, more than the 100 that Words holds, so the limit of the field has to cut it.
    const std::string typed = "Rev 2:2 " + std::string(200, 'x');
    std::string kept;
    const auto action = [&](HWND dlg) {
      // The reference field of Jump To is disabled until the typing mode is chosen.
      if (c.dialog == IDD_JUMPTO) Click(dlg, IDC_JT_TYPEMODE);
      Type(dlg, c.field, typed);
      // Larger than the typed text, so that any cut seen in the result was made by the field and
      // not by this buffer.
      CHAR text[512] = {};
      WinQueryDlgItemText(dlg, c.field, sizeof text, text);
      kept = text;
      // Leaves through Esc, so the overlong text is neither searched nor looked up.
      pm::InputKey(KC_VIRTUALKEY, 0, VK_ESC);
    };
    if (c.dialog == IDD_SEARCHCONC) {
      Search(action);
    } else {
      Jump(action);
    }
    // What is kept must be the start of the typed text, exactly as long as the limit: for Words
    // the first 100 of the 208 characters.
    EXPECT_EQ(kept, typed.substr(0, c.holds));
  }
}

// A long phrase is searched whole; one longer than the engine takes, with
// or without the method's prefix, is refused whole with the engine's box,
// and nothing cut from it is searched or saved for the next start.
TEST_F(SearchDialogTest, ALongPhraseIsSearchedWholeAndALongerOneIsRefusedWhole) {
  // Grows by 15 characters a round, from 5 to 65, where the loop stops. Filling up with 32 blanks
  // then gives 97, and the two characters of "| " make it 99, the longest phrase the engine takes.
  std::string words = "light";
  while (words.size() < 60) words += " love god light";
  // 99 characters with "| ", the blanks between words counted.
  const std::string longest = words + std::string(kMaxPhraseChars - 2 - words.size(), ' ');
  struct Case {
    const char* name;
    std::string words;
    bool found;
  };
  // The third row has one character more than the second, so it reaches 100 with its prefix and is
  // refused. The last row is longer than the field can hold: the field keeps its first 100
  // characters, and those with the prefix are still over the limit.
  const Case kCases[] = {
      {"60 characters", words, true},
      {"99 characters with the prefix", longest, true},
      {"100 characters with the prefix", longest + "d", false},
      {"150 characters", words + " " + words + " light love", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The recorder collects boxes across the loop, so it is emptied for each case.
    services_->boxes.clear();
    // Starts each case with an old phrase, which shows that a refusal empties the saved phrase and
    // does not leave the old one standing.
    std::strcpy(qv::Settings().SaveApp.szSRString, "kept");
    Search([&](HWND dlg) {
      Click(dlg, IDC_SC_OR);
      Type(dlg, IDC_SC_WORDS, c.words);
      Click(dlg, DID_OK);
    });
    std::vector<std::string> boxes;
    for (const pm::RecordedBox& box : services_->boxes) boxes.push_back(box.text);
    if (c.found) {
      // boxes.front() is evaluated only when the check fails, and then there is a box to show.
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      EXPECT_EQ(qv::Slots().Sr.szOriginalSearchPhrase, "| " + c.words);
      EXPECT_EQ(qv::Settings().SaveApp.szSRString, "| " + c.words);
      // All 20 verses contain the words, and kEnd - 2 is 20.
      EXPECT_EQ(qv::Slots().Sr.usVersesInSearchList, kEnd - 2);
    } else {
      // A refusal clears the phrase, the saved phrase and the count of results, so the slot holds
      // nothing left over from the case before.
      EXPECT_EQ(boxes, std::vector<std::string>{"The search phrase is longer than 99 characters."});
      EXPECT_STREQ(qv::Slots().Sr.szOriginalSearchPhrase, "");
      EXPECT_STREQ(qv::Settings().SaveApp.szSRString, "");
      EXPECT_EQ(qv::Slots().Sr.usVersesInSearchList, 0);
    }
  }
}

// The two boxes, the texts of From and To before and after validation, and the verse numbers that
// validation stores in the search slot.
struct QuickCase {
  bool old_test, new_test;
  const char *from_text, *to_text;  // as put in, then as validated
  const char *from_shown, *to_shown;
  USHORT from, to;
};

// Opening puts the saved quick range in unvalidated; changing a box puts
// the range in and validates both ends.
TEST_F(SearchDialogTest, TheQuickBoxesSetFromAndTo) {
  // With neither box checked the range is the whole translation, as with both. "Mal" as the end
  // becomes Malachi 3:4, verse 12, the last of the Old Testament. "Rev" as the end is shown as
  // "Rev 2:3 ", verse 20, but the number stored is kEnd, the open end.
  const QuickCase kCases[] = {
      {true, true, "Gen", "Rev", "Gen 1:1 ", "Rev 2:3 ", 1, kEnd},
      {true, false, "Gen", "Mal", "Gen 1:1 ", "Mal 3:4 ", 1, 12},
      {false, true, "Matt", "Rev", "Matt 1:1 ", "Rev 2:3 ", 13, kEnd},
      {false, false, "Gen", "Rev", "Gen 1:1 ", "Rev 2:3 ", 1, kEnd},
  };
  for (const QuickCase& c : kCases) {
    SCOPED_TRACE(std::string(c.from_text) + "-" + c.to_text);
    // Both flags are written before each run, because the dialog takes the state of its boxes from
    // them when it opens.
    qv::Settings().SaveApp.fSROT = c.old_test;
    qv::Settings().SaveApp.fSRNT = c.new_test;
    std::string opened_from, opened_to, from, to;
    bool old_checked = false, new_checked = false;
    USHORT from_verse = 0, to_verse = 0;
    Search([&](HWND dlg) {
      // Read before the first click, while the fields still hold the bare book names.
      opened_from = Text(dlg, IDC_SC_FROM);
      opened_to = Text(dlg, IDC_SC_TO);
      old_checked = Checked(dlg, IDC_SC_OLDTEST);
      new_checked = Checked(dlg, IDC_SC_NEWTEST);
      // Two clicks on one box: the same state again, now validated.
      Click(dlg, IDC_SC_OLDTEST);
      Click(dlg, IDC_SC_OLDTEST);
      from = Text(dlg, IDC_SC_FROM);
      to = Text(dlg, IDC_SC_TO);
      from_verse = qv::Slots().Sr.usFromVerse;
      to_verse = qv::Slots().Sr.usToVerse;
    });
    EXPECT_EQ(old_checked, c.old_test);
    EXPECT_EQ(new_checked, c.new_test);
    EXPECT_EQ(opened_from, c.from_text);
    EXPECT_EQ(opened_to, c.to_text);
    EXPECT_EQ(from, c.from_shown);
    EXPECT_EQ(to, c.to_shown);
    EXPECT_EQ(from_verse, c.from);
    EXPECT_EQ(to_verse, c.to);
    // EXPECT_EQ takes its arguments by reference; the unary plus hands it a temporary value
    // instead of a reference to the field of SAVEAPP. The same is done with other fields of this
    // struct below.
    EXPECT_EQ(+qv::Settings().SaveApp.fSROT, c.old_test) << "Cancel keeps the saved boxes";
  }
}

TEST_F(SearchDialogTest, ARefusedReferenceAlarmsAndKeepsTheTextWithAnOpenEnd) {
  std::string from_text, to_text;
  // 99 lies outside the translation, so a 0 found later was written by the dialog and is not just
  // the starting value.
  USHORT from = 99, to = 99;
  Search([&](HWND dlg) {
    Type(dlg, IDC_SC_FROM, "Xyz 1:1");
    Visit(dlg, IDC_SC_FROM, IDC_SC_WORDS);
    from_text = Text(dlg, IDC_SC_FROM);
    from = qv::Slots().Sr.usFromVerse;
    Type(dlg, IDC_SC_TO, "mal 2");
    Visit(dlg, IDC_SC_TO, IDC_SC_WORDS);
    to_text = Text(dlg, IDC_SC_TO);
    to = qv::Slots().Sr.usToVerse;
  });
  EXPECT_EQ(from_text, "Xyz 1:1");
  // 0 marks an end without a valid reference. A search then starts at verse 1, as the range test
  // shows for the same kind of input.
  EXPECT_EQ(from, 0);
  // A valid reference is rewritten in the translation's own spelling with chapter and verse filled
  // in: "mal 2" becomes "Mal 2:1 ", verse 8. Chapter 2 of Malachi has just this one verse.
  EXPECT_EQ(to_text, "Mal 2:1 ");
  EXPECT_EQ(to, 8);
  // Moving in and out of From sounds one alarm each time; To is valid.
  EXPECT_EQ(services_->alarms, (std::vector<ULONG>{WA_WARNING, WA_WARNING}));
}

TEST_F(SearchDialogTest, OkValidatesBothFieldsBeforeSearching) {
  Search([&](HWND dlg) {
    Type(dlg, IDC_SC_WORDS, "light");
    // The references are set directly and the fields are not visited, so the alarms counted below
    // come from the validation that OK runs. Two alarms show that the first refusal does not stop
    // the second field from being checked.
    WinSetDlgItemText(dlg, IDC_SC_FROM, "Xyz");
    WinSetDlgItemText(dlg, IDC_SC_TO, "Qqq");
    Click(dlg, DID_OK);
  });
  EXPECT_EQ(services_->alarms.size(), 2u) << "To, then From";
}

// A search that finds nothing (no such word) saves the phrase with the
// range 0 to 0, and the edited range starts over for the next time.
TEST_F(SearchDialogTest, ASearchThatFindsNothingSavesThePhraseAndAnEmptyRange) {
  // Values other than 0, so that the zeros expected below have to be written by the search.
  qv::Settings().SaveApp.usSRFirstVerse = 5;
  qv::Settings().SaveApp.usSRLastVerse = 7;
  Search([&](HWND dlg) {
    Click(dlg, IDC_SC_NEWTEST);
    Type(dlg, IDC_SC_WORDS, "zebra");
    Click(dlg, DID_OK);
  });
  EXPECT_STREQ(qv::Settings().SaveApp.szSRString, "zebra");
  EXPECT_EQ(+qv::Settings().SaveApp.usSRFirstVerse, 0);
  EXPECT_EQ(+qv::Settings().SaveApp.usSRLastVerse, 0);
  EXPECT_EQ(qv::Slots().Sr.usOldFromVerse, 0);
  EXPECT_EQ(qv::Slots().Sr.usOldToVerse, 0);
  EXPECT_EQ(qv::Slots().Sr.usVersesInSearchList, 0);
  // Two ranges are kept apart here: usOldFromVerse and usOldToVerse describe the search just run,
  // while usFromVerse and usToVerse are what the dialog edits and go back to the whole
  // translation.
  EXPECT_EQ(qv::Slots().Sr.usFromVerse, 1);
  EXPECT_EQ(qv::Slots().Sr.usToVerse, kEnd);
  // The quick boxes are saved on OK even though the search found nothing.
  EXPECT_FALSE(+qv::Settings().SaveApp.fSROT);
  EXPECT_TRUE(+qv::Settings().SaveApp.fSRNT);
}

// One search: how the range is entered and which range is expected, both in the saved settings and
// in the slot.
struct RangeCase {
  const char* name;
  USHORT quick;      // a quick box to check first, or 0
  const char* from;  // typed over the quick range, or nullptr
  const char* to;
  USHORT first, last;  // the range searched and saved
};

// Every verse holds "light": the search finds exactly the range it was given.
TEST_F(SearchDialogTest, TheSearchRunsOverTheRangeTheFieldsGive) {
  // In the last row "Rev" gives verse 17 and "Gen 1:2" verse 2. As the start lies after the end,
  // the end is dropped and the range runs from 17 to kEnd. In the row before it the refused From
  // counts as verse 1, while "Mal 1:2" gives 7.
  const RangeCase kCases[] = {
      // OK validates "Rev 2:3 " again, the last verse there is.
      {"New Testament", IDC_SC_NEWTEST, nullptr, nullptr, 13, kEnd - 2},
      {"Old Testament", IDC_SC_OLDTEST, nullptr, nullptr, 1, 12},
      {"refused From opens the start", 0, "Xyz", "Mal 1:2", 1, 7},
      {"From after To opens the end", 0, "Rev", "Gen 1:2", 17, kEnd},
  };
  for (const RangeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // An OK saves the quick boxes, so without this reset a case would open with the boxes of the
    // one before it.
    qv::Settings().SaveApp.fSROT = FALSE;
    qv::Settings().SaveApp.fSRNT = FALSE;
    Search([&](HWND dlg) {
      // The quick box goes first because changing it fills both fields; the typed references then
      // replace what it put in.
      if (c.quick != 0) Click(dlg, c.quick);
      if (c.from != nullptr) Type(dlg, IDC_SC_FROM, c.from);
      if (c.to != nullptr) Type(dlg, IDC_SC_TO, c.to);
      Click(dlg, IDC_SC_AND);
      Type(dlg, IDC_SC_WORDS, "light");
      Click(dlg, DID_OK);
    });
    EXPECT_EQ(+qv::Settings().SaveApp.usSRFirstVerse, c.first);
    EXPECT_EQ(+qv::Settings().SaveApp.usSRLastVerse, c.last);
    EXPECT_EQ(qv::Slots().Sr.usOldFromVerse, c.first);
    EXPECT_EQ(qv::Slots().Sr.usOldToVerse, c.last);
    // The list is a plain array with its length in usVersesInSearchList, copied into a vector for
    // the comparison.
    std::vector<USHORT> found(qv::Slots().Sr.paSearchList,
                              qv::Slots().Sr.paSearchList + qv::Slots().Sr.usVersesInSearchList);
    std::vector<USHORT> expected;
    // An open end is saved as 22, but the last verse is 20, so the expected list is cut there: for
    // 17 to 22 it is 17, 18, 19, 20.
    for (USHORT v = c.first; v <= std::min<USHORT>(c.last, kEnd - 2); ++v) expected.push_back(v);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(qv::Slots().Sr.usFromVerse, 1) << "the edited range starts over";
    EXPECT_EQ(qv::Slots().Sr.usToVerse, kEnd);
  }
}

TEST_F(SearchDialogTest, APhraseIsSearchedOverTheQuickRangeAndSaved) {
  qv::Settings().SaveApp.fSROT = FALSE;
  qv::Settings().SaveApp.fSRNT = FALSE;
  Search([&](HWND dlg) {
    Click(dlg, IDC_SC_NEWTEST);
    Click(dlg, IDC_SC_AND);
    // The quotation marks belong to the phrase: they are saved with it, and the prefix of And goes
    // in front of them.
    Type(dlg, IDC_SC_WORDS, "\"light and love\"");
    Click(dlg, DID_OK);
  });
  EXPECT_TRUE(services_->boxes.empty());
  EXPECT_STREQ(qv::Settings().SaveApp.szSRString, "& \"light and love\"");
  std::vector<USHORT> found(qv::Slots().Sr.paSearchList,
                            qv::Slots().Sr.paSearchList + qv::Slots().Sr.usVersesInSearchList);
  std::vector<USHORT> expected;
  for (USHORT v = 13; v <= kEnd - 2; ++v) expected.push_back(v);
  EXPECT_EQ(found, expected);
  // The words in another order stand nowhere.
  Search([&](HWND dlg) {
    Type(dlg, IDC_SC_WORDS, "love and light");
    Click(dlg, DID_OK);
  });
  // Each of the three words is in every verse, so an empty result shows that words without a
  // method have to stand in the order typed.
  EXPECT_EQ(qv::Slots().Sr.usVersesInSearchList, 0);
  EXPECT_STREQ(qv::Settings().SaveApp.szSRString, "love and light");
}

TEST_F(SearchDialogTest, CancelAndEscRunNoSearchAndSaveNothing) {
  qv::Settings().SaveApp.fSROT = TRUE;
  qv::Settings().SaveApp.fSRNT = FALSE;
  std::strcpy(qv::Settings().SaveApp.szSRString, "faith");
  qv::Settings().SaveApp.usSRFirstVerse = 3;
  qv::Settings().SaveApp.usSRLastVerse = 9;
  std::strcpy(qv::Slots().Sr.szOriginalSearchPhrase, "faith");
  // A copy of the whole structure, compared byte by byte below, so a change to any saved field is
  // noticed and not just to those set above.
  const SAVEAPP before = qv::Settings().SaveApp;
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "Cancel");
    Search([&](HWND dlg) {
      // The method, the words and a quick box are all changed, so there would be something to save
      // if leaving this way saved anything.
      Click(dlg, IDC_SC_AND);
      Type(dlg, IDC_SC_WORDS, "love");
      Click(dlg, IDC_SC_NEWTEST);
      if (esc) {
        pm::InputKey(KC_VIRTUALKEY, 0, VK_ESC);
      } else {
        Click(dlg, DID_CANCEL);
      }
    });
    EXPECT_EQ(std::memcmp(&qv::Settings().SaveApp, &before, sizeof before), 0);
    EXPECT_STREQ(qv::Slots().Sr.szOriginalSearchPhrase, "faith");
  }
  // One entry for each way out, which confirms that the dialog did open both times.
  EXPECT_EQ(pm::DialogsRun(), (std::vector<ULONG>{IDD_SEARCHCONC, IDD_SEARCHCONC}));
}

// A real frame window is registered in the slot as an open results window. The check runs inside
// the action, so it shows that the window is gone while the dialog is up, not merely after it has
// ended.
TEST_F(SearchDialogTest, AResultsWindowStillOpenIsClosedFirst) {
  ULONG flags = FCF_TITLEBAR;
  HWND list_client = NULLHANDLE;
  const HWND list =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "Search Results", 0, 0, 1, &list_client);
  ASSERT_NE(list, NULLHANDLE);
  qv::Slots().Sr.hwndListFrame = list;
  qv::Slots().Sr.fListWindow = TRUE;
  bool open_while_dialog = true;
  Search([&](HWND) { open_while_dialog = WinIsWindow(0, list) != FALSE; });
  EXPECT_FALSE(open_while_dialog);
  EXPECT_FALSE(qv::Slots().Sr.fListWindow);
}

TEST_F(SearchDialogTest, OkWithTheWindowGoneBeepsLogsAndStaysOpen) {
  bool open = false;
  Search([&](HWND dlg) {
    Type(dlg, IDC_SC_WORDS, "love");
    // The window goes away between opening and OK, so the dialog has to notice on OK that its slot
    // has no window any more.
    WinDestroyWindow(qv::Slots().Wn[0].hwndFrame);
    // Only beeps made from here on count, so the single one expected belongs to OK.
    services_->beeps.clear();
    Click(dlg, DID_OK);
    open = !pm::IsDialogDismissed(dlg);
  });
  EXPECT_TRUE(open);
  ASSERT_EQ(services_->beeps.size(), 1u);
  EXPECT_EQ(services_->beeps[0].frequency, 800u);
  EXPECT_EQ(services_->beeps[0].duration_ms, 1000u);
  EXPECT_EQ(testing::LogMessages(), std::vector<std::string>{"Bad window offset"});
  EXPECT_STREQ(qv::Settings().SaveApp.szSRString, "");
}

// ---- Jump To ----------------------------------------------------------------------

using JumpDialogTest = DialogTest;

// The book names in the order the list shows them, which is how the tests tell the two book orders
// apart.
std::vector<std::string> Books(HWND dlg) {
  std::vector<std::string> out;
  for (const auto& item : pm::ControlStateOf(WinWindowFromID(dlg, IDC_JT_BOOK)).items) {
    out.push_back(item.text);
  }
  return out;
}

// The lowest and highest value a spin button accepts at the moment.
std::pair<LONG, LONG> Range(HWND dlg, USHORT id) {
  const pm::ControlState s = pm::ControlStateOf(WinWindowFromID(dlg, id));
  return {s.first, s.last};
}

// Finds a book's row in the order shown at the time of the call, so callers look it up just before
// selecting. A missing book is recorded as a failure and row 0 is returned, which lets the dialog
// run on to its end.
SHORT IndexOf(HWND dlg, const std::string& book) {
  const std::vector<std::string> books = Books(dlg);
  for (size_t i = 0; i < books.size(); ++i) {
    if (books[i] == book) return static_cast<SHORT>(i);
  }
  ADD_FAILURE() << book << " is not in the list";
  return 0;
}

TEST_F(JumpDialogTest, ATypedReferenceMovesTheWindowToItsVerse) {
  struct Case {
    const char* ref;
    USHORT verse;
  };
  // A book alone means its first verse, so "Matt" is 13. Numbers past the end are brought back to
  // the last there is: "Gen 9:9" becomes chapter 2, verse 2, which is verse 5. "mal 3:2" is the
  // second of verses 9 to 12, hence 10.
  const Case kCases[] = {{"mal 3:2", 10}, {"Matt", 13}, {"Gen 9:9", 5}, {"rev 2:3", 20}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ref);
    // Shown() reads all recorded messages, so those of the previous case have to go first.
    testing::ReceivedMessages().clear();
    // Starts from the other mode, so that TRUE afterwards shows OK saved the mode chosen in the
    // dialog.
    qv::Settings().SaveApp.fJTTypeSelect = FALSE;
    const SHORT result = Jump([&](HWND dlg) {
      Click(dlg, IDC_JT_TYPEMODE);
      Type(dlg, IDC_JT_REFERENCE, c.ref);
      Click(dlg, DID_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Shown(), std::vector<USHORT>{c.verse});
    EXPECT_TRUE(+qv::Settings().SaveApp.fJTTypeSelect);
  }
  EXPECT_TRUE(services_->boxes.empty());
}

TEST_F(JumpDialogTest, AnUnknownBookIsRefusedWithABoxAndTheDialogCloses) {
  const SHORT result = Jump([&](HWND dlg) {
    Click(dlg, IDC_JT_TYPEMODE);
    Type(dlg, IDC_JT_REFERENCE, "Xyz 1:1");
    Click(dlg, DID_OK);
  });
  // The result is 1 although nothing was found: it tells that the dialog ended with OK, not that
  // the window moved. The missing UM_SHOWVERSE and the box are the signs of the refusal.
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(Shown().empty());
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0].text, "Invalid Reference");
  EXPECT_EQ(services_->boxes[0].caption, "Error");
  // Masking with both flags and comparing with one checks that the warning style is set and that
  // the box has no Cancel button.
  EXPECT_EQ(services_->boxes[0].style & (MB_WARNING | MB_OKCANCEL), MB_WARNING);
}

TEST_F(JumpDialogTest, TheModesEnableTheirOwnGroups) {
  // The controls of each mode. The results below are compared by position, with 3 and 8 entries,
  // so a control added here needs those counts changed too.
  const std::vector<USHORT> typed = {IDC_JT_TYPEGROUP, IDC_JT_REFLABEL, IDC_JT_REFERENCE};
  const std::vector<USHORT> selected = {IDC_JT_SELECTGROUP, IDC_JT_BOOKORDER,    IDC_JT_BOOKLABEL,
                                        IDC_JT_BOOK,        IDC_JT_CHAPTERLABEL, IDC_JT_CHAPTER,
                                        IDC_JT_VERSELABEL,  IDC_JT_VERSE};
  auto enabled = [](HWND dlg, const std::vector<USHORT>& ids) {
    std::vector<bool> out;
    for (USHORT id : ids) out.push_back(WinIsControlEnabled(dlg, id) != FALSE);
    return out;
  };
  std::vector<bool> typed_at_open, selected_at_open, typed_in_type, selected_in_type,
      typed_in_select, selected_in_select;
  std::vector<std::string> books_at_open;
  Jump([&](HWND dlg) {
    typed_at_open = enabled(dlg, typed);
    selected_at_open = enabled(dlg, selected);
    books_at_open = Books(dlg);
    Click(dlg, IDC_JT_TYPEMODE);
    typed_in_type = enabled(dlg, typed);
    selected_in_type = enabled(dlg, selected);
    Click(dlg, IDC_JT_SELECTMODE);
    typed_in_select = enabled(dlg, typed);
    selected_in_select = enabled(dlg, selected);
  });
  EXPECT_EQ(typed_at_open, std::vector<bool>(3, false));
  // The position that is true is that of IDC_JT_BOOK. The list is enabled but still empty, since
  // it is filled when the selecting mode is chosen.
  EXPECT_EQ(selected_at_open,
            (std::vector<bool>{false, false, false, true, false, false, false, false}))
      << "only the book list starts enabled";
  EXPECT_TRUE(books_at_open.empty());
  EXPECT_EQ(typed_in_type, std::vector<bool>(3, true));
  EXPECT_EQ(selected_in_type, std::vector<bool>(8, false));
  EXPECT_EQ(typed_in_select, std::vector<bool>(3, false));
  EXPECT_EQ(selected_in_select, std::vector<bool>(8, true));
}

TEST_F(JumpDialogTest, BookOrderChoosesTheTranslationsOrderOrTheAlphabet) {
  const std::vector<std::string> kOwnOrder = {"Genesis", "Malachi", "Matthew", "Acts",
                                              "Revelation"};
  const std::vector<std::string> kSorted = {"Acts", "Genesis", "Malachi", "Matthew", "Revelation"};
  // TRUE stands for the translation's own order, and the check box opens checked.
  qv::Settings().SaveApp.fJTBookOrder = TRUE;
  bool checked_at_open = false;
  std::vector<std::string> own, sorted, own_again;
  Jump([&](HWND dlg) {
    checked_at_open = Checked(dlg, IDC_JT_BOOKORDER);
    Click(dlg, IDC_JT_SELECTMODE);
    own = Books(dlg);
    Click(dlg, IDC_JT_BOOKORDER);
    sorted = Books(dlg);
    Click(dlg, IDC_JT_BOOKORDER);
    own_again = Books(dlg);
    // The third click leaves the box unchecked, the opposite of the saved value, so the check
    // after OK can tell that it was written.
    Click(dlg, IDC_JT_BOOKORDER);
    Click(dlg, DID_OK);
  });
  EXPECT_TRUE(checked_at_open);
  EXPECT_EQ(own, kOwnOrder);
  EXPECT_EQ(sorted, kSorted);
  EXPECT_EQ(own_again, kOwnOrder);
  EXPECT_FALSE(+qv::Settings().SaveApp.fJTBookOrder) << "unchecked at OK";
  EXPECT_FALSE(+qv::Settings().SaveApp.fJTTypeSelect);
  EXPECT_TRUE(Shown().empty()) << "no book chosen";
}

// The chapter range follows the book, the verse range the chapter; the
// chosen book, chapter and verse are where the window goes.
TEST_F(JumpDialogTest, TheSpinRangesFollowTheBookAndChapter) {
  std::pair<LONG, LONG> before_book_ch, before_book_v, mal_ch, mal_v1, mal_v3, rev_ch, rev_v2;
  // Starts with the typing mode saved, so FALSE at the end must come from OK in the selecting
  // mode.
  qv::Settings().SaveApp.fJTTypeSelect = TRUE;
  const SHORT result = Jump([&](HWND dlg) {
    Click(dlg, IDC_JT_SELECTMODE);
    before_book_ch = Range(dlg, IDC_JT_CHAPTER);
    before_book_v = Range(dlg, IDC_JT_VERSE);
    // The inputs are dispatched one by one, because the range of each button is worked out when
    // the dialog handles the choice before it.
    pm::InputListSelect(Item(dlg, IDC_JT_BOOK), IndexOf(dlg, "Revelation"), true);
    pm::DispatchPending();
    pm::InputSpin(Item(dlg, IDC_JT_CHAPTER), 2);
    pm::DispatchPending();
    rev_ch = Range(dlg, IDC_JT_CHAPTER);
    rev_v2 = Range(dlg, IDC_JT_VERSE);
    // Changing from a book with two chapters to one with three shows that the ranges are set anew
    // and not just narrowed.
    pm::InputListSelect(Item(dlg, IDC_JT_BOOK), IndexOf(dlg, "Malachi"), true);
    pm::DispatchPending();
    pm::InputSpin(Item(dlg, IDC_JT_CHAPTER), 1);
    pm::DispatchPending();
    mal_ch = Range(dlg, IDC_JT_CHAPTER);
    mal_v1 = Range(dlg, IDC_JT_VERSE);
    pm::InputSpin(Item(dlg, IDC_JT_CHAPTER), 3);
    pm::DispatchPending();
    mal_v3 = Range(dlg, IDC_JT_VERSE);
    pm::InputSpin(Item(dlg, IDC_JT_VERSE), 4);
    pm::DispatchPending();
    Click(dlg, DID_OK);
  });
  EXPECT_EQ(before_book_ch, (std::pair<LONG, LONG>{1, 5}));
  EXPECT_EQ(before_book_v, (std::pair<LONG, LONG>{1, 5}));
  EXPECT_EQ(rev_ch, (std::pair<LONG, LONG>{1, 2}));
  EXPECT_EQ(rev_v2, (std::pair<LONG, LONG>{1, 3}));
  EXPECT_EQ(mal_ch, (std::pair<LONG, LONG>{1, 3}));
  EXPECT_EQ(mal_v1, (std::pair<LONG, LONG>{1, 2}));
  EXPECT_EQ(mal_v3, (std::pair<LONG, LONG>{1, 4}));
  EXPECT_EQ(result, 1);
  // Malachi 3 starts at verse 9, so its fourth verse is 12.
  EXPECT_EQ(Shown(), std::vector<USHORT>{12});
  EXPECT_FALSE(+qv::Settings().SaveApp.fJTTypeSelect);
}

// A chapter and a verse typed into the spin buttons are taken within their
// ranges, and the window goes there; a number beyond a range is refused and
// the value before it stays, also when the focus leaves the button.
TEST_F(JumpDialogTest, TypedChapterAndVerseAreTakenWithinTheirRanges) {
  auto value = [](HWND dlg, USHORT id) { return pm::ControlStateOf(Item(dlg, id)).value; };
  std::pair<LONG, LONG> verses_of_typed;
  LONG after_refused_chapter = 0, after_leaving = 0, after_refused_verse = 0;
  const SHORT result = Jump([&](HWND dlg) {
    Click(dlg, IDC_JT_SELECTMODE);
    pm::InputListSelect(Item(dlg, IDC_JT_BOOK), IndexOf(dlg, "Malachi"), true);
    pm::DispatchPending();
    // A typed chapter must set the verse range just as a spun one does: chapter 3 has verses 9 to
    // 12, so the range becomes 1 to 4.
    Type(dlg, IDC_JT_CHAPTER, "3");
    verses_of_typed = Range(dlg, IDC_JT_VERSE);
    Type(dlg, IDC_JT_CHAPTER, "4");  // Malachi has three chapters
    after_refused_chapter = value(dlg, IDC_JT_CHAPTER);
    // Leaving the button must not bring the refused 4 back.
    Visit(dlg, IDC_JT_CHAPTER, IDC_JT_VERSE);
    after_leaving = value(dlg, IDC_JT_CHAPTER);
    Type(dlg, IDC_JT_VERSE, "3");
    Type(dlg, IDC_JT_VERSE, "5");  // chapter 3 has four verses
    after_refused_verse = value(dlg, IDC_JT_VERSE);
    Click(dlg, DID_OK);
  });
  EXPECT_EQ(verses_of_typed, (std::pair<LONG, LONG>{1, 4})) << "the typed chapter's verses";
  EXPECT_EQ(after_refused_chapter, 3);
  EXPECT_EQ(after_leaving, 3);
  EXPECT_EQ(after_refused_verse, 3);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Shown(), std::vector<USHORT>{11}) << "Malachi 3:3";
}

// Choices are made in the dialog that would change the settings and the window if they were taken
// over, and then Esc drops them. The result 2 tells the caller that nothing was chosen.
TEST_F(JumpDialogTest, EscLeavesTheWindowAndTheSavedStateAlone) {
  qv::Settings().SaveApp.fJTBookOrder = FALSE;
  qv::Settings().SaveApp.fJTTypeSelect = TRUE;
  // The window gets a known position, so the comparisons below would also catch a dialog that
  // changed the slot directly without asking the client to show a verse.
  qv::Slots().Wn[0].usCurrVerse = 7;
  qv::Slots().Wn[0].CurrVerseInfo = qv::Slots().Tr[0].Ch[2];
  const CHAPTER_TABLE at = qv::Slots().Wn[0].CurrVerseInfo;
  const SAVEAPP saved = qv::Settings().SaveApp;
  const SHORT result = Jump([&](HWND dlg) {
    Click(dlg, IDC_JT_SELECTMODE);
    Click(dlg, IDC_JT_BOOKORDER);
    // Row 4 is Revelation in both book orders, and it has the second chapter chosen next.
    pm::InputListSelect(Item(dlg, IDC_JT_BOOK), 4, true);
    pm::DispatchPending();
    pm::InputSpin(Item(dlg, IDC_JT_CHAPTER), 2);
    pm::DispatchPending();
    pm::InputKey(KC_VIRTUALKEY, 0, VK_ESC);
  });
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(std::memcmp(&qv::Settings().SaveApp, &saved, sizeof saved), 0);
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 7);
  EXPECT_EQ(std::memcmp(&qv::Slots().Wn[0].CurrVerseInfo, &at, sizeof at), 0);
}

TEST_F(JumpDialogTest, OkWithTheWindowGoneBeepsLogsAndStaysOpen) {
  bool open = false;
  Jump([&](HWND dlg) {
    Click(dlg, IDC_JT_TYPEMODE);
    Type(dlg, IDC_JT_REFERENCE, "Gen 1:2");
    WinDestroyWindow(qv::Slots().Wn[0].hwndFrame);
    services_->beeps.clear();
    Click(dlg, DID_OK);
    open = !pm::IsDialogDismissed(dlg);
  });
  EXPECT_TRUE(open);
  ASSERT_EQ(services_->beeps.size(), 1u);
  EXPECT_EQ(services_->beeps[0].frequency, 800u);
  // Only the last log entry is compared, and the check for an empty log comes first because back()
  // needs an entry.
  const std::vector<std::string> log = testing::LogMessages();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Bad window offset");
}

// ---- through a translation window -------------------------------------------------

constexpr PCSZ kMainStandIn = "QV_TEST_SEARCH_MAIN";

// A translation window opened as a saved window of the last run, under a
// stand-in for the main client.
class WindowDialogTest : public ReaderTest {
 protected:
  // The saved font and prefix have to be in place before fnCreateWn, which opens the window from
  // them. Settling before the check lets the messages of the opening finish, and the verse shown
  // at the end gives the tests a known position, verse 1.
  void SetUp() override {
    ReaderTest::SetUp();
    testing::WriteTranslation(TwoTestaments(), dir_.path());
    WinRegisterClass(0, kMainStandIn, WinDefWindowProc, 0, 4);
    main_ = WinCreateWindow(HWND_DESKTOP, kMainStandIn, "", WS_VISIBLE, 0, 0, 640, 480, NULLHANDLE,
                            HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(main_, NULLHANDLE);
    qv::Shell().hwndMainClient = main_;
    qv::Shell().hwndMainFrame = main_;
    std::strcpy(qv::Settings().SaveApp.szTrFontname, "10.Helv");
    std::strcpy(qv::Settings().SaveApp.szTrPrefix[0], "SRC");
    fnCreateWn(main_);
    Settle();
    ASSERT_TRUE(qv::Slots().Wn[0].fActive);
    qv::Slots().sActiveTransOffset = 0;
    WinPostMsg(qv::Slots().Wn[0].hwndClient, UM_SHOWVERSE, MPFROMSHORT(1), 0);
    Settle();
  }
  // Releases the search list as DialogTest does; the two fixtures have only ReaderTest in common.
  void TearDown() override {
    if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
    qv::Slots().Sr.paSearchList = nullptr;
    qv::Slots().Sr.usVersesInSearchList = 0;
    ReaderTest::TearDown();
  }
  // Handling messages can cause painting, and painting can post messages, so both are repeated
  // until one round finds neither. Painting is tried only in a round that had no messages. The
  // limit of 100 rounds turns windows that keep each other busy into a failure instead of an
  // endless loop.
  void Settle() {
    for (int round = 0; round < 100; ++round) {
      if (pm::DispatchPending() == 0 && pm::PaintPending() == 0) return;
    }
    ADD_FAILURE() << "the windows did not settle";
  }
  // Sends the command as if picked from the menu with the keyboard. The dialog runs inside
  // Settle(), so its action has to be queued before this is called.
  void Command(USHORT id) {
    WinPostMsg(qv::Slots().Wn[0].hwndClient, WM_COMMAND, MPFROMSHORT(id),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
    Settle();
  }

  HWND main_ = NULLHANDLE;
};

// Here a real translation window handles the request, so the test can check the verse the window
// ends up on. The chapter is left alone and stays 1, and verse 2 of Matthew 1 is verse 14.
TEST_F(WindowDialogTest, JumpToMovesTheActiveWindowThere) {
  ASSERT_EQ(qv::Slots().Wn[0].usCurrVerse, 1);
  pm::QueueDialogAction(IDD_JUMPTO, [](HWND dlg) {
    pm::InputButton(WinWindowFromID(dlg, IDC_JT_SELECTMODE));
    pm::DispatchPending();
    pm::InputListSelect(WinWindowFromID(dlg, IDC_JT_BOOK), 3, true);  // Matthew, sorted
    pm::DispatchPending();
    // This input and OK are left in the queue, and the dialog handles them in this order once the
    // action returns.
    pm::InputSpin(WinWindowFromID(dlg, IDC_JT_VERSE), 2);
    pm::InputButton(WinWindowFromID(dlg, DID_OK));
  });
  Command(IDM_JUMPTO);
  EXPECT_EQ(pm::DialogsRun(), std::vector<ULONG>{IDD_JUMPTO});
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 14);
}

// Nothing is typed: the offered word is used as it stands, and the chosen method still puts its
// prefix before it, giving "| GOD".
TEST_F(WindowDialogTest, SearchOffersTheWindowsSelectionAndRunsOnIt) {
  std::strcpy(qv::Slots().Wn[0].szItemSelected, "GOD");
  std::string words;
  pm::QueueDialogAction(IDD_SEARCHCONC, [&](HWND dlg) {
    CHAR text[40] = {};
    WinQueryDlgItemText(dlg, IDC_SC_WORDS, sizeof text, text);
    words = text;
    pm::InputButton(WinWindowFromID(dlg, IDC_SC_OR));
    pm::InputButton(WinWindowFromID(dlg, DID_OK));
  });
  Command(IDM_SEARCH);
  EXPECT_EQ(words, "GOD");
  EXPECT_STREQ(qv::Settings().SaveApp.szSRString, "| GOD");
}

}  // namespace
}  // namespace qv
