// The help window of the user services: the pages of a registered help
// library (pm_help.h) in a browser with links between them, Back and
// Forward through the pages seen, and Contents and Index buttons.
#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/core/pm_types.h"

class QPushButton;
class QTextBrowser;
class QUrl;

namespace pm::qt {

// A page's markup as HTML: its title as a heading, blocks as paragraphs,
// headings and lists, links as "panel:<id>" anchors; text is escaped.
QString HelpPageHtml(const std::string& title, const std::string& text);

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows `panel` of `library` under `title`, remembering the page shown
  // before for Back; false (nothing changes) when the library has no such page.
  bool ShowPanel(const std::string& library, const std::string& title, USHORT panel);
  USHORT CurrentPanel() const { return current_; }
  // The text of the page shown, as the reader sees it.
  QString PageText() const;
  // Follows a link of the page as a click on it would.
  bool FollowLink(USHORT panel);
  bool Back();
  bool Forward();

 private:
  void Display(USHORT panel);
  void OnAnchor(const QUrl& url);
  void UpdateButtons();

  QTextBrowser* browser_;
  QPushButton* back_;
  QPushButton* forward_;
  std::string library_;
  USHORT current_ = 0;
  std::vector<USHORT> back_stack_;
  std::vector<USHORT> forward_stack_;
};

}  // namespace pm::qt
