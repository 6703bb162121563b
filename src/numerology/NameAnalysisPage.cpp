// The core writes the page report from the boxes, read once into a birth moment, into
// RzMemo1 line by line (a report cut short by a reference-file error keeps what was
// written); the memo then shows its first line. The save writes the memo's lines.
#include "numerology/NameAnalysisPage.h"

#include <QDate>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <string>
#include <vector>

#include "base/Utf8.h"
#include "chart/BirthNotes.h"
#include "chart/ChartFigure.h"
#include "chart/ChartReport.h"
#include "numerology/NameReport.h"
#include "numerology/TFrmNameMain.h"
#include "widgets/NameTips.h"
#include "widgets/PageHost.h"
#include "widgets/ShowInfo.h"
#include "widgets/Today.h"

NameAnalysisPage::NameAnalysisPage(qinghe::PageHost& host)
    : m_host(host),
      m_controls(qinghe::BuildReportPage(
          this, {"Xing3", "NameB3",
                 qinghe::BirthBoxNames{"CBsex3", "ComDate3", "SYear3", "SMonth3", "CKLeap3",
                                       "Sday3", "Shour3", "CBFen3", "CBPlace3", "ELongitude3",
                                       "CBZone3", "CKZiShift3"},
                 "ButtonName", "详细分析", "BitBtnsave", "RzMemo1", "姓名分析报告"})) {
    // What the name means, in a block under the report.
    m_meaning = qinghe::NewNameMeaningBlock(this, QStringLiteral("RzMemo1Meaning"));
    layout()->addWidget(m_meaning);
    connect(m_controls.run, &QPushButton::clicked, this, &NameAnalysisPage::ButtonNameClick);
    connect(m_controls.save, &QPushButton::clicked, this, &NameAnalysisPage::BitBtnsaveClick);
    connect(m_controls.pdf, &QPushButton::clicked, this, &NameAnalysisPage::BitBtnsavePdfClick);
    connect(m_controls.print, &QPushButton::clicked, this, &NameAnalysisPage::BitBtnsavePrintClick);
}

NameAnalysisPage::~NameAnalysisPage() = default;

void NameAnalysisPage::ButtonNameClick() {
    const std::string surname = m_controls.surname->text().toStdString();
    const std::string given = m_controls.givenName->text().toStdString();
    std::vector<std::string> lines, boundaries;
    QString error;
    qinghe::ReportDocument paper;
    const auto write = [&](std::vector<std::string>& out) {
        const qinghe::BirthMoment birth =
            qinghe::ReadNameReportInput(surname, given, m_controls.birth->Input());
        paper.title =
            QString::fromStdString(qinghe::PrintedReportTitle("姓名分析", surname, given, birth));
        paper.figure = qinghe::ChartFigureOfBirth(birth);
        paper.birth = qinghe::PrintedBirthLines(surname, given, birth);
        boundaries = qinghe::BoundaryLines(
            qinghe::WriteNamePageReport(surname, given, birth, QDate::currentDate().year(), out));
    };
    if (!qinghe::WriteNameReportLines(write, lines, error)) {
        qinghe::ClearReport(m_controls);  // never the last name's report under the new inputs
        m_meaning->hide();
        return;
    }
    paper.lines = lines;
    paper.made = qinghe::Today();
    try {
        paper.meanings = qinghe::NameMeaningLines(qinghe::Trim(given));
    } catch (const qinghe::ReferenceDbError&) {
        // Without the reference files the paper has no meanings; the report says the rest.
    }
    m_paper = std::move(paper);
    m_controls.picture->SetFigure(m_paper.figure);
    qinghe::ShowBoundaries(m_controls.notice, boundaries);
    qinghe::ShowNameMeaning(m_meaning, qinghe::Trim(given));
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    QPlainTextEdit* memo = m_controls.memo;
    memo->setPlainText(text.join(QLatin1Char('\n')));
    memo->moveCursor(QTextCursor::Start);
    memo->verticalScrollBar()->setValue(0);
    qinghe::StampReport(m_controls, qinghe::FullNameOf(m_controls));
    if (!error.isEmpty()) qinghe::ShowInfo(error);
}

void NameAnalysisPage::BitBtnsaveClick() {
    qinghe::SaveReportWithDialog(m_host.SaveDialog1(), m_controls.shownFor,
                                 qinghe::TextLines(m_controls.memo->toPlainText()));
}

void NameAnalysisPage::BitBtnsavePdfClick() {
    qinghe::ExportPdfWithDialog(this, m_paper, m_controls.shownFor);
}

void NameAnalysisPage::BitBtnsavePrintClick() {
    qinghe::PrintWithDialog(this, m_paper);
}
