#include "print/Contrast.h"

#include <algorithm>
#include <cmath>

namespace qinghe {

namespace {

double Luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QColor& ground) {
    // Darker than the middle grey: white text reads better on it than black.
    return ContrastRatio(ground, Qt::white) > ContrastRatio(ground, Qt::black);
}

QColor ReadableOn(const QColor& ink, const QColor& ground, double ratio) {
    const QColor end = IsDark(ground) ? QColor(Qt::white) : QColor(Qt::black);
    // Steps of 1/50 towards white or black keep the hue while they can; the last is the end.
    for (int step = 0; step <= 50; ++step) {
        const QColor c = Mix(ink, end, step / 50.0);
        if (ContrastRatio(c, ground) >= ratio) return c;
    }
    return end;
}

QColor Mix(const QColor& a, const QColor& b, double share) {
    const auto at = [share](double x, double y) { return x + (y - x) * share; };
    return QColor::fromRgbF(static_cast<float>(at(a.redF(), b.redF())),
                            static_cast<float>(at(a.greenF(), b.greenF())),
                            static_cast<float>(at(a.blueF(), b.blueF())));
}

}  // namespace qinghe
