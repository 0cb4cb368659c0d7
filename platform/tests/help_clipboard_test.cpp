// The help instance (refused without a help library; requests handed to the
// user services), the clipboard's text, icons, the pointer and the switch
// list.

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// One recorded ShowHelp call. The defaulted equality compares all three fields, so comparing the
// whole list with an expected vector also catches an extra call or a wrong window.
struct HelpRequest {
  ULONG request;
  ULONG panel;
  HWND active;
  bool operator==(const HelpRequest&) const = default;
};

// Opens a help library when told to and records what is asked of it.
class HelpServices : public pm::RecordingServices {
 public:
  // The call is recorded before the answer is given, so a refused library still leaves its trace.
  // Joining both strings with a bar lets one comparison check their values and their order.
  bool OpenHelpLibrary(const std::string& library, const std::string& title) override {
    opened.push_back(library + "|" + title);
    return library_present;
  }
  // The preset answer goes back unchanged, which lets a test check that the sender of the help
  // message receives what the services returned.
  ULONG ShowHelp(ULONG request, ULONG panel, HWND active_window) override {
    requests.push_back(HelpRequest{request, panel, active_window});
    return answer;
  }
  bool library_present = true;
  ULONG answer = 0;
  std::vector<std::string> opened;
  std::vector<HelpRequest> requests;
};

// Installed for as long as it lives. The destructor sets the backend to null and does not bring
// back an earlier one, so two of these must not be nested.
class NoticeBackend : public pm::Backend {
 public:
  NoticeBackend() { pm::SetBackend(this); }
  ~NoticeBackend() override { pm::SetBackend(nullptr); }
  void ClipboardChanged() override { ++clipboard; }
  void IconChanged(HWND hwnd) override { icons.push_back(hwnd); }
  void SwitchTitleChanged(const std::string& title) override { titles.push_back(title); }
  int clipboard = 0;
  std::vector<HWND> icons;
  std::vector<std::string> titles;
};

HELPINIT MakeHelpInit() {
  HELPINIT init{};
  init.cb = sizeof init;
  // The table number sits in the low word under a high word of 0xFFFF, here table 1. The same
  // value is sent with HM_LOAD_HELP_TABLE below.
  init.phtHelpTable = 0xFFFF0001u;
  init.pszHelpWindowTitle = "Help for QUORVELA.EXE";
  init.pszHelpLibraryName = "QUORVELA.HLP";
  return init;
}

using HelpTest = WindowTest;

TEST_F(HelpTest, WithoutAHelpLibraryNoInstanceIsMade) {
  pm::RecordingServices plain;  // the default: no library can be opened
  HELPINIT init = MakeHelpInit();
  EXPECT_EQ(WinCreateHelpInstance(0, &init), NULLHANDLE);
  EXPECT_EQ(init.ulReturnCode, HMERR_LOAD_DLL);
  // With no structure there is nowhere to put an error code, so the null handle is the sole sign
  // of failure.
  EXPECT_EQ(WinCreateHelpInstance(0, nullptr), NULLHANDLE);

  // Made while the first services object is still in scope; the call recorded below shows that the
  // newer one is asked.
  HelpServices refusing;
  refusing.library_present = false;
  // Filled afresh, so the HMERR_LOAD_DLL checked next must come from this call and cannot be left
  // over from the one before.
  init = MakeHelpInit();
  EXPECT_EQ(WinCreateHelpInstance(0, &init), NULLHANDLE);
  EXPECT_EQ(init.ulReturnCode, HMERR_LOAD_DLL);
  EXPECT_EQ(refusing.opened, (std::vector<std::string>{"QUORVELA.HLP|Help for QUORVELA.EXE"}));
  const HWND app = MakeWindow();
  EXPECT_EQ(WinQueryHelpInstance(app), NULLHANDLE);
  EXPECT_TRUE(WinAssociateHelpInstance(NULLHANDLE, app)) << "associating none is allowed";
  EXPECT_FALSE(WinAssociateHelpInstance(app, app)) << "not a help instance";
}

