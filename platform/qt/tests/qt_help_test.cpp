// The help window on screen: a registered library's page shown under the
// title the program passed, links followed, Back and Forward, and the
// services' answers for pages and libraries they do not have.
#include <gtest/gtest.h>

#include <QImage>
#include <QTextBrowser>
#include <QUrl>

#include "platform/core/pm_help.h"
#include "platform/core/pm_services.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_services.h"

namespace pm::qt {
namespace {

constexpr const char* kLibrary = "QTTEST.HLP";
constexpr const char* kTitle = "Help for QUORVELA.EXE";

void RegisterTestLibrary() {
  HelpLibrary library;
  library.pages = {
      {10, "Using Help", "Press F1.\n\nSee the [[20|keys]] & more <here>."},
      {20, "Keys", "== Main window\n* Ctrl+T: Open Translation\n* F3: Exit"},
  };
  library.using_help_panel = 10;
  library.keys_panel = 20;
  library.index_panel = 20;
  library.contents_panel = 10;
  RegisterHelpLibrary(kLibrary, library);
}

// The Qt services, installed for these tests: other tests of this program
// install services of their own and reset the platform.
QtUserServices& Services() {
  static QtUserServices* services = new QtUserServices();  // lives for the whole run
  SetUserServices(services);
  return *services;
}

TEST(QtHelpTest, ShowsTheRequestedPageUnderThePassedTitle) {
  QtUserServices& services = Services();
  EXPECT_FALSE(services.OpenHelpLibrary("NOT-REGISTERED.HLP", kTitle));
  RegisterTestLibrary();
  ASSERT_TRUE(services.OpenHelpLibrary(kLibrary, kTitle));
  ASSERT_EQ(services.ShowHelp(HM_DISPLAY_HELP, 10, NULLHANDLE), 0u);
  HelpWindow* window = services.help_window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), kTitle);
  const QString text = window->PageText();
  EXPECT_TRUE(text.contains("Using Help")) << text.toStdString();
  EXPECT_TRUE(text.contains("See the keys & more <here>.")) << text.toStdString();
  // The page is on screen: the window's picture holds dark text strokes.
  const QImage shot = window->grab().toImage();
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 96 ? 1 : 0;
  }
  EXPECT_GT(dark, 50) << "no text in the help window's picture";
  EXPECT_EQ(services.ShowHelp(HM_DISPLAY_HELP, 99, NULLHANDLE), HMERR_PANEL_NOT_FOUND);
  EXPECT_EQ(window->CurrentPanel(), 10) << "a missing page changes nothing";
}

TEST(QtHelpTest, LinksLeadToTheirPagesAndBackReturns) {
  RegisterTestLibrary();
  QtUserServices& services = Services();
  ASSERT_TRUE(services.OpenHelpLibrary(kLibrary, kTitle));
  ASSERT_EQ(services.ShowHelp(HM_DISPLAY_HELP, 10, NULLHANDLE), 0u);
  HelpWindow* window = services.help_window();
  ASSERT_NE(window, nullptr);
  auto* browser = window->findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->toHtml().contains("panel:20"));

  emit browser->anchorClicked(QUrl("panel:20"));  // as a click on "keys" sends it
  EXPECT_EQ(window->CurrentPanel(), 20);
  EXPECT_TRUE(window->PageText().contains("Ctrl+T: Open Translation"));
  emit browser->anchorClicked(QUrl("https://example.org/"));
  EXPECT_EQ(window->CurrentPanel(), 20) << "only the library's own links";

  EXPECT_TRUE(window->Back());
  EXPECT_EQ(window->CurrentPanel(), 10);
  EXPECT_FALSE(window->Back()) << "nothing before the first page";
  EXPECT_TRUE(window->Forward());
  EXPECT_EQ(window->CurrentPanel(), 20);
  EXPECT_FALSE(window->Forward());
}

TEST(QtHelpTest, PageMarkupBecomesEscapedHtml) {
  const QString html = HelpPageHtml("A <b> title", "== Head\n* item [[7|seven]]\n\npara & more");
  EXPECT_TRUE(html.contains("<h2>A &lt;b&gt; title</h2>")) << html.toStdString();
  EXPECT_TRUE(html.contains("<h3>Head</h3>"));
  EXPECT_TRUE(html.contains("<ul><li>item <a href=\"panel:7\">seven</a></li></ul>"));
  EXPECT_TRUE(html.contains("<p>para &amp; more</p>"));
}

}  // namespace
}  // namespace pm::qt
