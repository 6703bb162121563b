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

#include "chart/ChartFigure.h"

class QPainter;
class QPaintDevice;

namespace qinghe {

// The colour of an element (index in kFigureElements) for characters and bars: a palette told
// apart by colour-blind readers too (Okabe and Ito), darkened for text on white.
QColor ElementInk(int element);
QColor ElementFill(int element);

// The size of the picture drawn with `font` on `device` (the screen when null).
QSizeF ChartPictureSize(const QFont& font, const QPaintDevice* device = nullptr);

// Every text the picture of `figure` draws (for a PDF's text layer).
QString ChartPictureTexts(const ChartFigure& figure);

// Draws the picture with its top left corner at `at`.
void PaintChartPicture(QPainter& painter, const QPointF& at, const ChartFigure& figure,
                       const QFont& font);

}  // namespace qinghe
