// "比较" under the kept lists of the naming and poetry pages, under the offscreen platform on
// the reference files the build wrote: the table of the kept names with the figures the core
// gives (the name report's), sorting by a column, the CSV export, and an empty list refused.
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "app/TFrmIndex.h"
#include "chart/BirthChart.h"
#include "chart/DayMaster.h"
#include "generation/NamingPage.h"
#include "numerology/ZodiacAdvice.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ComparisonWindow.h"
#include "widgets/ShowInfo.h"

class ComparisonTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qinghe::SetProgramFolder(qinghe::ProgramFolder() + "../bin/"); }
    void init() {
        m_shown.clear();
        qinghe::SetShowInfoHook([this](const QString& t) { m_shown << t; });
    }
    void cleanup() { qinghe::SetShowInfoHook({}); }

    void TheKeptNamesSideBySide() {
        TFrmIndex w;
        w.findChild<QLineEdit*>("Xing")->setText(QStringLiteral("张"));
        auto* kept = w.findChild<QListWidget*>("ListBox2");
        kept->addItems({QStringLiteral("张浩然(80分)"), QStringLiteral("张思远(81分)"),
                        QStringLiteral("张明月(85分)"), QStringLiteral("张子衿(88分)"),
                        QStringLiteral("张一诺(90分)")});
        w.findChild<QPushButton*>("BtnCompare")->click();
        QVERIFY(m_shown.isEmpty());
        auto* window = w.findChild<qinghe::ComparisonWindow*>("TFrmCompare");
        QVERIFY(window);
        auto* grid = window->findChild<QTableWidget*>("CompareGrid");
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(grid->columnCount(), static_cast<int>(qinghe::ComparisonColumns().size()));

        // The figures are the core's for the page's birth chart, cell for cell.
        const std::string favoured = qinghe::FavouredElementsOfBirth(w.Naming()->Birth().Input());
        const int animal =
            qinghe::ZodiacBranchOf(qinghe::ReadBirthMoment(w.Naming()->Birth().Input()));
        const std::vector<std::string> cells =
            qinghe::ComparisonCells(qinghe::CompareName("张", "子衿", favoured, true, animal));
        for (std::size_t c = 0; c < cells.size(); ++c)
            QCOMPARE(grid->item(3, static_cast<int>(c))->text(), QString::fromStdString(cells[c]));

        // Sorting by the score orders the rows by its value, and by 推荐 by the appeal behind
        // the marks.
        const int score = static_cast<int>(qinghe::ComparisonColumn("评分"));
        grid->sortByColumn(score, Qt::DescendingOrder);
        double best = 0;
        for (const qinghe::ComparedName& n : window->Names())
            best = std::max(best, std::stod(n.score));
        QCOMPARE(grid->item(0, score)->data(Qt::DisplayRole).toDouble(), best);
        for (int r = 1; r < 5; ++r)
            QVERIFY(grid->item(r - 1, score)->data(Qt::DisplayRole).toDouble() >=
                    grid->item(r, score)->data(Qt::DisplayRole).toDouble());
        const int mark = static_cast<int>(qinghe::ComparisonColumn("推荐"));
        grid->sortByColumn(mark, Qt::DescendingOrder);
        std::vector<double> appeal;
        for (int r = 0; r < 5; ++r) {
            const std::string name = grid->item(r, 0)->text().toStdString();
            for (const qinghe::ComparedName& n : window->Names())
                if (n.surname + n.given == name) appeal.push_back(n.appeal);
        }
        QCOMPARE(appeal.size(), std::size_t{5});
        QVERIFY(std::is_sorted(appeal.rbegin(), appeal.rend()));
        QVERIFY(appeal.front() > appeal.back());

        // A second sort keeps the first among names it finds equal: after 推荐, by the score,
        // names of one score stay in the order of their appeal.
        grid->sortByColumn(score, Qt::DescendingOrder);
        const auto appealOf = [&](int row) {
            for (const qinghe::ComparedName& n : window->Names())
                if (QString::fromStdString(n.surname + n.given) == grid->item(row, 0)->text())
                    return n.appeal;
            return -1.0;
        };
        for (int r = 1; r < 5; ++r)
            if (grid->item(r - 1, score)->text() == grid->item(r, score)->text())
                QVERIFY(appealOf(r - 1) >= appealOf(r));

        // The CSV holds the names in the order shown.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("已选名字.csv"));
        QVERIFY(window->ExportTo(file));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const std::vector<qinghe::ComparedName> shown = window->ShownNames();
        QCOMPARE(QString::fromStdString(shown.front().surname + shown.front().given),
                 grid->item(0, 0)->text());
        QCOMPARE(csv.readAll().toStdString(), qinghe::ComparisonCsv(shown));
        QVERIFY(!window->ExportTo(dir.filePath(QStringLiteral("none/x.csv"))));
        QCOMPARE(m_shown.size(), 1);
        window->close();
    }

    void AnEmptyListIsSaid() {
        TFrmIndex w;
        w.findChild<QPushButton*>("BtnCompare5")->click();
        QCOMPARE(m_shown, QStringList{QStringLiteral("已选名字为空，请先添加名字。")});
        QVERIFY(!w.findChild<qinghe::ComparisonWindow*>("TFrmCompare"));
    }

    // 清空已选 asks before it empties more than three names, and not before.
    void ClearingAsksFirst() {
        TFrmIndex w;
        QStringList asked;
        bool answer = false;
        qinghe::SetAskHook([&](const QString& q) {
            asked << q;
            return answer;
        });
        for (const auto& [list, clear] :
             {std::pair{"ListBox2", "RzBitBtn30"}, std::pair{"ListBox4", "RzBitBtn38"}}) {
            auto* kept = w.findChild<QListWidget*>(list);
            kept->addItems({"张一", "张二", "张三", "张四"});
            answer = false;
            w.findChild<QPushButton*>(clear)->click();
            QCOMPARE(kept->count(), 4);
            QCOMPARE(asked.takeLast(), QStringLiteral("确定要清空已选的4个名字吗？"));
            answer = true;
            w.findChild<QPushButton*>(clear)->click();
            QCOMPARE(kept->count(), 0);
            kept->addItems({"张一", "张二", "张三"});
            asked.clear();
            w.findChild<QPushButton*>(clear)->click();
            QCOMPARE(kept->count(), 0);
            QVERIFY(asked.isEmpty());
        }
        qinghe::SetAskHook({});
    }

  private:
    QStringList m_shown;
};

QTEST_MAIN(ComparisonTest)
#include "ComparisonTest.moc"
