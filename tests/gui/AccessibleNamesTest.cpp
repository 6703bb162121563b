// What a screen reader hears for each box of the birth on every page and in the name window:
// the label that names it, through Qt's accessibility interface (the labelled-by relation that
// Qt's AT-SPI bridge hands to Orca, and the accessible name).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QtTest>

#include "app/TFrmIndex.h"
#include "app/TFrm_NanNv.h"
#include "calendar/TFRM_Date.h"
#include "calendar/TFormHuangdao.h"
#include "calendar/TFormZeri.h"
#include "numerology/TFrmNameMain.h"
#include "refdata/ReferenceDb.h"

class AccessibleNamesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qinghe::SetProgramFolder(QINGHE_BIN_DIR); }

    void EveryBirthBoxIsNamedByItsLabel_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("宝宝取名") << "";
        QTest::newRow("八字分析") << "2";
        QTest::newRow("名字分析") << "3";
        QTest::newRow("诗词取名") << "5";
    }
    void EveryBirthBoxIsNamedByItsLabel() {
        QFETCH(QString, suffix);
        TFrmIndex w;
        const std::pair<const char*, const char*> boxes[] = {
            {"Xing", "姓氏"},      {"CBsex", "性别"},    {"SYear", "出生年"},
            {"SMonth", "出生月"},  {"Sday", "出生日"},   {"Shour", "出生时辰"},
            {"CBFen", "出生分钟"}, {"CBPlace", "出生地"}};
        for (const auto& [name, spoken] : boxes)
            QCOMPARE(LabelOf(w.findChild<QWidget*>(QString::fromLatin1(name) + suffix)),
                     QString::fromUtf8(spoken));
        for (const auto& [name, spoken] :
             {std::pair{"ComDate", "历法"}, std::pair{"CKLeap", "闰月"},
              std::pair{"CKZiShift", "子时换日"}, std::pair{"ELongitude", "出生地经度"},
              std::pair{"CBZone", "出生地时区"}}) {
            // The poetry page's calendar box has a name of its own.
            const QString box = suffix == "5" && QLatin1String(name) == QLatin1String("ComDate")
                                    ? QStringLiteral("CBDate5")
                                    : QString::fromLatin1(name) + suffix;
            auto* found = w.findChild<QWidget*>(box);
            QVERIFY2(found != nullptr, qPrintable(box));
            QCOMPARE(found->accessibleName(), QString::fromUtf8(spoken));
        }
    }

    // The naming page's own boxes, each by its label rather than by the group around them.
    void TheNamingPagesBoxesAreNamed() {
        TFrmIndex w;
        for (const auto& [name, spoken] :
             {std::pair{"CBXingshi", "名字字数"}, std::pair{"Gudingzi", "固定字"},
              std::pair{"CBCode", "优选方案"}, std::pair{"ZuidiFee", "只起多少分以上的名字"},
              std::pair{"Sorcss", "自动挑选多少分以上的名字"}, std::pair{"CBBaby", "宝宝档案"}})
            QCOMPARE(LabelOf(w.findChild<QWidget*>(name)), QString::fromUtf8(spoken));
    }

    void TheNameWindowsBoxesAreNamed() {
        TFrmNameMain window;
        for (const auto& [name, spoken] :
             {std::pair{"NameA", "姓氏"}, std::pair{"NameB", "名字"}, std::pair{"Sex", "性别"},
              std::pair{"SYear", "出生年"}, std::pair{"CBPlaceW", "出生地"}})
            QCOMPARE(LabelOf(window.findChild<QWidget*>(name)), QString::fromUtf8(spoken));
    }

    // Every control of every page and of the windows a screen reader meets there has a name of
    // its own: its caption, its label, or an accessible name; none is known only by its group.
    void EveryControlIsNamed() {
        TFrmIndex w;
        QStringList unnamed;
        for (QWidget* page : w.findChild<QStackedWidget*>("RzPageControl1")
                                 ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            unnamed << Unnamed(page);
        unnamed << Unnamed(w.findChild<QToolBar*>("ToolBar"));
        TFrmNameMain window;
        unnamed << Unnamed(&window);
        TFormHuangdao almanac;
        unnamed << Unnamed(&almanac);
        TFRM_Date calendar;
        unnamed << Unnamed(&calendar);
        TFormZeri goodDays(nullptr, qinghe::CivilDate{2025, 3, 8}, 6);
        unnamed << Unnamed(&goodDays);
        TFrm_NanNv table;
        unnamed << Unnamed(&table);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(' ')));
    }

  private:
    // The controls under `root` a screen reader would announce without a name of their own.
    static QStringList Unnamed(QWidget* root) {
        QStringList unnamed;
        for (QWidget* c : root->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) ||
                (qobject_cast<QLineEdit*>(c) && !qobject_cast<QComboBox*>(c->parentWidget())) ||
                qobject_cast<QAbstractItemView*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
                qobject_cast<QTextEdit*>(c);
            // Parts of a list or a table (headers, the corner), never-shown helpers, Qt's own.
            if (!control || c->isHidden() || c->inherits("QComboBoxListView") ||
                c->inherits("QToolBarExtension") || c->inherits("QHeaderView") ||
                c->inherits("QTableCornerButton") ||
                c->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            bool named = !a->text(QAccessible::Name).trimmed().isEmpty();
            if (qobject_cast<QComboBox*>(c))  // named by its value: it needs a label or a name
                named = !c->accessibleName().isEmpty();
            for (const auto& [other, relation] : a->relations(QAccessible::Label))
                if (!qobject_cast<QGroupBox*>(other->object())) named = true;
            if (!named)
                unnamed << (c->objectName().isEmpty()
                                ? QString::fromLatin1(c->metaObject()->className())
                                : c->objectName());
        }
        return unnamed;
    }

    // The name of the label a screen reader finds for `box`, or why there is none.
    static QString LabelOf(QWidget* box) {
        if (box == nullptr) return QStringLiteral("no such box");
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        const auto labels = a->relations(QAccessible::Label);
        if (labels.isEmpty()) return QStringLiteral("no label for ") + box->objectName();
        return labels.first().first->text(QAccessible::Name);
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
