// The program's fonts. On screen, the desktop's own font for the window, and for report areas a
// monospaced face at the desktop's size, in which a Chinese character is exactly two ASCII widths
// so that the reports' columns (counted 2 per Chinese character, 1 per ASCII character) line up.
// On paper, a Song-style face for titles and the same monospaced face.
#pragma once

#include <QFont>

namespace qinghe {

// The desktop's font at its size, as the platform gave it to the application, with Noto Sans
// CJK SC (simplified forms) for the Chinese its family lacks.
QFont WindowFont();
// Noto Sans Mono CJK SC (half-width Latin, full-width Han) when installed, at the whole even
// number of pixels nearest the desktop font's size, so that ASCII is a whole number of pixels.
QFont ReportFont();

// `font` `factor` times as large, in the unit it is given in (pixels or points).
QFont ScaledFont(const QFont& font, double factor);

// The same faces in points, for paper and PDF.
QFont WindowFontAt(double points);
QFont ReportFontAt(double points);

}  // namespace qinghe
