/*
 * Draws a four-pillar chart and a five-element bar graph with QPainter, every length a multiple of
 * one Chinese character's width in the given font, so the same code sizes the picture for screen,
 * printer or PDF. PaintChartPicture works out the row tops, fills each pillar's column through
 * PaintCharacter and the hidden-stem lines, rules the table, then hands the area to its right to
 * PaintBars. The colours come from a PictureInk built by InkOn, which pushes the fixed element
 * palettes until they reach their contrast ratios against the ground. ChartPictureSize and
 * ChartPictureTexts follow the same constants and labels, so they must change together with the
 * painting code.
 */
#include "print/ChartPicture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>

#include "print/Contrast.h"
#include "print/ProgramFonts.h"

namespace qinghe {

namespace {

// The picture's grid in units of one Chinese character's width of the font.
constexpr double kLabelWidth = 2.6;   // 十神 天干 …
constexpr double kColumnWidth = 5.2;  // one pillar
constexpr double kBarsGap = 1.6;
constexpr double kBarPitch = 2.4;
constexpr double kBarWidth = 1.5;
// Heights of the caption, ten-god, stem, branch, hidden-stem and 纳音 rows, in kLabels' order; the
// hidden row's 3.9 is three kHiddenRow lines of 1.3.
constexpr std::array<double, 6> kRowHeights = {1.7, 1.5, 2.9, 2.9, 3.9, 1.6};
constexpr double kHiddenRow = 1.3;  // one hidden stem

// The row labels and the bars' captions.
const char* const kLabels[6] = {"", "十神", "天干", "地支", "藏干", "纳音"};
const char kBarsTitle[] = "五行个数";
const char kMissing[] = "缺";
const char kRoles[] = "用喜忌";

// Measuring against the device, when one is given, yields the unit at that device's own
// resolution, so a printer's unit differs from the screen's.
double Unit(const QFont& font, const QPaintDevice* device) {
    const QFontMetricsF m = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return m.horizontalAdvance(QStringLiteral("国"));
}

// 2.6 + 4 × 5.2 = 23.4 units; with kBarsGap and five bar pitches the whole picture is 23.4 + 1.6 +
// 12 = 37 units wide.
double TableWidth() {
    return kLabelWidth + 4 * kColumnWidth;
}
// 1.7 + 1.5 + 2.9 + 2.9 + 3.9 + 1.6 = 14.5 units; the bars share this height.
double Height() {
    double h = 0;
    for (double r : kRowHeights) h += r;
    return h;
}

QFont Scaled(const QFont& font, double factor, bool bold = false) {
    QFont f = ScaledFont(font, factor);
    f.setBold(bold);
    return f;
}

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// A stem or branch: the character large in its element's ink on a light tint, the element
// small at its lower right.
void PaintCharacter(QPainter& p, const QRectF& cell, const FigureCharacter& c, const QFont& font,
                    double u, bool dayMaster, const PictureInk& ink) {
    const QRectF box = cell.adjusted(0.55 * u, 0.2 * u, -0.55 * u, -0.2 * u);
    // A negative element means the character has none: no tint, the plain text ink and no element
    // label.
    if (c.element >= 0) {
        QColor tint = ink.fill[c.element];
        tint.setAlpha(48);
        p.fillRect(box, tint);
    }
    if (dayMaster) {
        p.setPen(QPen(ink.quiet, std::max(1.0, 0.12 * u)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    }
    p.setPen(c.element >= 0 ? ink.element[c.element] : ink.text);
    p.setFont(Scaled(font, 1.9, true));
    // The right 1.1 units are left to the small element label, so the large character centres to
    // the left of it.
    p.drawText(box.adjusted(0, 0, -1.1 * u, 0), Qt::AlignCenter, Text(c.text));
    if (c.element >= 0) {
        p.setFont(Scaled(font, 0.8));
        p.drawText(box.adjusted(0, 0, -0.25 * u, -0.15 * u), Qt::AlignRight | Qt::AlignBottom,
                   QString::fromUtf8(kFigureElements[c.element]));
    }
}

void PaintBars(QPainter& p, const QRectF& area, const ChartFigure& f, const QFont& font, double u,
               const PictureInk& ink) {
    p.setPen(ink.quiet);
    p.setFont(font);
    p.drawText(QRectF(area.left(), area.top(), area.width(), kRowHeights[0] * u), Qt::AlignCenter,
               QStringLiteral("五行个数"));
    const double labels = 2.6 * u;  // element and 用, 喜 or 忌 under the bars
    const double base = area.bottom() - labels;
    const double top = area.top() + kRowHeights[0] * u + 1.3 * u;  // room for the count
    // At least 4, so a chart whose largest count is 1 or 2 does not draw full-height bars; with
    // counts {3, 2, 1, 0, 2} a count of 2 fills half the height between top and base.
    const int most = std::max(4, *std::max_element(f.counts.begin(), f.counts.end()));
    for (int e = 0; e < 5; ++e) {
        const double x = area.left() + e * kBarPitch * u + (kBarPitch - kBarWidth) / 2 * u;
        const double h = (base - top) * f.counts[e] / most;
        const QRectF bar(x, base - h, kBarWidth * u, h);
        if (f.counts[e] > 0) {
            p.fillRect(bar, ink.fill[e]);
        } else {
            QPen dashed(ink.element[e], std::max(1.0, 0.06 * u), Qt::DashLine);
            p.setPen(dashed);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(x, base - 0.5 * u, kBarWidth * u, 0.5 * u));
        }
        const std::string& role = f.role[static_cast<std::size_t>(e)];
        // Only 用 and 喜 get a frame, around the bar, or around the stub when the count is zero.
        const bool favoured = role == "用" || role == "喜";
        if (favoured) {
            p.setPen(QPen(ink.text, std::max(1.0, 0.12 * u)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(f.counts[e] > 0 ? bar : QRectF(x, base - 0.5 * u, kBarWidth * u, 0.5 * u));
        }
        // The count over the bar (缺 for none), the element and its role under it.
        const double left = x - 0.45 * u, width = (kBarWidth + 0.9) * u;
        p.setPen(ink.element[e]);
        p.setFont(font);
        // The count sits just above the bar; over a zero stub it is lifted 1.7 units instead of
        // 1.2 to clear the stub.
        const double countTop = base - h - (f.counts[e] > 0 ? 1.2 : 1.7) * u;
        p.drawText(QRectF(left, countTop, width, 1.1 * u), Qt::AlignCenter,
                   f.counts[e] > 0 ? QString::number(f.counts[e]) : QString::fromUtf8(kMissing));
        p.setFont(Scaled(font, 1.2, true));
        p.drawText(QRectF(left, base + 0.1 * u, width, 1.3 * u), Qt::AlignCenter,
                   QString::fromUtf8(kFigureElements[e]));
        if (!role.empty()) {
            p.setPen(favoured ? ink.text : ink.quiet);
            p.setFont(Scaled(font, 0.85, role == "用"));
            p.drawText(QRectF(left - 0.3 * u, base + 1.4 * u, width + 0.6 * u, 1.1 * u),
                       Qt::AlignCenter, QString::fromStdString(role));
        }
    }
    p.setPen(QPen(ink.rule, std::max(1.0, 0.05 * u)));
    p.drawLine(QPointF(area.left(), base), QPointF(area.right(), base));
}

}  // namespace

QColor ElementInk(int element) {
    static const std::array<QColor, 5> kInk = {QColor(0x9a, 0x6a, 0x00), QColor(0x00, 0x7a, 0x58),
                                               QColor(0x00, 0x5a, 0x8f), QColor(0xb8, 0x4a, 0x00),
                                               QColor(0x7a, 0x55, 0x15)};
    return element >= 0 && element < 5 ? kInk[element] : QColor(Qt::black);
}

QColor ElementFill(int element) {
    // 金 orange, 木 bluish green, 水 blue, 火 vermillion, 土 ochre.
    static const std::array<QColor, 5> kFill = {QColor(0xe6, 0x9f, 0x00), QColor(0x00, 0x9e, 0x73),
                                                QColor(0x00, 0x72, 0xb2), QColor(0xd5, 0x5e, 0x00),
                                                QColor(0xa6, 0x76, 0x1d)};
    return element >= 0 && element < 5 ? kFill[element] : QColor(Qt::gray);
}

PictureInk InkOn(const QColor& ground) {
    PictureInk ink;
    ink.text = IsDark(ground) ? QColor(Qt::white) : QColor(Qt::black);
    // quiet starts 60% of the way from the ground to the text ink and is then pushed to 4.5:1;
    // rule stays at 40% and is not checked for contrast.
    ink.quiet = ReadableOn(Mix(ground, ink.text, 0.6), ground, 4.5);
    ink.rule = Mix(ground, ink.text, 0.4);
    for (int e = 0; e < 5; ++e) {
        ink.element[e] = ReadableOn(ElementInk(e), ground, 4.5);
        ink.fill[e] = ReadableOn(ElementFill(e), ground, 3.0);
    }
    return ink;
}

QSizeF ChartPictureSize(const QFont& font, const QPaintDevice* device) {
    const double u = Unit(font, device);
    return {(TableWidth() + kBarsGap + 5 * kBarPitch) * u, Height() * u};
}

// Collects every string the picture can draw, including all ten digits and the 缺 and role
// characters whether or not this figure uses them, so the result is a superset of what is painted.
QString ChartPictureTexts(const ChartFigure& f) {
    QString texts = QStringLiteral("0123456789") + kBarsTitle + kMissing + kRoles;
    for (const char* label : kLabels) texts += QString::fromUtf8(label);
    for (const char* element : kFigureElements) texts += QString::fromUtf8(element);
    for (const FigurePillar& p : f.pillars) {
        texts += Text(p.caption + p.stem.text + p.stem.tenGod + p.branch.text + p.nayin);
        for (const FigureCharacter& h : p.hidden) texts += Text(h.text + h.tenGod);
    }
    return texts;
}

void PaintChartPicture(QPainter& p, const QPointF& at, const ChartFigure& f, const QFont& font,
                       const PictureInk& ink) {
    // save and restore bracket every change to pen, brush, font and render hints, so the caller's
    // painter state survives the call.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double u = Unit(font, p.device());
    const QFont small = Scaled(font, 0.85);
    // Seven tops: one per row plus the bottom of the last, so row r spans rowTop[r] to rowTop[r +
    // 1].
    std::array<double, 7> rowTop{};
    rowTop[0] = at.y();
    for (std::size_t r = 0; r < kRowHeights.size(); ++r)
        rowTop[r + 1] = rowTop[r] + kRowHeights[r] * u;
    const auto row = [&](std::size_t r, double left, double width) {
        return QRectF(left, rowTop[r], width, rowTop[r + 1] - rowTop[r]);
    };

    p.setFont(font);
    p.setPen(ink.quiet);
    for (std::size_t r = 1; r < 6; ++r)
        p.drawText(row(r, at.x(), kLabelWidth * u), Qt::AlignCenter, QString::fromUtf8(kLabels[r]));

    // Indexes pillars 0 to 3, so the figure must hold four pillars.
    for (int c = 0; c < 4; ++c) {
        const FigurePillar& pillar = f.pillars[c];
        const double left = at.x() + (kLabelWidth + c * kColumnWidth) * u;
        const double width = kColumnWidth * u;
        const bool day = c == ChartFigure::kDayPillar;
        p.setPen(day ? ink.text : ink.quiet);
        p.setFont(Scaled(font, 1.0, day));
        p.drawText(row(0, left, width), Qt::AlignCenter, Text(pillar.caption));
        p.setFont(font);
        p.setPen(ink.text);
        p.drawText(row(1, left, width), Qt::AlignCenter, Text(pillar.stem.tenGod));
        PaintCharacter(p, row(2, left, width), pillar.stem, font, u, day, ink);
        PaintCharacter(p, row(3, left, width), pillar.branch, font, u, false, ink);
        // Hidden stems: the stem in its ink, its element small, its ten god.
        const QRectF hidden = row(4, left, width);
        // At most three hidden stems, as many as the hidden row's height holds; any further ones
        // are not drawn.
        for (std::size_t k = 0; k < pillar.hidden.size() && k < 3; ++k) {
            const FigureCharacter& h = pillar.hidden[k];
            const QRectF line(hidden.left(), hidden.top() + k * kHiddenRow * u, width,
                              kHiddenRow * u);
            // Each hidden line: the stem in 1.1 units from x, its element in the next 0.9, and the
            // ten god from x + 2.1 to the column's right edge (0.5 + 2.1 + width − 2.6 = width).
            const double x = line.left() + 0.5 * u;
            p.setPen(h.element >= 0 ? ink.element[h.element] : ink.text);
            p.setFont(Scaled(font, 1.0, true));
            p.drawText(QRectF(x, line.top(), 1.1 * u, line.height()), Qt::AlignCenter,
                       Text(h.text));
            if (h.element >= 0) {
                p.setFont(small);
                p.drawText(QRectF(x + 1.1 * u, line.top(), 0.9 * u, line.height()),
                           Qt::AlignLeft | Qt::AlignVCenter,
                           QString::fromUtf8(kFigureElements[h.element]));
            }
            p.setPen(ink.text);
            p.setFont(font);
            p.drawText(QRectF(x + 2.1 * u, line.top(), width - 2.6 * u, line.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, Text(h.tenGod));
        }
        p.setFont(font);
        p.setPen(ink.text);
        p.drawText(row(5, left, width), Qt::AlignCenter, Text(pillar.nayin));
    }

    // Rules between the rows and the columns.
    p.setPen(QPen(ink.rule, std::max(1.0, 0.05 * u)));
    const double right = at.x() + TableWidth() * u;
    for (std::size_t r = 1; r < 6; ++r)
        p.drawLine(QPointF(at.x(), rowTop[r]), QPointF(right, rowTop[r]));
    // Five vertical rules: the label column's right edge and each pillar's right edge; the picture
    // has no outer rule at its left, top or bottom.
    for (int c = 0; c <= 4; ++c) {
        const double x = at.x() + (kLabelWidth + c * kColumnWidth) * u;
        p.drawLine(QPointF(x, rowTop[0]), QPointF(x, rowTop[6]));
    }

    // The bar area starts kBarsGap units right of the table and is five bar pitches wide, the same
    // widths ChartPictureSize adds up.
    const double barsLeft = right + kBarsGap * u;
    PaintBars(p, QRectF(barsLeft, at.y(), 5 * kBarPitch * u, Height() * u), f, font, u, ink);
    p.restore();
}

}  // namespace qinghe
