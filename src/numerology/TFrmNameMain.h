// The stand-alone name-analysis window "姓名分析": name, birth boxes, the chart picture and its
// report in RzMemo1, "保存", "导出PDF", "打印" and "退出". The result lists open it through
// OpenNameAnalysis, a fresh modal window each time, destroyed when it closes. WriteNameReportLines
// runs a name report for this window and the name-analysis page alike.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "print/ReportDocument.h"
#include "widgets/BirthBoxes.h"
#include "widgets/ChartPictureView.h"
#include "widgets/CurrentBirth.h"

class QFileDialog;
class QLineEdit;
class QLabel;
class QPushButton;
class QTextEdit;

class TFrmNameMain : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmNameMain(QWidget* parent = nullptr);
    ~TFrmNameMain() override;

    // Fills the names and the birth boxes as a result list hands them over; the hour item
    // is chosen from the list and typed as well, so that an hour the list lacks stays.
    void Prefill(const QString& surname, const QString& given, const QString& sex,
                 const QString& year, const QString& month, const QString& day, const QString& hour,
                 const QString& minute, int calendarIndex);

    // Takes a page's whole birth, with its place, 子-hour rule, leap month and the 用神 and 喜神
    // set by hand there, and the name of a result list's entry.
    void TakeBirth(const QString& surname, const QString& given, const qinghe::BirthInput& birth);
    void ShareBirth(qinghe::CurrentBirth& birth) { birth.Attach(this, m_surname, m_birth.get()); }

    // The window's own save dialog, made at the first save.
    QFileDialog* SaveDialog1();

  public slots:
    void RzButton1Click();          // "姓名分析"
    void dxBarButton2Click();       // "保存"
    void dxBarButton2PdfClick();    // "导出PDF"
    void dxBarButton2PrintClick();  // "打印"
    void dxBarButton5Click();       // "退出"

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    // 保存, 导出PDF and 打印: on while a report is shown.
    std::vector<QPushButton*> ReportActions() const;
    // No report: after a refusal, the last one is not left under the new inputs.
    void ShowNoReport();

    std::unique_ptr<qinghe::BirthBoxes> m_birth;  // Sex, ComDate, SYear, SMonth, Sday, Shour,
                                                  // RzComboBox8
    QLineEdit* m_surname = nullptr;               // NameA
    QLineEdit* m_given = nullptr;                 // NameB
    QTextEdit* m_memo = nullptr;
    QLabel* m_meaning = nullptr;                    // RzMemo1Meaning: what the name means
    qinghe::ChartPictureView* m_picture = nullptr;  // RzMemo1Picture
    qinghe::ReportDocument m_paper;                 // the last report as it goes on paper
    QPointer<QFileDialog> m_saveDialog;
    QString m_lastFullName;  // surname + given name of the last analysis
    // 用神 and 喜神 set by hand on the page the window was opened from; it has no boxes of them.
    std::pair<std::string, std::string> m_favouredByHand;
    bool m_shown = false;
};

namespace qinghe {

// Creates a TFrmNameMain over `parent`, fills its boxes and shows it modally; returns when the
// window has closed.
void OpenNameAnalysis(QWidget* parent, const QString& surname, const QString& sex,
                      const QString& year, const QString& given, int calendarIndex,
                      const QString& minute, const QString& hour, const QString& day,
                      const QString& month);
// The same for a result entry: `fullName` is surname and given name together, the surname
// is the page's surname text and the whole birth comes from the page's boxes. With `shared`, a
// change of the window's birth boxes is the current birth, shown by the page when it closes.
void OpenNameAnalysis(QWidget* parent, const QString& surnameText, const QString& fullName,
                      const BirthBoxes& boxes, CurrentBirth* shared = nullptr);

// Runs `write`, one of the name reports, into `lines`. Refused input or a conversion error is
// shown and gives false; a reading table that cannot be read ends the report where it stands,
// without a word; another report error leaves its text in `error`, to show after the lines.
bool WriteNameReportLines(const std::function<void(std::vector<std::string>&)>& write,
                          std::vector<std::string>& lines, QString& error);

}  // namespace qinghe
