// Window, report and paper fonts. Noto CJK comes from Debian's fonts-noto-cjk; without it the
// platform's fallback fonts render the text, only the report columns may then drift.
#include "print/ProgramFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace qinghe {

namespace {
QFont Face(const QString& family, QFont::StyleHint hint) {
    QFont font;
    if (QFontDatabase::hasFamily(family)) font.setFamily(family);
    font.setStyleHint(hint);
    return font;
}

QFont WindowFace() {
    return Face(QStringLiteral("Noto Serif CJK SC"), QFont::Serif);
}

QFont ReportFace() {
    QFont font = Face(QStringLiteral("Noto Sans Mono CJK SC"), QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
}  // namespace

QFont WindowFont() {
    // Taken once, before the program sets its own: the desktop's choice.
    static const QFont desktop = QGuiApplication::font();
    QFont font = desktop;
    font.setFamilies({desktop.family(), QStringLiteral("Noto Sans CJK SC")});
    return font;
}

QFont ReportFont() {
    const QFont desktop = WindowFont();
    double pixels = desktop.pixelSize();
    if (pixels <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        pixels =
            desktop.pointSizeF() * (screen != nullptr ? screen->logicalDotsPerInchY() : 96) / 72;
    }
    QFont font = ReportFace();
    font.setPixelSize(std::max(8, 2 * static_cast<int>(std::lround(pixels / 2))));
    return font;
}

QFont ScaledFont(const QFont& font, double factor) {
    QFont f = font;
    if (font.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    else
        f.setPointSizeF(font.pointSizeF() * factor);
    return f;
}

QFont WindowFontAt(double points) {
    QFont font = WindowFace();
    font.setPointSizeF(points);
    return font;
}

QFont ReportFontAt(double points) {
    QFont font = ReportFace();
    font.setPointSizeF(points);
    return font;
}

}  // namespace qinghe
