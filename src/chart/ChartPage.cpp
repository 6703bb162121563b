// "分析" reads the boxes once into a birth moment, has the core write the report into the
// hidden buffer REbazi and copies the finished report into Memo1 in one step. Input checks
// and date errors go to the information box; a reference-file error ends the report
// silently, with the lines written so far left in the buffer.
#include "chart/ChartPage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "chart/BirthNotes.h"
#include "chart/ChartFigure.h"
#include "chart/ChartReport.h"
#include "refdata/ReferenceDb.h"
#include "widgets/Controls.h"
#include "widgets/PageHost.h"
#include "widgets/ShowInfo.h"
#include "widgets/Today.h"

ChartPage::ChartPage(qinghe::PageHost& host)
    : m_host(host),
      m_controls(qinghe::BuildReportPage(
          this, {"Xing2", "NameB2",
                 qinghe::BirthBoxNames{"CBsex2", "ComDate2", "SYear2", "SMonth2", "CKLeap2",
                                       "Sday2", "Shour2", "CBFen2", "CBPlace2", "ELongitude2",
                                       "CBZone2", "CKZiShift2"},
                 "RzButton2", "分析", "RzBitBtn8", "Memo1", "八字报告"})) {
    m_byPillars = qinghe::NewCheck(this, "CKByPillars", "按八字输入", false);
    m_byPillars->setToolTip(QStringLiteral("选中：按下面输入的四柱排盘，不用出生时间"));
    m_pillars = qinghe::NewEdit(this, "EPillars", 16, 11);
    m_pillars->setPlaceholderText(QStringLiteral("如 壬辰 壬寅 甲寅 庚午"));
    m_pillars->setAccessibleName(QStringLiteral("四柱"));
    m_pillars->setEnabled(false);
    connect(m_byPillars, &QCheckBox::toggled, m_pillars, &QLineEdit::setEnabled);
    m_controls.dateRow->addWidget(m_byPillars);
    m_controls.dateRow->addWidget(m_pillars);
    m_buffer = qinghe::AsReport(new QTextEdit(this));
    m_buffer->setObjectName(QStringLiteral("REbazi"));
    m_buffer->hide();
    connect(m_controls.run, &QPushButton::clicked, this, &ChartPage::RzButton2Click);
    connect(m_controls.save, &QPushButton::clicked, this, &ChartPage::RzBitBtn8Click);
    connect(m_controls.pdf, &QPushButton::clicked, this, &ChartPage::RzBitBtn8PdfClick);
    connect(m_controls.print, &QPushButton::clicked, this, &ChartPage::RzBitBtn8PrintClick);
}

ChartPage::~ChartPage() = default;

void ChartPage::RzButton2Click() {
    std::vector<std::string> lines;
    std::optional<qinghe::BirthChart> chart;
    std::string title;
    std::vector<std::string> birthLines;  // none for pillars without a birth
    try {
        if (m_byPillars->isChecked()) {
            // A chart from a book: the pillars alone, with 用神 and 喜神 set by hand if any.
            const qinghe::BirthInput in = m_controls.birth->Input();
            qinghe::BirthChart c = qinghe::ChartOfPillars(
                qinghe::PillarsOfText(m_pillars->text().toStdString()), in.sex);
            c.YongByHand = qinghe::ElementSetByHand(in.yong, "用神");
            c.XiByHand = qinghe::ElementSetByHand(in.xi, "喜神");
            lines = qinghe::PillarsReportLines(c, in.sex);
            title = "八字分析：" + c.YearPillar.Text() + " " + c.MonthPillar.Text() + " " +
                    c.DayPillar.Text() + " " + c.HourPillar.Text();
            chart = c;
        } else {
            const qinghe::BirthMoment birth = qinghe::ReadBirthMoment(m_controls.birth->Input());
            const std::string surname = m_controls.surname->text().toStdString();
            const std::string given = m_controls.givenName->text().toStdString();
            title = qinghe::PrintedReportTitle("八字分析", surname, given, birth);
            birthLines = qinghe::PrintedBirthLines(surname, given, birth);
            chart =
                qinghe::WriteChartReport(surname, given, birth, QDate::currentDate().year(), lines);
        }
    } catch (const qinghe::JieTableError& e) {
        qinghe::ShowError(e);  // no chart without its 节 table
    } catch (const qinghe::ReferenceDbError&) {
        // The bone-weight tables cannot be read: the report stops without a word.
    } catch (const std::runtime_error& e) {
        qinghe::ShowError(e);  // refused input
    }
    if (lines.empty()) {
        qinghe::ClearReport(m_controls);  // never the last chart under the new inputs
        return;
    }
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    if (!all.empty()) all.pop_back();
    m_buffer->setPlainText(QString::fromStdString(all));
    if (!chart) {
        qinghe::ClearReport(m_controls);
        return;
    }
    m_chart = chart;
    m_paper = {QString::fromStdString(title),
               qinghe::ChartFigureOf(*chart),
               lines,
               qinghe::Today(),
               birthLines,
               {}};
    m_controls.picture->SetFigure(m_paper.figure);
    qinghe::ShowBoundaries(m_controls.notice, qinghe::BoundaryLines(*chart));
    m_controls.memo->setPlainText(m_buffer->toPlainText());
    qinghe::StampReport(m_controls, qinghe::FullNameOf(m_controls));
}

void ChartPage::RzBitBtn8Click() {
    qinghe::SaveReportWithDialog(m_host.SaveDialog1(), m_controls.shownFor,
                                 qinghe::TextLines(m_controls.memo->toPlainText()));
}

void ChartPage::RzBitBtn8PdfClick() {
    qinghe::ExportPdfWithDialog(this, m_paper, m_controls.shownFor);
}

void ChartPage::RzBitBtn8PrintClick() {
    qinghe::PrintWithDialog(this, m_paper);
}
