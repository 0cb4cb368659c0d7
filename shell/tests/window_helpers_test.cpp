// The help error line every window and dialog logs, and the menu item
// states the windows set through one helper.
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "folder/folder_internal.h"
#include "platform/core/pm.h"
#include "search/search.h"
#include "search/search_dialogs.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/testing/fixture.h"
#include "transwin/transwin.h"

namespace qv {
namespace {

using testing::ReaderTest;

// Counts whole messages that are equal, not lines that contain the text, so "HM_ERROR = A" is not
// found in "HM_ERROR = AB".
int CountLogged(const std::string& message) {
  int n = 0;
  for (const std::string& line : testing::LogMessages()) n += line == message ? 1 : 0;
  return n;
}

// The log's bytes as they are on disk, with the module, the line number and the line end.
std::string RawLog() {
  const auto bytes = testing::ReadFile("ERROR.LOG");
  return std::string(bytes.begin(), bytes.end());
}

// Zero must still give one digit. FFFFFFFF shows that the code is taken as unsigned: widened with
// its sign, it would print 16 digits where a long has 64 bits.
TEST(HelpErrorTextTest, TheCodeInCapitalHexWithoutLeadingZeros) {
  const struct {
    ULONG code;
    const char* text;
  } rows[] = {
      {0, "HM_ERROR = 0"},
      {0x0A, "HM_ERROR = A"},
      {0x100B, "HM_ERROR = 100B"},
      {0x00001234, "HM_ERROR = 1234"},
      {0xFFFFFFFF, "HM_ERROR = FFFFFFFF"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(HelpErrorText(r.code), r.text);
  }
}

class HelpErrorLogTest : public ReaderTest {};

// Compares the whole log, so it also shows that the call writes one line and nothing else.
TEST_F(HelpErrorLogTest, TheLineNamesTheCallersModuleAndLine) {
  LogHelpError(MPFROMLONG(0xBEEF), "MODULE", 321);
  EXPECT_EQ(RawLog(), "MODULE[321]HM_ERROR = BEEF\n");
}

// Every window and dialog procedure that takes part in help logs the error
// it is sent, once, in the same words.
TEST_F(HelpErrorLogTest, EveryWindowAndDialogLogsTheSameLine) {
  // The procedures are called directly, with a plain static window in place of their own. Each
  // must therefore answer HM_ERROR without relying on data that its real window sets up when it is
  // created.
  const struct {
    const char* name;
    PFNWP proc;
  } rows[] = {
      {"select translation", fnSelectDlgProc},     {"jump to", fnSearchRefDlgProc},
      {"search concordance", fnSearchConcDlgProc}, {"folder", fnFolderDlgProc},
      {"product information", fnProductDlgProc},   {"search results", fnListWndProc},
      {"translation", fnTranslationWndProc},
  };
  const HWND hwnd = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", 0, 0, 0, 10, 10, NULLHANDLE,
                                    HWND_TOP, 1, nullptr, nullptr);
  ASSERT_NE(hwnd, NULLHANDLE);
  ULONG code = 0x2A00;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // A new code for each procedure, 0x2A01 to 0x2A07, so a count of 1 cannot be met by the line
    // of an earlier one.
    ++code;
    r.proc(hwnd, HM_ERROR, MPFROMLONG(code), MPFROMLONG(7));
    EXPECT_EQ(CountLogged(HelpErrorText(code)), 1);
  }
}

TEST_F(HelpErrorLogTest, AMenuItemIsDisabledAndEnabledAgain) {
  // Without FCF_SYSMENU the frame would have no system menu, and there would be no Close item to
  // look up.
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
  HWND client = NULLHANDLE;
  WinRegisterClass(0, "QV_HELPER_TEST", WinDefWindowProc, 0, 4);
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "QV_HELPER_TEST", "Test", 0, 0, 0, &client);
  ASSERT_NE(frame, NULLHANDLE);
  const HWND sysmenu = WinWindowFromID(frame, FID_SYSMENU);
  ASSERT_NE(sysmenu, NULLHANDLE);
  // Close must start enabled, or the check after DisableSystemClose would prove nothing.
  ASSERT_FALSE(testing::MenuItemDisabled(sysmenu, SC_CLOSE));
  DisableSystemClose(frame);
  EXPECT_TRUE(testing::MenuItemDisabled(sysmenu, SC_CLOSE));
  // Enabling sends the same attribute mask with a value of 0, which clears the disabled bit and
  // leaves the item's other attributes alone.
  SetMenuItemDisabled(sysmenu, SC_CLOSE, false);
  EXPECT_FALSE(testing::MenuItemDisabled(sysmenu, SC_CLOSE));
}

}  // namespace
}  // namespace qv
