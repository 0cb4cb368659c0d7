/*
 * Drives translation windows headless: the helpers write the shared state behind qv::Slots() and
 * qv::Settings(), call or post what a window would receive, then pump messages and paints until
 * quiet. SetUp has to run first, since Open passes the parent window made there to fnCreateWn.
 * Open returns a slot number, which Show, Command, Repaint, Disabled and Close then take. The
 * search list also lives in the shared state, so TearDown frees it before the base fixture goes.
 */
#include "transwin/tests/transwin_fixture.h"

#include <cstring>

#include "resources/ids.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "transwin/transwin.h"

namespace qv::testing {
namespace {

constexpr PCSZ kMainStandIn = "QV_TEST_MAIN_CLIENT";
constexpr LONG kMainCx = 640;
constexpr LONG kMainCy = 480;

// The main window's part in opening translation windows: the restore chain
// of saved windows; everything else is left alone.
MRESULT MainStandInProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case UM_RESTOREWINDOWS:
      // The first entry with a nonzero verse posts a single UM_CREATEWINDOW and ends the scan; if
      // all verses are zero, nothing is posted.
      for (int j = 0; j < kNumSlots; ++j) {  // packed: no references into the record
        if (qv::Settings().SaveApp.usTrCurrVerse[j] != 0) {
          WinPostMsg(hwnd, UM_CREATEWINDOW, 0, 0);
          break;
        }
      }
      return 0;
    case UM_CREATEWINDOW:
      fnCreateWn(hwnd);
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

ImageInput NavTranslation() {
  static const char* const kTexts[] = {"Word one two three.", "Four five, six.",
                                       "Seven eight nine ten.", "Alpha beta.", "Gamma delta end."};
  std::vector<FixtureVerse> verses;
  for (UCHAR b = 1; b <= 3; ++b) {
    // The nesting numbers verses in reading order: book 2, chapter 1, verse 1 follows 15 others
    // and becomes verse 16, as NavVerse computes.
    for (UCHAR c = 1; c <= 3; ++c) {
      for (int v = 0; v < 5; ++v) {
        const bool first = b == 1 && c == 1 && v == 0;
        verses.push_back({b, c, first ? "In the _ beginning." : kTexts[v]});
      }
    }
  }
  return MakeInput("Nav Test Bible", "NAV",
                   {{"Alpha", "Alp", 'O'}, {"Beta", "Bet", 'O'}, {"Gamma", "Gam", 'N'}}, verses);
}

void TranswinTest::SetUp() {
  ReaderTest::SetUp();
  WriteTiny();
  WinRegisterClass(0, kMainStandIn, MainStandInProc, 0, 4);
  main_ = WinCreateWindow(HWND_DESKTOP, kMainStandIn, "", WS_VISIBLE, 0, 0, kMainCx, kMainCy,
                          NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
  ASSERT_NE(main_, NULLHANDLE);
  qv::Shell().hwndMainClient = main_;
  qv::Shell().hwndMainFrame = main_;
  std::strcpy(qv::Settings().SaveApp.szTrFontname, "10.Helv");
}

void TranswinTest::TearDown() {
  if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
  qv::Slots().Sr.paSearchList = nullptr;
  qv::Slots().Sr.usVersesInSearchList = 0;
  ReaderTest::TearDown();
}

SHORT TranswinTest::Open(const std::string& prefix, const RECTL& rcl) {
  SHORT k = -1;
  // fnCreateWn picks the lowest free slot itself, so this scan must arrive at the same one: with
  // only slot 0 active, the prefix and rectangle go into entry 1.
  for (SHORT j = 0; j < kNumSlots && k < 0; ++j) {
    if (!qv::Slots().Wn[j].fActive) k = j;
  }
  if (k < 0) return -1;
  // Zeroing the field and copying at most its size less one keeps the prefix terminated.
  std::memset(qv::Settings().SaveApp.szTrPrefix[k], 0, sizeof qv::Settings().SaveApp.szTrPrefix[k]);
  std::strncpy(qv::Settings().SaveApp.szTrPrefix[k], prefix.c_str(),
               sizeof qv::Settings().SaveApp.szTrPrefix[k] - 1);
  qv::Settings().SaveApp.rclTrWindows[k] = rcl;
  fnCreateWn(main_);
  Settle();
  return qv::Slots().Wn[k].fActive ? k : -1;
}

void TranswinTest::Settle() {
  // Handling a message can invalidate a window and painting can post messages, so only a round
  // where both counts are zero ends the loop; 100 busy rounds fail the test instead of hanging it.
  for (int round = 0; round < 100; ++round) {
    const int dispatched = pm::DispatchPending();
    const int painted = pm::PaintPending();
    if (dispatched == 0 && painted == 0) return;
  }
  ADD_FAILURE() << "the windows did not settle";
}

void TranswinTest::Show(SHORT k, USHORT v) {
  qv::Slots().Wn[k].usCurrVerse = v;
  WinPostMsg(qv::Slots().Wn[k].hwndClient, UM_SHOWVERSE, MPFROMSHORT(v), 0);
  Settle();
}

void TranswinTest::Command(SHORT k, USHORT id) {
  WinPostMsg(qv::Slots().Wn[k].hwndClient, WM_COMMAND, MPFROMSHORT(id),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
  Settle();
}

void TranswinTest::Close(SHORT k) {
  qv::Slots().sActiveTransOffset = k;
  // The frame handle is read from the slot, so hiding and destroying come before fnFreeWin.
  WinShowWindow(qv::Slots().Wn[k].hwndFrame, FALSE);
  WinDestroyWindow(qv::Slots().Wn[k].hwndFrame);
  fnFreeWin(k);
  for (SHORT j = 0; j < kNumSlots; ++j) {
    if (!qv::Slots().Wn[j].fActive) continue;
    WinSetFocus(HWND_DESKTOP, qv::Slots().Wn[j].hwndFrame);
    qv::Slots().sActiveTransOffset = j;
    break;
  }
  SendResetMsg(main_);
  Settle();
}

std::vector<pm::DrawOp> TranswinTest::Repaint(SHORT k) {
  // Work still pending is finished before the ops are cleared, so the recording holds just the
  // full repaint.
  Settle();
  backend_->ClearOps();
  WinInvalidateRect(qv::Slots().Wn[k].hwndClient, nullptr, FALSE);
  pm::PaintPending();
  return backend_->OpsOf(qv::Slots().Wn[k].hwndClient);
}

bool TranswinTest::Disabled(SHORT k, USHORT id) {
  const HWND menu = WinWindowFromID(qv::Slots().Wn[k].hwndFrame, FID_MENU);
  // TRUE makes the menu search its submenus for the item too.
  return (WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MIA_DISABLED) &
          MIA_DISABLED) != 0;
}

void TranswinTest::SetResults(const std::vector<USHORT>& verses) {
  if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
  PVOID block = nullptr;
  // The ten spare entries keep the size above zero for an empty list; three verses take 26 bytes.
  ASSERT_EQ(
      DosAllocMem(&block, (verses.size() + 10) * sizeof(USHORT), PAG_COMMIT | PAG_READ | PAG_WRITE),
      NO_ERROR);
  qv::Slots().Sr.paSearchList = static_cast<USHORT*>(block);
  std::copy(verses.begin(), verses.end(), qv::Slots().Sr.paSearchList);
  qv::Slots().Sr.usVersesInSearchList = static_cast<USHORT>(verses.size());
}

std::vector<pm::RecordedBox> TranswinTest::BoxesCaptioned(const std::string& caption) const {
  std::vector<pm::RecordedBox> out;
  for (const auto& box : services_->boxes) {
    if (box.caption == caption) out.push_back(box);
  }
  return out;
}

std::vector<std::string> Texts(const std::vector<pm::DrawOp>& ops) {
  std::vector<std::string> out;
  for (const auto& op : ops) {
    if (op.kind == pm::DrawOp::kText) out.push_back(op.text);
  }
  return out;
}

}  // namespace qv::testing
