// Window and report fonts. Noto CJK comes from Debian's fonts-noto-cjk; without it the
// platform's fallback fonts render the text, only the report columns may then drift.
#include "print/ProgramFonts.h"

#include <QFontDatabase>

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
    QFont font = WindowFace();
    font.setPixelSize(kWindowFontPixels);
    return font;
}

QFont ReportFont() {
    QFont font = ReportFace();
    font.setPixelSize(kReportFontPixels);
    return font;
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
