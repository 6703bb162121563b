// Program start. The machine's date settings are never changed: every date the program
// reads from text goes through ParseDate, whose form is fixed.
#include "app/ProgramStart.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

#include "print/ProgramFonts.h"

namespace qinghe {

void SetUpApplication() {
    // Qt takes the user's locale for the whole C library; numbers stay the C locale's, so that
    // every report writes 东经87.6° (never 87,6) and reads back what it wrote.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("青禾生辰八字取名软件"));
    // The desktop entry's id ties the window to its menu entry and the installed icon; the
    // window's own is the same picture, built in (a search of the icon theme at every start
    // would cost more than drawing it).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qinghe.Qinghe"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/io.github.qinghe.Qinghe.svg")));
    QApplication::setFont(WindowFont());
    // Qt's own texts (the file and print dialogs, the message boxes' buttons) in Chinese, as
    // the rest of the window, whatever the desktop's language; from the system's Qt
    // translations when installed.
    auto* qtTexts = new QTranslator(qApp);
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
}

}  // namespace qinghe