TEST_F(HelpTest, RequestsGoToTheServicesForTheWindowSetActive) {
  HelpServices services;
  HELPINIT init = MakeHelpInit();
  // A value that is neither success nor the load error: creation has to write 0 itself, not leave
  // the field alone.
  init.ulReturnCode = 77;
  const HWND help = WinCreateHelpInstance(0, &init);
  ASSERT_NE(help, NULLHANDLE);
  EXPECT_EQ(init.ulReturnCode, 0u);
  const HWND frame = MakeWindow();
  // The instance is associated with the frame alone. The client has no association of its own, so
  // the query must climb to its parent.
  const HWND client = MakeWindow(frame);
  ASSERT_TRUE(WinAssociateHelpInstance(help, frame));
  EXPECT_EQ(WinQueryHelpInstance(frame), help);
  EXPECT_EQ(WinQueryHelpInstance(client), help) << "found through the parent";

  EXPECT_EQ(WinSendMsg(help, HM_LOAD_HELP_TABLE, MPFROMLONG(0xFFFF0001u), 0), 0u);
  EXPECT_EQ(WinSendMsg(help, HM_SET_HELP_WINDOW_TITLE, MPFROMP("Help"), 0), 0u);
  // Sets the window that the expected records below carry as active, although the association was
  // made with the frame.
  EXPECT_EQ(WinSendMsg(help, HM_SET_ACTIVE_WINDOW, MPFROMHWND(client), MPFROMHWND(client)), 0u);
  struct Case {
    ULONG msg;
    MPARAM mp1;
    ULONG answer;
    HelpRequest expected;
  };
  const Case cases[] = {
      {HM_DISPLAY_HELP, 0, 0, {HM_DISPLAY_HELP, 0, client}},
      {HM_DISPLAY_HELP, 1234, HMERR_PANEL_NOT_FOUND, {HM_DISPLAY_HELP, 1234, client}},
      {HM_EXT_HELP, 0, 0, {HM_EXT_HELP, 0, client}},
      {HM_KEYS_HELP, 0, 0, {HM_KEYS_HELP, 0, client}},
      {HM_HELP_INDEX, 0, 0, {HM_HELP_INDEX, 0, client}},
  };
  // Clearing first makes each comparison mean exactly one call for one message. No library is
  // registered in this test, so panel numbers pass through unresolved: extended help arrives with
  // panel 0, and 1234 is turned down by the services' own answer, which must travel back through
  // WinSendMsg.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    services.requests.clear();
    services.answer = c.answer;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(help, c.msg, c.mp1, 0)), c.answer);
    EXPECT_EQ(services.requests, (std::vector<HelpRequest>{c.expected}));
  }

  // Destroying the instance ends its window handle and the frame's association together, so a
  // second destroy fails and a later help message reaches no services.
  ASSERT_TRUE(WinDestroyHelpInstance(help));
  EXPECT_FALSE(WinIsWindow(0, help));
  EXPECT_EQ(WinQueryHelpInstance(frame), NULLHANDLE);
  EXPECT_FALSE(WinDestroyHelpInstance(help));
  services.requests.clear();
  WinSendMsg(help, HM_DISPLAY_HELP, 0, 0);
  EXPECT_TRUE(services.requests.empty());
}

using ClipboardTest = WindowTest;

TEST_F(ClipboardTest, TextRoundTripsAndTheGivenBlockBelongsToTheClipboard) {
  NoticeBackend backend;
  // Counted before the block is allocated. The test never frees the block, so the count can return
  // to this value only if the clipboard has taken it over.
  const size_t blocks = pm::LiveAllocations();
  const std::string text = "Gen 1:1 In the beginning God created the heaven and the earth.";
  PVOID block = nullptr;
  // One byte more than the text, for the terminator that the copy below includes.
  ASSERT_EQ(DosAllocSharedMem(&block, nullptr, static_cast<ULONG>(text.size() + 1), 0), NO_ERROR);
  std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<char*>(block));

  ASSERT_TRUE(WinOpenClipbrd(0));
  EXPECT_FALSE(WinOpenClipbrd(0)) << "already open";
  ASSERT_TRUE(WinEmptyClipbrd(0));
  // CFI_POINTER marks the value as an address. Once this succeeds the block is the clipboard's,
  // and the test neither reads nor frees it again.
  ASSERT_TRUE(WinSetClipbrdData(0, reinterpret_cast<std::uintptr_t>(block), CF_TEXT, CFI_POINTER));
  EXPECT_EQ(backend.clipboard, 0) << "told once, on closing";
  ASSERT_TRUE(WinCloseClipbrd(0));
  // Emptying and setting happened within one opening and make a single notice.
  EXPECT_EQ(backend.clipboard, 1);
  EXPECT_EQ(pm::ClipboardText(), text);
  EXPECT_EQ(pm::LiveAllocations(), blocks) << "the clipboard owns the block it was given";

  ASSERT_TRUE(WinOpenClipbrd(0));
  const auto data = WinQueryClipbrdData(0, CF_TEXT);
  ASSERT_NE(data, 0u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data)), text);
  // A format the clipboard does not hold reads as 0. The two refused calls after it, an
  // unsupported format and zero data, must not count as changes, so closing leaves the counter at
  // 1.
  EXPECT_EQ(WinQueryClipbrdData(0, CF_TEXT + 1), 0u);
  EXPECT_FALSE(WinSetClipbrdData(0, reinterpret_cast<std::uintptr_t>("x"), CF_TEXT + 1, 0));
  EXPECT_FALSE(WinSetClipbrdData(0, 0, CF_TEXT, 0));
  ASSERT_TRUE(WinCloseClipbrd(0));
  EXPECT_EQ(backend.clipboard, 1) << "nothing changed";
  // Query, set and close each need an open clipboard, even though the text itself is still held.
  EXPECT_EQ(WinQueryClipbrdData(0, CF_TEXT), 0u) << "closed";
  EXPECT_FALSE(WinSetClipbrdData(0, reinterpret_cast<std::uintptr_t>("x"), CF_TEXT, 0));
  EXPECT_FALSE(WinCloseClipbrd(0));

  // Emptying is a change by itself, without new data, so the counter goes from 1 to 2.
  ASSERT_TRUE(WinOpenClipbrd(0));
  ASSERT_TRUE(WinEmptyClipbrd(0));
  ASSERT_TRUE(WinCloseClipbrd(0));
  EXPECT_EQ(pm::ClipboardText(), "");
  EXPECT_EQ(backend.clipboard, 2);
}

