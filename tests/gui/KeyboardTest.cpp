// The window from the keyboard, under the offscreen platform: Tab goes through a page's boxes
// in the order they are seen, and Enter in a box starts the page's main action (a search box
// keeps its own).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "app/TFrmIndex.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ShowInfo.h"

class KeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        qinghe::SetProgramFolder(QINGHE_BIN_DIR);
        qinghe::SetShowInfoHook([](const QString&) {});
    }

    // From 姓氏, Tab meets the birth in the order of the row: sex, calendar, year, month, day,
    // hour, minute, then the place on the next row.
    void TabFollowsTheRows() {
        TFrmIndex w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QLineEdit*>("Xing")->setFocus();
        QStringList seen;
        for (int i = 0; i < 9; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
            seen << focus->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(seen, QStringList({"Xing", "CBsex", "ComDate", "SYear", "SMonth", "Sday", "Shour",
                                    "CBFen", "CBPlace"}));
    }

    void EnterStartsThePagesAction_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("action");
        QTest::newRow("宝宝取名") << "RzToolButton9"
                                  << "Xing"
                                  << "RzBitBtn5";
        QTest::newRow("宝宝取名 年") << "RzToolButton9"
                                     << "SYear"
                                     << "RzBitBtn5";
        QTest::newRow("诗词取名") << "RzToolButton10"
                                  << "Xing5"
                                  << "RzBitBtn33";
        QTest::newRow("诗词 快速查找") << "RzToolButton10"
                                       << "EditTiaojian"
                                       << "RzBitBtn41";
        QTest::newRow("名字分析") << "RzToolButton17"
                                  << "NameB3"
                                  << "ButtonName";
        QTest::newRow("八字分析") << "RzToolButton18"
                                  << "CBFen2"
                                  << "RzButton2";
    }
    void EnterStartsThePagesAction() {
        QFETCH(QString, page);
        QFETCH(QString, box);
        QFETCH(QString, action);
        TFrmIndex w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QToolButton*>(page)->click();
        // Every main action of the window counted instead of run: Enter clicks the one and
        // no other.
        QMap<QString, int> clicks;
        for (const char* name :
             {"RzBitBtn5", "RzBitBtn33", "RzBitBtn41", "ButtonName", "RzButton2"}) {
            auto* b = w.findChild<QAbstractButton*>(name);
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, this,
                             [&clicks, name] { ++clicks[QString::fromLatin1(name)]; });
        }
        QWidget* into = w.findChild<QWidget*>(box);
        if (auto* combo = qobject_cast<QComboBox*>(into); combo && combo->isEditable())
            into = combo->lineEdit();
        into->setFocus();
        QTest::keyClick(into, Qt::Key_Return);
        QCOMPARE(clicks, (QMap<QString, int>{{action, 1}}));
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
