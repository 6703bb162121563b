// The good-days window under the offscreen platform: its list is qinghe-cli days line for
// line, the baby's animal is spared and its celebrations set the range, a refusal says why,
// and a day opens in the almanac.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "calendar/TFormZeri.h"
#include "refdata/ReferenceDb.h"
#include "widgets/Today.h"

namespace {

// Joins the six columns of each top-level row into one line, one space after the first and two
// after each of the rest, so the window's list can be compared line for line with the output of
// qinghe-cli days.
QStringList Rows(const QTreeWidget* days) {
    QStringList rows;
    for (int i = 0; i < days->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = days->topLevelItem(i);
        rows << QStringLiteral("%1 %2  %3  %4  %5  %6")
                    .arg(item->text(0), item->text(1), item->text(2), item->text(3), item->text(4),
                         item->text(5));
    }
    return rows;
}

}  // namespace

class GoodDaysWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qinghe::SetProgramFolder(QINGHE_BIN_DIR); }
    // Today is fixed at 2025-03-20 before each test, so the ranges and celebrations the window
    // works out do not depend on the real date; cleanup passes a null QDate afterwards.
    void init() { qinghe::FixToday(QDate(2025, 3, 20)); }
    void cleanup() { qinghe::FixToday(QDate()); }

    void TheListIsTheCommandLines() {
        // A birth on 2025-03-08 with 6: the window is expected to check ZeriAnimal6 and choose
        // 会亲友, and the CLI run below is given the same event, zodiac and range.
        TFormZeri w(nullptr, qinghe::CivilDate{2025, 3, 8}, 6);  // a girl of the 蛇 year
        w.show();
        QVERIFY(w.findChild<QCheckBox*>("ZeriAnimal6")->isChecked());  // 蛇 spared
        QCOMPARE(w.findChild<QComboBox*>("ZeriEvent")->currentText(), QStringLiteral("会亲友"));
        w.findChild<QDateEdit*>("ZeriFrom")->setDate(QDate(2025, 1, 1));
        w.findChild<QDateEdit*>("ZeriTo")->setDate(QDate(2025, 12, 31));
        w.findChild<QPushButton*>("ZeriFind")->click();
        QProcess cli;
        cli.start(QStringLiteral(QINGHE_BIN_DIR "qinghe-cli"),
                  {"days", "2025-01-01", "2025-12-31", "--event", "会亲友", "--zodiac", "蛇"});
        QVERIFY(cli.waitForFinished(30000));
        const QStringList lines =
            QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Guards the comparison: an empty list and empty output would otherwise compare equal.
        QVERIFY(lines.size() > 20);
        QCOMPARE(Rows(w.findChild<QTreeWidget*>("ZeriDays")), lines);
        QVERIFY(w.findChild<QLabel*>("ZeriCount")->text().contains(QStringLiteral("避开冲蛇")));
    }

    void TheFullMonthButtonSearchesAroundIt() {
        TFormZeri w(nullptr, qinghe::CivilDate{2025, 3, 8}, 6);
        w.show();
        // For the 2025-03-08 birth the button sets the range to 2025-04-04 through 2025-04-10 and
        // searches by itself, since the rows are read without clicking ZeriFind.
        w.findChild<QPushButton*>("ZeriFullMonth")->click();
        QCOMPARE(w.findChild<QDateEdit*>("ZeriFrom")->date(), QDate(2025, 4, 4));
        QCOMPARE(w.findChild<QDateEdit*>("ZeriTo")->date(), QDate(2025, 4, 10));
        const QStringList rows = Rows(w.findChild<QTreeWidget*>("ZeriDays"));
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows[0].startsWith(QStringLiteral("2025-04-07 周一  三月初十")));
        // Without a birth there are no celebrations, and nothing is spared.
        TFormZeri none;
        QVERIFY(none.findChild<QPushButton*>("ZeriFullMonth") == nullptr);
        for (QCheckBox* box : none.findChildren<QCheckBox*>()) QVERIFY(!box->isChecked());
    }

    void ARefusalSaysWhy() {
        TFormZeri w;
        w.show();
        w.findChild<QDateEdit*>("ZeriFrom")->setDate(QDate(2025, 5, 1));
        // End before start: the count label gives the reason and the list stays empty.
        w.findChild<QDateEdit*>("ZeriTo")->setDate(QDate(2025, 4, 1));
        w.findChild<QPushButton*>("ZeriFind")->click();
        QCOMPARE(w.findChild<QLabel*>("ZeriCount")->text(),
                 QStringLiteral("结束日期早于开始日期。"));
        QCOMPARE(w.findChild<QTreeWidget*>("ZeriDays")->topLevelItemCount(), 0);
    }

    void ADayOpensInTheAlmanac() {
        TFormZeri w(nullptr, qinghe::CivilDate{2025, 3, 8}, 6);
        w.show();
        w.findChild<QPushButton*>("ZeriFullMonth")->click();
        QString overview;
        // The almanac opens modal, so the emit below blocks; this zero timer runs inside that
        // modal loop, reads Label1 and closes the almanac so the emit returns.
        QTimer::singleShot(0, [&] {
            QWidget* almanac = QApplication::activeModalWidget();
            QVERIFY(almanac != nullptr && almanac != &w);
            overview = almanac->findChild<QLabel*>("Label1")->text();
            almanac->close();
        });
        auto* days = w.findChild<QTreeWidget*>("ZeriDays");
        // The first row is 2025-04-07, the one day found in the full-month range.
        emit days->itemActivated(days->topLevelItem(0), 0);
        QVERIFY(overview.startsWith(QStringLiteral("2025-04-07")));
    }
};

QTEST_MAIN(GoodDaysWindowTest)
#include "GoodDaysWindowTest.moc"
