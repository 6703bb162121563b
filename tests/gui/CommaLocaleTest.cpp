// Under a locale whose decimal point is a comma (de_DE.UTF-8, made here with localedef from
// Debian's locales): the window's reports still write numbers with a point, as the program's
// start sets them, and the longitude box reads what the report wrote.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <clocale>
#include <cstdlib>
#include <string>

#include "app/ProgramStart.h"
#include "app/TFrmIndex.h"
#include "refdata/ReferenceDb.h"
#include "widgets/BirthBoxes.h"
#include "widgets/ShowInfo.h"

namespace {

bool g_commaBeforeStart = false;

}  // namespace

class CommaLocaleTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Without the comma the test would prove nothing.
        QVERIFY2(g_commaBeforeStart, "de_DE.UTF-8 could not be made: are Debian's locales there?");
        qinghe::SetProgramFolder(QINGHE_BIN_DIR);
        qinghe::SetShowInfoHook([this](const QString& t) { m_shown << t; });
    }

    void TheReportWritesAPoint() {
        TFrmIndex w;
        w.findChild<QComboBox*>("SYear2")->setEditText(QStringLiteral("1990"));
        w.findChild<QComboBox*>("SMonth2")->setEditText(QStringLiteral("7"));
        w.findChild<QComboBox*>("Sday2")->setEditText(QStringLiteral("15"));
        w.findChild<QComboBox*>("Shour2")->setCurrentIndex(12);
        auto* place = w.findChild<QComboBox*>("CBPlace2");
        place->setCurrentIndex(place->findText(QString::fromUtf8(qinghe::kPlaceByLongitude)));
        w.findChild<QLineEdit*>("ELongitude2")->setText(QStringLiteral("87.6"));
        w.findChild<QPushButton*>("RzButton2")->click();
        QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
        const QString report = w.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        QVERIFY2(report.contains(QStringLiteral("东经87.6°")), qPrintable(report));
        QVERIFY(!report.contains(QStringLiteral("87,6")));
        QCOMPARE(QString::fromStdString(std::to_string(0.5)), QStringLiteral("0.500000"));
    }

  private:
    QStringList m_shown;
};

int main(int argc, char** argv) {
    const std::string folder = QINGHE_TEST_LOCALES;
    const std::string make = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                             "/de_DE.UTF-8' 2>/dev/null";
    (void)std::system(make.c_str());  // localedef warns, and may fail; the check below tells
    ::setenv("LOCPATH", folder.c_str(), 1);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    QApplication app(argc, argv);  // sets the C library's locale from the environment
    g_commaBeforeStart = std::string(std::localeconv()->decimal_point) == ",";
    qinghe::SetUpApplication();
    CommaLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CommaLocaleTest.moc"
