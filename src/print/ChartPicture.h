// The chart drawn: a four-pillar table (ten gods over the stems, stems over branches, the
// hidden stems below, 纳音 at the foot), each character in its element's colour with the
// element written beside it, the day master framed; and beside it a bar of each element's
// count, marked 用, 喜 or 忌 by the day-master analysis. Every size follows the font, so the
// picture is as crisp on paper and at 2x as on the screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>

#include "chart/ChartFigure.h"

class QPainter;
class QPaintDevice;

namespace qinghe {

// The colour of an element (index in kFigureElements) for characters and bars: a palette told
// apart by colour-blind readers too (Okabe and Ito), darkened for text on white.
QColor ElementInk(int element);
QColor ElementFill(int element);

// The colours the picture is drawn in over `ground`: dark ink on paper and on a light window,
// light ink on a dark one. Every text keeps 4.5:1 against the ground, every bar 3:1.
struct PictureInk {
    QColor text, quiet, rule;
    std::array<QColor, 5> element, fill;  // the elements' ink and bars
};
PictureInk InkOn(const QColor& ground);

// The size of the picture drawn with `font` on `device` (the screen when null).
QSizeF ChartPictureSize(const QFont& font, const QPaintDevice* device = nullptr);

// Every text the picture of `figure` draws (for a PDF's text layer).
QString ChartPictureTexts(const ChartFigure& figure);

// Draws the picture with its top left corner at `at`, on paper unless another ink is given.
void PaintChartPicture(QPainter& painter, const QPointF& at, const ChartFigure& figure,
                       const QFont& font, const PictureInk& ink = InkOn(Qt::white));

}  // namespace qinghe
