// Screenshots of the main window's six pages and of the secondary windows, for looking
// at layout, clipping and glyph coverage: qinghe-screenshots OUTDIR. Run it under Xvfb
// (scripts/screenshots.sh) at 1× and with QT_SCALE_FACTOR=2.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>

#include "app/ProgramStart.h"
#include "app/TFrmIndex.h"
#include "app/TFrm_NanNv.h"
#include "calendar/TFRM_Date.h"
#include "calendar/TFormHuangdao.h"
#include "calendar/TFormZeri.h"
#include "chart/SavedBirths.h"
#include "generation/NamingPage.h"
#include "numerology/TFrmNameMain.h"
#include "widgets/BirthBoxes.h"

namespace {

bool Save(QWidget* w, const QString& file) {
    QTest::qWait(50);
    const bool ok = w->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

// Text of the kind the displays will hold, to judge glyphs and the report columns: each
// column of the table below starts at the same place only if a Chinese character is
// exactly two ASCII widths.
void FillWithSamples(QWidget& window) {
    const QString table = QStringLiteral(
        "<=======================================>\n"
        "        年柱   月柱   日柱   时柱\n"
        "乾造：  甲子   丙寅   戊辰   庚申\n"
        "十神：  七杀   偏印   日主   食神\n"
        "纳音：  海中金 炉中火 大林木 石榴木\n"
        "abcdefghijklmnopqrstuvwxyz0123456789\n"
        "一二三四五六七八九十一二三四五六七八");
    for (const char* name : {"Memo1", "RzMemo1"})
        window.findChild<QPlainTextEdit*>(name)->setPlainText(table);
    window.findChild<QTextEdit*>("MemoSuccess")
        ->setPlainText(QStringLiteral("张嘉禾(85分)  张子墨(88分)  张一诺(90分)  张书瑶(86分)  "
                                      "张沐阳(87分)  张若汐(89分)"));
    for (const char* name : {"ListBox1", "ListBox3"})
        window.findChild<QListWidget*>(name)->addItems(
            {QStringLiteral("张嘉禾(85分)"), QStringLiteral("张子墨(88分)")});
    window.findChild<QPlainTextEdit*>("MemoSgnr")
        ->setPlainText(QStringLiteral("床前明月光，疑是地上霜。\n举头望明月，低头思故乡。"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qinghe::SetUpApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: qinghe-screenshots OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    const QString scale = QString::number(qApp->devicePixelRatio()) + "x";

    TFrmIndex::SetProcessEndHook([] {});
    TFrmIndex window;
    // The user's data in a folder of its own, with two saved births for the toolbar.
    QTemporaryDir userData;
    const std::filesystem::path db = userData.filePath(QStringLiteral("user.db")).toStdString();
    {
        qinghe::UserDb births(db);
        qinghe::Birth b;
        b.surname = "林";
        b.input.sex = qinghe::Sex::Female;
        b.input.year = "2025";
        b.input.month = "3";
        b.input.day = "8";
        b.input.hourText = "巳 9";
        b.input.minute = "30";
        b.input.place = "浙江杭州市";
        qinghe::SaveBirth(births, "大宝", b, {});
        b.input.year = "2027";
        qinghe::SaveBirth(births, "二宝", b, {});
    }
    window.KeepBetweenRuns(db, {});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    FillWithSamples(window);
    auto* pages = window.findChild<QStackedWidget*>(QStringLiteral("RzPageControl1"));
    bool ok = true;
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        ok &= Save(&window,
                   QStringLiteral("%1/%2-%3.png").arg(dir, pages->widget(i)->objectName(), scale));
    }
    // The naming page in list mode, with a real run's first page.
    pages->setCurrentIndex(0);
    window.findChild<QLineEdit*>("Xing")->setText(QStringLiteral("欧阳"));
    window.Naming()->XingExit();
    window.findChild<QRadioButton*>("RzRadioButton7")->click();
    window.Naming()->SeedListDraws(1);
    window.findChild<QPushButton*>("RzBitBtn5")->click();
    ok &= Save(&window, QStringLiteral("%1/TabSheet1-list-%2.png").arg(dir, scale));

    // The naming page in classic mode after a whole automatic run: the names of a band by
    // appeal, ★ after those of high appeal.
    window.findChild<QLineEdit*>("Xing")->setText(QStringLiteral("林"));
    window.Naming()->XingExit();
    window.findChild<QRadioButton*>("RzRadioButton6")->click();
    {
        QSignalSpy shown(window.Naming(), &NamingPage::classicRunShown);
        window.findChild<QPushButton*>("RzBitBtn5")->click();
        shown.wait(20000);
    }
    ok &= Save(&window, QStringLiteral("%1/TabSheet1-classic-%2.png").arg(dir, scale));

    // The poetry page with a poem shown, two poems chosen and the names they give.
    window.findChild<QToolButton*>("RzToolButton10")->click();
    auto* tree = window.findChild<QTreeWidget*>("TreeViewInit");
    auto* titles = window.findChild<QTreeWidget*>("RzTreeView1");
    const auto pick = [&](QTreeWidget* list, const QString& text) {
        const QList<QTreeWidgetItem*> found =
            list->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty()) return;
        list->setCurrentItem(found.first());
        emit list->itemClicked(found.first(), 0);
    };
    for (const auto& [author, title] :
         {std::pair{QStringLiteral("孟浩然"), QStringLiteral("春晓")},
          std::pair{QStringLiteral("李白"), QStringLiteral("静夜思")}}) {
        pick(tree, author);
        pick(titles, title);
        window.findChild<QPushButton*>("RzBitBtn40")->click();
    }
    window.findChild<QLineEdit*>("Xing5")->setText(QStringLiteral("李"));
    window.findChild<QComboBox*>("CBsex5")->setCurrentIndex(1);
    window.findChild<QPushButton*>("RzBitBtn33")->click();
    ok &= Save(&window, QStringLiteral("%1/TabSheet6-names-%2.png").arg(dir, scale));

    // The chart page with a birthplace, whose true solar time lies near an hour's edge: the
    // notice over the report; then a place abroad typed by longitude and zone.
    pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("TabSheet2")));
    window.findChild<QComboBox*>("SYear2")->setEditText(QStringLiteral("1990"));
    window.findChild<QComboBox*>("SMonth2")->setEditText(QStringLiteral("7"));
    window.findChild<QComboBox*>("Sday2")->setEditText(QStringLiteral("15"));
    window.findChild<QComboBox*>("Shour2")->setCurrentIndex(12);
    window.findChild<QComboBox*>("CBPlace2")->setEditText(QStringLiteral("乌鲁木齐"));
    window.findChild<QPushButton*>("RzButton2")->click();
    ok &= Save(&window, QStringLiteral("%1/TabSheet2-place-%2.png").arg(dir, scale));
    auto* place = window.findChild<QComboBox*>("CBPlace2");
    place->setCurrentIndex(place->findText(QString::fromUtf8(qinghe::kPlaceByLongitude)));
    window.findChild<QLineEdit*>("ELongitude2")->setText(QStringLiteral("-0.13"));
    auto* zone = window.findChild<QComboBox*>("CBZone2");
    zone->setCurrentIndex(zone->findText(QStringLiteral("Europe/London")));
    window.findChild<QPushButton*>("RzButton2")->click();
    ok &= Save(&window, QStringLiteral("%1/TabSheet2-longitude-%2.png").arg(dir, scale));

