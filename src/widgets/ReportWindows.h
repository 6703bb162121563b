// What every report page and window shares: the strip of name and birth boxes over the
// report of the name-analysis and chart pages, the chart picture above the report, the save
// dialog set up for reports, the save of a report's lines through it, the report as a PDF file
// or on a printer, and the lines of a memo's text.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/ReportDocument.h"
#include "widgets/BirthBoxes.h"
#include "widgets/ChartPictureView.h"

class QFileDialog;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QWidget;

namespace qinghe {

// The objectNames of a report page's controls.
struct ReportPageNames {
    const char* surname;
    const char* givenName;
    BirthBoxNames boxes;
    const char* runName;
    const char* runCaption;
    const char* saveName;  // "导出PDF" and "打印" are named after it: saveName + "Pdf", "Print"
    const char* memo;
    const char* memoSpoken;  // what a screen reader calls the report
};

struct ReportPageControls {
    QLineEdit* surname = nullptr;
    QLineEdit* givenName = nullptr;
    std::unique_ptr<BirthBoxes> birth;
    QPushButton* run = nullptr;
    QPushButton* save = nullptr;
    QPushButton* pdf = nullptr;           // "导出PDF"
    QPushButton* print = nullptr;         // "打印"
    QPlainTextEdit* memo = nullptr;       // read-only, report font, wrapping at the width
    QLabel* notice = nullptr;             // over the report: the boundaries its chart hinges on
    ChartPictureView* picture = nullptr;  // over the notice: the chart of the report
    QBoxLayout* dateRow = nullptr;        // the birth time's row, for a page's own controls
    QString shownFor;                     // the full name the report on screen was written for
};

// The surname and given name of the boxes, each without the blanks around it.
QString FullNameOf(const ReportPageControls& c);

// The report area holds no report, after a refusal or before the first run: the report, its
// picture and notice cleared, and 保存, 导出PDF and 打印 off until the next report.
void ClearReport(ReportPageControls& c);
// A report is on screen, written for `fullName`: it is what 保存, 导出PDF and 打印 write, under
// that name, whatever the boxes hold by then.
void StampReport(ReportPageControls& c, const QString& fullName);

// Shows the chart's boundaries on the notice, one line each; hides it when there are none.
void ShowBoundaries(QLabel* notice, const std::vector<std::string>& lines);

// Lays out `page`: surname, given name, sex, the run, save, PDF and print buttons; the birth
// boxes; the birthplace; the chart picture and the notice (both hidden) and the report below.
// The picture and the notice are named after the report ("Memo1Picture", "Memo1Notice").
ReportPageControls BuildReportPage(QWidget* page, const ReportPageNames& names);

// A QFileDialog set up as the reports' save dialog: objectName SaveDialog1, title "保存",
// text files in UTF-8 ("文本文件（UTF-8）", first) or GB18030 ("文本文件（GB18030，Windows
// 记事本）"), starting in the folder of the last save (the user's documents folder before the
// first).
QFileDialog* NewReportSaveDialog(QWidget* parent);

// The save of a report: proposes a name by the report rules, asks with `dialog`, writes the
// lines (".txt" added when missing; UTF-8 with LF, or GB18030 with CR LF when that file type is
// chosen; never damaging an existing file on failure). Nothing happens for an empty report or a
// cancel; a failed write shows its reason with ShowInfo. Replacing a file asks no question.
void SaveReportWithDialog(QFileDialog* dialog, const QString& fullName,
                          const std::vector<std::string>& lines);

// Asks for a PDF file (a save dialog named PdfDialog1, proposing the full name, in the folder
// of the last saved report) and writes the document there; a failed write is shown. Nothing
// happens for a document without lines or a cancel.
void ExportPdfWithDialog(QWidget* parent, const ReportDocument& document, const QString& fullName);

// Shows the print dialog and prints the document on the printer chosen. Nothing happens for a
// document without lines or a cancel.
void PrintWithDialog(QWidget* parent, const ReportDocument& document);

// For tests: `hook` takes the place of the print dialog, setting up the printer and answering
// whether to print; an empty hook restores the dialog.
void SetPrintDialogHook(std::function<bool(QPrinter&)> hook);

// The lines of a plain text, split at '\n'.
std::vector<std::string> TextLines(const QString& text);

}  // namespace qinghe
