// The user-services seam: the recorder with pre-set answers, its install and
// restore, and the stderr default's text and answers.

#include <string>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// Checks that message boxes, alarms and beeps go to whichever user-services object is current. A
// RecordingServices installs itself when constructed, keeps the calls it receives, and gives the
// place back to its predecessor when destroyed. Without one, the stderr object is current and
// prints instead. The windowing state is reset around each test, which also puts the default
// services back.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { pm::ResetWindowing(); }
  void TearDown() override { pm::ResetWindowing(); }
};

TEST_F(ServicesTest, RecorderKeepsEveryCallAndAnswersFromItsQueue) {
  pm::RecordingServices rec;
  // Answers are used in the order they were queued: the first box gets No, the second Cancel.
  rec.QueueAnswer(MBID_NO);
  rec.QueueAnswer(MBID_CANCEL);
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 55, "Word not found", "Warning", 0, MB_OK | MB_WARNING),
            MBID_NO);
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 55, "b", "Info", 3, MB_OKCANCEL), MBID_CANCEL);
  // Null text and caption are accepted, and the null text is recorded as an empty string.
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 55, nullptr, nullptr, 0, MB_OK), MBID_OK)
      << "answers OK once the queue is used up";
  EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_WARNING));
  EXPECT_EQ(DosBeep(400, 40), NO_ERROR);
  EXPECT_EQ(DosBeep(800, 1000), NO_ERROR);

  ASSERT_EQ(rec.boxes.size(), 3u);
  EXPECT_EQ(rec.boxes[0].parent, HWND_DESKTOP);
  EXPECT_EQ(rec.boxes[0].owner, 55u);
  EXPECT_EQ(rec.boxes[0].text, "Word not found");
  EXPECT_EQ(rec.boxes[0].caption, "Warning");
  EXPECT_EQ(rec.boxes[0].style, MB_OK | MB_WARNING);
  // The id is the fifth argument of WinMessageBox, 3 in the second call.
  EXPECT_EQ(rec.boxes[1].id, 3u);
  EXPECT_EQ(rec.boxes[2].text, "");
  EXPECT_EQ(rec.alarms, (std::vector<ULONG>{WA_WARNING}));
  ASSERT_EQ(rec.beeps.size(), 2u);
  EXPECT_EQ(rec.beeps[0].frequency, 400u);
  EXPECT_EQ(rec.beeps[0].duration_ms, 40u);
  EXPECT_EQ(rec.beeps[1].frequency, 800u);

  // This answer is left unused on purpose: if Clear kept it, the box below would return Yes
  // instead of OK.
  rec.QueueAnswer(MBID_YES);
  rec.Clear();
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_EQ(WinMessageBox(0, 0, "x", "y", 0, MB_YESNO), MBID_OK) << "Clear drops answers too";
}

TEST_F(ServicesTest, RecordersNestAndRestoreTheirPredecessor) {
  EXPECT_EQ(&pm::CurrentUserServices(), &pm::StderrServices());
  {
    pm::RecordingServices outer;
    {
      pm::RecordingServices inner;
      // Only the innermost recorder hears the call; it is not passed on to the outer one.
      DosBeep(1, 1);
      EXPECT_EQ(inner.beeps.size(), 1u);
      EXPECT_TRUE(outer.beeps.empty());
    }
    // The inner recorder died at the end of its block, so the outer one is current again and gets
    // its first beep.
    DosBeep(2, 2);
    EXPECT_EQ(outer.beeps.size(), 1u);
  }
  EXPECT_EQ(&pm::CurrentUserServices(), &pm::StderrServices());
}

TEST_F(ServicesTest, ResetRestoresTheDefaultAndALaterRecorderDeathKeepsIt) {
  // Held by pointer so that it can outlive the reset and be destroyed at a chosen moment.
  auto rec = std::make_unique<pm::RecordingServices>();
  pm::ResetWindowing();
  EXPECT_EQ(&pm::CurrentUserServices(), &pm::StderrServices());
  // The recorder is no longer the current one, so its destructor must leave the default in place.
  rec.reset();
  EXPECT_EQ(&pm::CurrentUserServices(), &pm::StderrServices());
}

TEST_F(ServicesTest, StderrDefaultPrintsAndAnswersTheFirstButton) {
  struct Case {
    const char* name;
    ULONG style;
    ULONG answer;
  };
  const Case cases[] = {{"ok", MB_OK | MB_ERROR, MBID_OK},
                        {"ok-cancel", MB_OKCANCEL, MBID_OK},
                        {"yes-no", MB_YESNO | MB_WARNING, MBID_YES},
                        {"yes-no-cancel", MB_YESNOCANCEL, MBID_YES}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Capturing anew for each case keeps the compared output to one line.
    testing::internal::CaptureStderr();
    // The buttons alone decide the answer. The icon bits do not, so MB_YESNO with MB_WARNING still
    // gives Yes.
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "Out of memory", "Error", 0, c.style), c.answer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Out of memory\n");
  }
  testing::internal::CaptureStderr();
  WinAlarm(HWND_DESKTOP, WA_WARNING);
  DosBeep(400, 40);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[alarm]\n[beep 400 Hz 40 ms]\n");
}

}  // namespace
}  // namespace pm_test
