#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <cstring>

#include "platform/qt/qt_backend.h"

namespace pm::qt {
namespace {

bool StyleChosenByUser(int argc, char** argv) {
  if (qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE")) return true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-style") == 0 || std::strncmp(argv[i], "-style=", 7) == 0) {
      return true;
    }
  }
  return false;
}

// A light palette with a clear accent, for when the desktop gives none.
void ApplyCleanPalette(QPalette& palette) {
  const QColor window(0xF3, 0xF4, 0xF6);
  const QColor text(0x1F, 0x23, 0x28);
  const QColor accent(0x2F, 0x6F, 0xDE);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xEE, 0xF1, 0xF5));
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, QColor(0xFA, 0xFA, 0xFB));
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, accent);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xF0));
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Link, accent);
  palette.setColor(QPalette::PlaceholderText, QColor(0x8A, 0x90, 0x99));
  const QColor disabled(0x9A, 0xA0, 0xA8);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
  palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
}

// Fusion with the clean palette as its own. The palette is the style's, not
// one set on the application: an application palette is resolved again for
// every widget made, which gives each its own palette, and the style's
// pixmap cache (keyed by palette) then keeps pixmaps of every widget ever
// painted, until the cache is full. Resolved nowhere, the palette is one
// for all widgets, and a new dialog's buttons reuse the pixmaps of the last.
class CleanFusionStyle : public QProxyStyle {
 public:
  CleanFusionStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  using QProxyStyle::polish;
  void polish(QPalette& palette) override {
    QProxyStyle::polish(palette);
    ApplyCleanPalette(palette);
    palette.setResolveMask(0);
  }
};

}  // namespace

QtPlatform::QtPlatform(int& argc, char** argv) {
  const bool user_style = StyleChosenByUser(argc, argv);
  backend_ = std::make_unique<QtBackend>(argc, argv);
  // The desktop's own style (a platform theme) stays; Qt's plain defaults
  // give way to Fusion.
  const QString style = QApplication::style()->name().toLower();
  if (!user_style && (style == QLatin1String("fusion") || style == QLatin1String("windows"))) {
    QApplication::setStyle(new CleanFusionStyle);
  }
  backend_->Install();
}

QtPlatform::~QtPlatform() = default;

}  // namespace pm::qt