    // Two charts drawn: all five elements present, then one missing (木) with 金 five times.
    place->setCurrentIndex(-1);
    place->setEditText(QString());
    const auto chart = [&](const char* year, const char* month, const char* day, int hour,
                           const char* shot) {
        window.findChild<QComboBox*>("SYear2")->setEditText(QString::fromUtf8(year));
        window.findChild<QComboBox*>("SMonth2")->setEditText(QString::fromUtf8(month));
        window.findChild<QComboBox*>("Sday2")->setEditText(QString::fromUtf8(day));
        window.findChild<QComboBox*>("Shour2")->setCurrentIndex(hour);
        window.findChild<QPushButton*>("RzButton2")->click();
        ok &= Save(&window, QStringLiteral("%1/TabSheet2-%2-%3.png").arg(dir, shot, scale));
    };
    chart("1976", "11", "20", 4, "chart");
    chart("1992", "10", "12", 16, "missing");
    // A girl born on 闰四月十五 of 2020, the leap tick offered and ticked.
    window.findChild<QComboBox*>("ComDate2")->setCurrentIndex(1);
    window.findChild<QComboBox*>("CBsex2")->setCurrentIndex(1);
    window.findChild<QComboBox*>("SYear2")->setEditText(QStringLiteral("2020"));
    window.findChild<QComboBox*>("SMonth2")->setEditText(QStringLiteral("4"));
    window.findChild<QCheckBox*>("CKLeap2")->setChecked(true);
    chart("2020", "4", "15", 10, "leap");
    window.findChild<QComboBox*>("ComDate2")->setCurrentIndex(0);
    window.findChild<QComboBox*>("CBsex2")->setCurrentIndex(0);
    // A chart typed as a book prints it (按八字输入).
    window.findChild<QCheckBox*>("CKByPillars")->setChecked(true);
    window.findChild<QLineEdit*>("EPillars")->setText(QStringLiteral("壬辰 壬寅 甲寅 庚午"));
    window.findChild<QPushButton*>("RzButton2")->click();
    ok &= Save(&window, QStringLiteral("%1/TabSheet2-pillars-%2.png").arg(dir, scale));
    window.findChild<QCheckBox*>("CKByPillars")->setChecked(false);

