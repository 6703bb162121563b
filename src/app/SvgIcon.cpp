/*
 * Wraps an SVG file in a QIcon whose engine reads the file only when a pixmap is first asked for,
 * and draws it at exactly the size asked. SvgIcon gives QIcon a new SvgIconEngine. paint
 * multiplies the target rectangle by the device's pixel ratio and asks pixmap for that many
 * pixels. pixmap parses the file once into a renderer it keeps, draws onto a transparent pixmap,
 * and lets the style restyle the disabled and selected modes. It caches each result by size and
 * mode.
 */
#include "app/SvgIcon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

namespace qinghe {

namespace {

class SvgIconEngine : public QIconEngine {
  public:
    explicit SvgIconEngine(const QString& file) : m_file(file) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
        QPixmap drawn = pixmap(rect.size() * scale, mode, state);
        drawn.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, drawn);
    }

    // In the device's own pixels, as QIcon asks for it.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key =
            QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(mode);
        // The key leaves out the state, so on and off share one pixmap; for example 48×48 in
        // normal mode is kept under "48x48/0".
        if (const auto found = m_cache.constFind(key); found != m_cache.constEnd()) return *found;
        if (!m_svg) m_svg = std::make_unique<QSvgRenderer>(m_file);
        QPixmap drawn(size);
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            m_svg->render(&p, QRectF(QPointF(0, 0), size));
        }
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {  // as the style draws them
            QStyleOption option;
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        m_cache.insert(key, drawn);
        return drawn;
    }

    // Every size is reported as available, since the SVG is drawn to fit whatever size is asked.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // A clone starts with no renderer and an empty cache, so it reads the file again when first
    // drawn.
    QIconEngine* clone() const override { return new SvgIconEngine(m_file); }
    QString key() const override { return QStringLiteral("qinghe-svg"); }

  private:
    QString m_file;
    std::unique_ptr<QSvgRenderer> m_svg;
    QHash<QString, QPixmap> m_cache;
};

}  // namespace

QIcon SvgIcon(const QString& file) {
    return QIcon(new SvgIconEngine(file));
}

}  // namespace qinghe
