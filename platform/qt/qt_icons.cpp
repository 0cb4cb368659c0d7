#include "platform/qt/qt_icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <map>
#include <memory>

#include "platform/core/pm_menu.h"

namespace pm::qt {
namespace {

// Renders the document at whatever size and scale Qt asks for.
class SvgIconEngine : public QIconEngine {
 public:
  explicit SvgIconEngine(QByteArray svg) : svg_(std::move(svg)), renderer_(svg_) {}

  bool IsValid() const { return renderer_.isValid(); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    {
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing, true);
      renderer_.render(&painter);
    }
    pixmap.setDevicePixelRatio(scale);
    if (mode == QIcon::Disabled || mode == QIcon::Selected) {
      QStyleOption option;
      option.palette = QApplication::palette();
      return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }
    return pixmap;
  }

  QIconEngine* clone() const override { return new SvgIconEngine(svg_); }
  QString key() const override { return QStringLiteral("pm_svg"); }

 private:
  QByteArray svg_;
  QSvgRenderer renderer_;
};

}  // namespace

QIcon IconFromSvg(const std::string& svg) {
  if (svg.empty()) return {};
  auto engine = std::make_unique<SvgIconEngine>(QByteArray::fromStdString(svg));
  if (!engine->IsValid()) return {};
  return QIcon(engine.release());  // the icon owns its engine
}

// A picture's icon is made once: frames and tool bars ask for the same
// pictures again each time one is made or synced.
QIcon PictureIcon(ULONG id) {
  static auto* made = new std::map<ULONG, QIcon>();  // the pictures are the program's, few
  auto it = made->find(id);
  if (it == made->end()) it = made->emplace(id, IconFromSvg(PictureOf(id))).first;
  return it->second;
}

QIcon IconFromFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (path.empty() || !file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.read(4 << 20);  // an icon is small; more is not one
  if (bytes.contains("<svg")) return IconFromSvg(bytes.toStdString());
  QPixmap pixmap;
  if (!pixmap.loadFromData(bytes)) return {};
  return QIcon(pixmap);
}

}  // namespace pm::qt