    // Five kept names side by side.
    pages->setCurrentIndex(0);
    window.findChild<QLineEdit*>("Xing")->setText(QStringLiteral("张"));
    window.findChild<QListWidget*>("ListBox2")
        ->addItems({QStringLiteral("张浩然(80分)"), QStringLiteral("张思远(81分)"),
                    QStringLiteral("张明月(85分)"), QStringLiteral("张子衿(88分)"),
                    QStringLiteral("张一诺(90分)")});
    window.findChild<QPushButton*>("BtnCompare")->click();
    if (auto* compare = window.findChild<QDialog*>(QStringLiteral("TFrmCompare"))) {
        if (!QTest::qWaitForWindowExposed(compare)) return 1;
        ok &= Save(compare, QStringLiteral("%1/TFrmCompare-%2.png").arg(dir, scale));
        compare->close();
    }

    // The name window with a report and its chart.
    auto* named = new TFrmNameMain(&window);
    named->setObjectName(QStringLiteral("TFrmNameMain-report"));
    named->Prefill(QStringLiteral("张"), QStringLiteral("浩然"), QStringLiteral("男"),
                   QStringLiteral("1976"), QStringLiteral("11"), QStringLiteral("20"),
                   QStringLiteral("寅 4"), QStringLiteral("30"), 0);
    // The good days of a girl born 2025-03-08 (属蛇), around her 满月.
    auto* zeri = new TFormZeri(&window, qinghe::CivilDate{2025, 3, 8}, 6);
    zeri->AroundCelebration(0);
    auto* calendar = new TFRM_Date(&window);
    QWidget* others[] = {new TFormHuangdao(&window), calendar, zeri, new TFrm_NanNv(&window),
                         new TFrmNameMain(&window),  named};
    for (QWidget* w : others) {
        w->show();
        if (!QTest::qWaitForWindowExposed(w)) return 1;
        ok &= Save(w, QStringLiteral("%1/%2-%3.png").arg(dir, w->objectName(), scale));
        w->close();
    }
    return ok ? 0 : 1;
}
