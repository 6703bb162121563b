// The name-analysis page "名字分析": surname, given name and birth boxes over the chart picture
// and the page's name report; "详细分析" writes them, "保存" saves the report through the
// window's save dialog, "导出PDF" and "打印" put both on paper.
#pragma once

#include <QWidget>

class QLabel;

#include "widgets/CurrentBirth.h"
#include "widgets/ReportWindows.h"

namespace qinghe {
class PageHost;
}

class NameAnalysisPage : public QWidget {
    Q_OBJECT
  public:
    explicit NameAnalysisPage(qinghe::PageHost& host);
    // Its surname and birth boxes show the one birth of the window.
    void ShareBirth(qinghe::CurrentBirth& birth) {
        birth.Attach(this, m_controls.surname, m_controls.birth.get());
    }
    ~NameAnalysisPage() override;

    qinghe::BirthBoxes& Birth() { return *m_controls.birth; }

  public slots:
    void ButtonNameClick();       // "详细分析"
    void BitBtnsaveClick();       // "保存"
    void BitBtnsavePdfClick();    // "导出PDF"
    void BitBtnsavePrintClick();  // "打印"

  private:
    qinghe::PageHost& m_host;
    qinghe::ReportPageControls m_controls;  // Xing3, NameB3, the boxes, RzMemo1
    QLabel* m_meaning = nullptr;            // RzMemo1Meaning: what the name means
    qinghe::ReportDocument m_paper;         // the last report as it goes on paper
};
