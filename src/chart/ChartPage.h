// The chart page "八字分析": surname, given name and birth boxes over the chart picture and
// the chart report, or four pillars typed as books print them (按八字输入); "分析" writes them,
// "保存" saves the report through the window's save dialog, "导出PDF" and "打印" put both on paper.
// The page holds the chart of its last report.
#pragma once

#include <QWidget>
#include <optional>

#include "chart/BirthChart.h"
#include "widgets/CurrentBirth.h"
#include "widgets/ReportWindows.h"

class QCheckBox;
class QLineEdit;
class QTextEdit;
namespace qinghe {
class PageHost;
}

class ChartPage : public QWidget {
    Q_OBJECT
  public:
    explicit ChartPage(qinghe::PageHost& host);
    // Its surname and birth boxes show the one birth of the window.
    void ShareBirth(qinghe::CurrentBirth& birth) {
        birth.Attach(this, m_controls.surname, m_controls.birth.get());
    }
    ~ChartPage() override;

    qinghe::BirthBoxes& Birth() { return *m_controls.birth; }
    // The chart of the last complete report; none before the first.
    const std::optional<qinghe::BirthChart>& CurrentChart() const { return m_chart; }

  public slots:
    void RzButton2Click();       // "分析"
    void RzBitBtn8Click();       // "保存"
    void RzBitBtn8PdfClick();    // "导出PDF"
    void RzBitBtn8PrintClick();  // "打印"

  private:
    qinghe::PageHost& m_host;
    qinghe::ReportPageControls m_controls;  // Xing2, NameB2, the boxes, Memo1
    QTextEdit* m_buffer = nullptr;          // REbazi: never seen, the report is assembled in it
    QCheckBox* m_byPillars = nullptr;  // 按八字输入: the four pillars below, not the birth
    QLineEdit* m_pillars = nullptr;    // "壬辰 壬寅 甲寅 庚午" as books print charts
    std::optional<qinghe::BirthChart> m_chart;
    qinghe::ReportDocument m_paper;  // the last report as it goes on paper
};