class IconTest : public TempDirTest {
 protected:
  // The base fixture prepares the directory the icon files are written to. The recorder class is
  // registered here because the frame test below creates a window of it.
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(0, kRecorderClass, RecordingProc, 0, 0));
  }
};

TEST_F(IconTest, FileIconsKeepTheirFileAndFramesTheirIcon) {
  WriteFile("KJV.ICO", "icon");
  // Asked for in lower case while the file is in upper case: the lookup ignores case, and the
  // handle keeps the name as it is on disk.
  const HPOINTER icon = WinLoadFileIcon("kjv.ico", FALSE);
  ASSERT_NE(icon, 0u);
  const std::string file = pm::IconFileOf(icon);
  EXPECT_EQ(file, (dir_ / "KJV.ICO").string()) << "the file found, by its absolute path";
  EXPECT_EQ(WinLoadFileIcon("MISSING.ICO", FALSE), 0u);
  // The backend reads an icon file whole: a pipe would keep it waiting.
  ASSERT_EQ(::mkfifo("PIPE.ICO", 0644), 0);
  EXPECT_EQ(WinLoadFileIcon("PIPE.ICO", FALSE), 0u);
  EXPECT_EQ(WinLoadFileIcon(nullptr, FALSE), 0u);

  NoticeBackend backend;
  ULONG flags = FCF_TITLEBAR;
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kRecorderClass, "t", 0, 0, 1, nullptr);
  // Posted, not sent, so the frame has its icon only after DispatchPending has run.
  ASSERT_TRUE(WinPostMsg(frame, WM_SETICON, MPFROMLONG(icon), 0));
  pm::DispatchPending();
  EXPECT_EQ(pm::FrameIconOf(frame), icon);
  EXPECT_EQ(backend.icons, (std::vector<HWND>{frame}));

  // The icon is the current pointer when it is destroyed. Destruction must still succeed, and from
  // then on the handle names no file and can be neither destroyed again nor set.
  ASSERT_TRUE(WinSetPointer(HWND_DESKTOP, icon));
  ASSERT_TRUE(WinDestroyPointer(icon));
  EXPECT_EQ(pm::IconFileOf(icon), "");
  EXPECT_FALSE(WinDestroyPointer(icon));
  EXPECT_FALSE(WinSetPointer(HWND_DESKTOP, icon)) << "a destroyed icon";
  const HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
  ASSERT_NE(arrow, 0u);
  EXPECT_NE(arrow, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
  ASSERT_TRUE(WinSetPointer(HWND_DESKTOP, arrow));
  EXPECT_EQ(pm::CurrentPointer(), arrow);
  EXPECT_FALSE(WinDestroyPointer(arrow)) << "system pointers stay";
}

TEST_F(IconTest, SwitchEntryNamesTheApplicationUntilRemoved) {
  NoticeBackend backend;
  SWCNTRL entry{};
  std::snprintf(entry.szSwtitle, sizeof entry.szSwtitle, "%s", "Quorvela");
  entry.uchVisibility = SWL_VISIBLE;
  const HSWITCH hsw = WinAddSwitchEntry(&entry);
  ASSERT_NE(hsw, 0u);
  EXPECT_EQ(pm::SwitchTitle(), "Quorvela");
  // Every byte of the field is overwritten, so reading the title as an ordinary C string would run
  // past it. The title must stop at 60 characters.
  std::fill(std::begin(entry.szSwtitle), std::end(entry.szSwtitle), 'x');  // no terminator
  const HSWITCH second = WinAddSwitchEntry(&entry);
  EXPECT_EQ(pm::SwitchTitle(), std::string(60, 'x')) << "read no further than the field";
  // Removing the newer entry brings the older title back; removing the last leaves the title
  // empty. Here 0 means success, so the repeated removal returns something else.
  EXPECT_EQ(WinRemoveSwitchEntry(second), 0u);
  EXPECT_EQ(WinRemoveSwitchEntry(hsw), 0u);
  EXPECT_EQ(pm::SwitchTitle(), "");
  EXPECT_NE(WinRemoveSwitchEntry(hsw), 0u);
  // Two additions and two removals give four notices in order. The failed removal adds none.
  EXPECT_EQ(backend.titles,
            (std::vector<std::string>{"Quorvela", std::string(60, 'x'), "Quorvela", ""}));
}

}  // namespace
}  // namespace pm_test
