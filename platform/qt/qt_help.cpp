/*
 * Turns the pages of a help library into HTML and shows them in a window that keeps a browsing
 * history. Link clicks, the Contents and Index buttons and ShowPanel all go through FollowLink,
 * which records the page being left; Back and Forward instead move panel numbers between the two
 * stacks. All of these end in Display, which renders the page and refreshes the buttons. The
 * stacks hold bare panel numbers that mean something only together with the current library, so a
 * change of library empties them.
 */
#include "platform/qt/qt_help.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/core/pm_help.h"

namespace pm::qt {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 520;
const QString kPanelScheme = QStringLiteral("panel");

QString Escaped(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped();
}

QString SpansHtml(const std::vector<HelpSpan>& spans) {
  QString html;
  for (const HelpSpan& span : spans) {
    if (span.link == 0) {
      html += Escaped(span.text);
    } else {
      // The span's text goes in last: arg() replaces the lowest marker left in the string, so a
      // "%1" inside the text would be taken for a marker by a later arg().
      html += QStringLiteral("<a href=\"%1:%2\">%3</a>")
                  .arg(kPanelScheme)
                  .arg(span.link)
                  .arg(Escaped(span.text));
    }
  }
  return html;
}

}  // namespace

QString HelpPageHtml(const std::string& title, const std::string& text) {
  QString html = QStringLiteral("<h2>%1</h2>").arg(Escaped(title));
  bool in_list = false;
  for (const HelpBlock& block : ParseHelpText(text)) {
    const bool item = block.kind == HelpBlockKind::kItem;
    // A tag is written only where a run of items starts or ends: paragraph, item, item, paragraph
    // gives one <ul> before the first item and one </ul> before the last paragraph.
    if (item != in_list) html += item ? QStringLiteral("<ul>") : QStringLiteral("</ul>");
    in_list = item;
    const QString body = SpansHtml(block.spans);
    switch (block.kind) {
      case HelpBlockKind::kHeading:
        html += QStringLiteral("<h3>%1</h3>").arg(body);
        break;
      case HelpBlockKind::kItem:
        html += QStringLiteral("<li>%1</li>").arg(body);
        break;
      case HelpBlockKind::kParagraph:
        html += QStringLiteral("<p>%1</p>").arg(body);
        break;
    }
  }
  // A text that ends with an item has no later block to close its list.
  if (in_list) html += QStringLiteral("</ul>");
  return html;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  resize(kWidth, kHeight);
  browser_ = new QTextBrowser(this);
  // The browser must not load "panel:" links itself; it still emits anchorClicked, and OnAnchor
  // does the navigation.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::OnAnchor);

  back_ = new QPushButton(tr("Back"), this);
  forward_ = new QPushButton(tr("Forward"), this);
  auto* contents = new QPushButton(tr("Contents"), this);
  auto* index = new QPushButton(tr("Index"), this);
  auto* close = new QPushButton(tr("Close"), this);
  connect(back_, &QPushButton::clicked, this, [this] { Back(); });
  connect(forward_, &QPushButton::clicked, this, [this] { Forward(); });
  connect(contents, &QPushButton::clicked, this, [this] {
    if (const HelpLibrary* library = FindHelpLibrary(library_)) FollowLink(library->contents_panel);
  });
  connect(index, &QPushButton::clicked, this, [this] {
    if (const HelpLibrary* library = FindHelpLibrary(library_)) FollowLink(library->index_panel);
  });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, [this] { Back(); });
  new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this, [this] { Forward(); });
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { QWidget::close(); });

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {back_, forward_, contents, index}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  UpdateButtons();
}

bool HelpWindow::ShowPanel(const std::string& library, const std::string& title, USHORT panel) {
  if (FindHelpPage(library, panel) == nullptr) return false;
  // Panel numbers of another library would name the wrong pages here. With current_ at 0, meaning
  // no page, FollowLink does not push the old library's panel either.
  if (library != library_) {
    back_stack_.clear();
    forward_stack_.clear();
    current_ = 0;
  }
  library_ = library;
  setWindowTitle(QString::fromStdString(title));
  return FollowLink(panel);
}

QString HelpWindow::PageText() const {
  return browser_->toPlainText();
}

// A page other than the one shown becomes the current one; the one before
// goes on the Back stack and Forward starts afresh.
bool HelpWindow::FollowLink(USHORT panel) {
  if (FindHelpPage(library_, panel) == nullptr) return false;
  // On page 5 with Back holding 3, following 7 leaves Back with 3, 5 and Forward empty; following
  // 5 again only redraws it.
  if (panel != current_) {
    if (current_ != 0) back_stack_.push_back(current_);
    forward_stack_.clear();
  }
  Display(panel);
  return true;
}

bool HelpWindow::Back() {
  if (back_stack_.empty()) return false;
  // With Back holding 3, 5 and page 7 shown, this leaves Back with 3, Forward with 7, and shows 5.
  // The stacks change before Display, since that sets the buttons from them.
  forward_stack_.push_back(current_);
  const USHORT panel = back_stack_.back();
  back_stack_.pop_back();
  Display(panel);
  return true;
}

bool HelpWindow::Forward() {
  if (forward_stack_.empty()) return false;
  back_stack_.push_back(current_);
  const USHORT panel = forward_stack_.back();
  forward_stack_.pop_back();
  Display(panel);
  return true;
}

void HelpWindow::Display(USHORT panel) {
  const HelpPage* page = FindHelpPage(library_, panel);
  if (page == nullptr) return;
  current_ = panel;
  browser_->setHtml(HelpPageHtml(page->title, page->text));
  UpdateButtons();
}

void HelpWindow::OnAnchor(const QUrl& url) {
  if (url.scheme() != kPanelScheme) return;
  bool ok = false;
  const uint panel = url.path().toUInt(&ok);
  // The range is checked before the cast, which would otherwise turn 65537 into panel 1.
  if (ok && panel > 0 && panel <= 0xFFFF) FollowLink(static_cast<USHORT>(panel));
}

void HelpWindow::UpdateButtons() {
  back_->setEnabled(!back_stack_.empty());
  forward_->setEnabled(!forward_stack_.empty());
}

}  // namespace pm::qt
