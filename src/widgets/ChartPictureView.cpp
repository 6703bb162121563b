/*
 * Draws a chart figure as a picture in the report font, on the window's base colour with a kMargin
 * border. SetFigure stores the figure and shows or hides the widget, and sizeHint gives the
 * picture's natural size. paintEvent shrinks the drawing uniformly to fit when the widget is
 * smaller than that size, and never enlarges it.
 */
#include "widgets/ChartPictureView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "print/ChartPicture.h"
#include "print/ProgramFonts.h"

namespace qinghe {

namespace {
constexpr int kMargin = 4;
}

ChartPictureView::ChartPictureView(QWidget* parent) : QWidget(parent) {
    setFont(ReportFont());
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // Hidden until SetFigure is given a figure.
    hide();
}

void ChartPictureView::SetFigure(std::optional<ChartFigure> figure) {
    m_figure = std::move(figure);
    setVisible(m_figure.has_value());
    // Makes the layout ask sizeHint again, since a shown or hidden widget changes the space it
    // needs.
    updateGeometry();
    update();
}

QSize ChartPictureView::sizeHint() const {
    const QSizeF size = ChartPictureSize(font(), this);
    return {static_cast<int>(std::ceil(size.width())) + 2 * kMargin,
            static_cast<int>(std::ceil(size.height())) + 2 * kMargin};
}

void ChartPictureView::paintEvent(QPaintEvent*) {
    if (!m_figure) return;
    const QSize natural = sizeHint();
    // The smaller of the two ratios, capped at 1, keeps the aspect ratio: a natural 400×300 in a
    // 200×300 widget gives 0.5, and a larger widget gives 1.
    const double scale = std::min({1.0, static_cast<double>(width()) / natural.width(),
                                   static_cast<double>(height()) / natural.height()});
    QPainter p(this);
    p.scale(scale, scale);
    // On the window's own ground, light or dark, in an ink that reads on it.
    const QColor ground = palette().color(QPalette::Base);
    p.fillRect(QRect(QPoint(0, 0), natural), ground);
    PaintChartPicture(p, QPointF(kMargin, kMargin), *m_figure, font(), InkOn(ground));
}

}  // namespace qinghe
