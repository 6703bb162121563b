// Contrast between two colours as the WCAG reckons it, and a colour moved until it reads on a
// background: the program's few colours of its own (the elements, the calendar's marks) on a
// light or a dark desktop alike.
#pragma once

#include <QColor>

namespace qinghe {

// From 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// `ink` itself when it has `ratio` against `ground`, else the same hue made darker (on a light
// ground) or lighter (on a dark one) until it has.
QColor ReadableOn(const QColor& ink, const QColor& ground, double ratio);
// `a` moved the `share` (0 to 1) of the way to `b`.
QColor Mix(const QColor& a, const QColor& b, double share);
// Whether text on `ground` is light: a dark desktop theme.
bool IsDark(const QColor& ground);

}  // namespace qinghe
