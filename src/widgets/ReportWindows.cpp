// The dialog remembers the name it proposed or the user chose last, as a property, so the
// next save proposes from it; the folder of the last successful save is kept in the user's
// settings, so the next run starts there.
#include "widgets/ReportWindows.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

#include "base/ReportFile.h"
#include "base/Utf8.h"
#include "widgets/Controls.h"
#include "widgets/ProgramSettings.h"
#include "widgets/ShowInfo.h"

namespace qinghe {

// Builds three rows in one vertical layout (names with the four buttons, birth time, birthplace),
// then the picture, the notice and the memo. Only the memo gets stretch factor 1, so it takes all
// the height the rows and the picture leave. The returned struct owns the BirthBoxes through its
// unique_ptr. The closing ClearReport starts the page with save, PDF and print disabled and
// shownFor empty.
ReportPageControls BuildReportPage(QWidget* page, const ReportPageNames& n) {
    ReportPageControls c;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    c.birth = std::make_unique<BirthBoxes>(page, n.boxes);
    auto* nameRow = NewRow(column);
    c.surname = NewEdit(page, n.surname, 10, 5);
    nameRow->addWidget(NewLabelFor(page, "姓氏", c.surname));
    nameRow->addWidget(c.surname);
    c.givenName = NewEdit(page, n.givenName, 10, 5);
    nameRow->addWidget(NewLabelFor(page, "名字", c.givenName));
    nameRow->addWidget(c.givenName);
    c.birth->AddSexTo(nameRow);
    nameRow->addStretch(1);
    c.run = NewButton(page, n.runName, n.runCaption);
    c.save = NewButton(page, n.saveName, "保存");
    // Copied into a std::string so the PDF and print buttons' objectNames can be built by
    // appending to it: a saveName of "Save1" gives "Save1Pdf" and "Save1Print".
    const std::string saveName = n.saveName;
    c.pdf = NewButton(page, (saveName + "Pdf").c_str(), "导出PDF");
    c.print = NewButton(page, (saveName + "Print").c_str(), "打印");
    for (QPushButton* b : {c.run, c.save, c.pdf, c.print}) nameRow->addWidget(b);
    auto* dateRow = NewRow(column);
    dateRow->addWidget(NewLabel(page, "出生时间"));
    c.birth->AddDateTo(dateRow);
    dateRow->addStretch(1);
    c.dateRow = dateRow;
    auto* placeRow = NewRow(column);
    c.birth->AddPlaceTo(placeRow);
    // The favoured boxes take their names from the memo's name: a memo "Memo1" gives "Memo1Yong"
    // and "Memo1Xi". The picture and the notice below follow the same pattern.
    c.birth->AddFavouredTo(placeRow, QString::fromUtf8(n.memo) + QStringLiteral("Yong"),
                           QString::fromUtf8(n.memo) + QStringLiteral("Xi"));
    placeRow->addStretch(1);
    c.picture = new ChartPictureView(page);
    c.picture->setObjectName(QString::fromUtf8(n.memo) + QStringLiteral("Picture"));
    column->addWidget(c.picture);
    c.notice = new QLabel(page);
    c.notice->setObjectName(QString::fromUtf8(n.memo) + QStringLiteral("Notice"));
    c.notice->setWordWrap(true);
    c.notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Its own ink on its own yellow (10:1), the same under a light or a dark desktop.
    c.notice->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4d6; color: #5a3b00; border: 1px solid #e0b040; "
                       "padding: 4px; }"));
    // Starts hidden; ShowBoundaries makes it visible only when there is at least one line.
    c.notice->hide();
    column->addWidget(c.notice);
    c.memo = AsReport(NewMemo(page, n.memo, true));
    c.memo->setAccessibleName(QString::fromUtf8(n.memoSpoken));
    c.memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    column->addWidget(c.memo, 1);
    ClearReport(c);
    return c;
}

// Each part is trimmed on its own before they are joined, so " 张 " and " 三" give "张三", with no
// blank between them. Two empty boxes give an empty string.
QString FullNameOf(const ReportPageControls& c) {
    return QString::fromStdString(Trim(c.surname->text().toStdString()) +
                                  Trim(c.givenName->text().toStdString()));
}

// Undoes everything StampReport sets, and also empties the memo, the picture and the notice.
void ClearReport(ReportPageControls& c) {
    c.memo->clear();
    c.picture->SetFigure(std::nullopt);
    ShowBoundaries(c.notice, {});
    c.shownFor.clear();
    for (QPushButton* b : {c.save, c.pdf, c.print}) b->setEnabled(false);
}

// Sets only the name and the three buttons. The report itself is whatever the memo already holds.
void StampReport(ReportPageControls& c, const QString& fullName) {
    c.shownFor = fullName;
    for (QPushButton* b : {c.save, c.pdf, c.print}) b->setEnabled(true);
}

// An empty vector gives an empty text and hides the label; two lines are joined by one '\n' and
// shown.
void ShowBoundaries(QLabel* notice, const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines) shown << QString::fromStdString(line);
    notice->setText(shown.join(QLatin1Char('\n')));
    notice->setVisible(!shown.isEmpty());
}

namespace {

const QString kReportFolderKey = QStringLiteral("reports/folder");
const QString kUtf8Text = QStringLiteral("文本文件（UTF-8） (*.txt)");
const QString kGb18030Text = QStringLiteral("文本文件（GB18030，Windows 记事本） (*.txt)");

// The folder a report was last saved in, else the user's documents folder, else home.
QString ReportStartFolder() {
    // A stored folder that has since disappeared is skipped rather than opened. The documents
    // location gets the same isDir check, so the fallback ends at home.
    const QString last = ProgramSettings().value(kReportFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

QFileDialog* NewReportSaveDialog(QWidget* parent) {
    // Created with `parent` as its QObject parent and not shown here. A caller that keeps this
    // dialog across saves also keeps the "qinghe_lastProposed" property that SaveReportWithDialog
    // sets on it.
    auto* dialog = new QFileDialog(parent, QStringLiteral("保存"), ReportStartFolder());
    dialog->setObjectName(QStringLiteral("SaveDialog1"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // UTF-8 first, what Linux editors read; GB18030 with CR LF for Windows' Notepad.
    dialog->setNameFilters({kUtf8Text, kGb18030Text});
    return dialog;
}

void SaveReportWithDialog(QFileDialog* dialog, const QString& fullName,
                          const std::vector<std::string>& lines) {
    // The report counts as empty when every line trims to nothing, and also when `lines` has no
    // lines at all; then no dialog appears.
    bool empty = true;
    for (const std::string& line : lines) empty = empty && Trim(line).empty();
    if (empty) return;
    dialog->setWindowTitle(QStringLiteral("保存"));
    // Replacing a file is the user's choice of name; the write itself never damages it.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // The last proposal or chosen path is fed to ProposedReportFileName together with the full
    // name. The result is stored before exec, so after a cancel the next save still proposes from
    // it.
    const QString last = dialog->property("qinghe_lastProposed").toString();
    const QString proposed =
        QString::fromStdString(ProposedReportFileName(fullName.toStdString(), last.toStdString()));
    dialog->setProperty("qinghe_lastProposed", proposed);
    dialog->selectFile(proposed);
    if (dialog->exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return;
    // After an accept, the chosen path replaces the proposal, so the next save proposes from what
    // the user actually picked.
    dialog->setProperty("qinghe_lastProposed", chosen.first());
    try {
        // The encoding follows the selected filter by exact string comparison: only the GB18030
        // filter text selects GB18030, and any other filter writes UTF-8.
        SaveReportLines(ReportFilePath(chosen.first().toStdString()), lines,
                        dialog->selectedNameFilter() == kGb18030Text ? ReportEncoding::Gb18030
                                                                     : ReportEncoding::Utf8);
        // Reached only when SaveReportLines returns normally. A ReportSaveError skips this line,
        // so a failed save leaves the next start folder unchanged.
        ProgramSettings().setValue(kReportFolderKey, QFileInfo(chosen.first()).absolutePath());
    } catch (const ReportSaveError& e) {
        ShowError(e);
    }
}

namespace {

// A function-local static, built on first use: there is one hook for the whole program, and it
// stays empty until SetPrintDialogHook sets one.
std::function<bool(QPrinter&)>& PrintDialogHook() {
    static std::function<bool(QPrinter&)> hook;
    return hook;
}

// Applies the same test as SaveReportWithDialog: it gives false for a document with no lines or
// with only blank lines.
bool HasLines(const ReportDocument& document) {
    for (const std::string& line : document.lines)
        if (!Trim(line).empty()) return true;
    return false;
}

}  // namespace

void ExportPdfWithDialog(QWidget* parent, const ReportDocument& document, const QString& fullName) {
    if (!HasLines(document)) return;
    QFileDialog dialog(parent, QStringLiteral("导出PDF"), ReportStartFolder());
    dialog.setObjectName(QStringLiteral("PdfDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF文件 (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // A full name that is blank or only whitespace falls back to the document's title. An empty
    // previous name is passed, so every export proposes afresh.
    const QString named = fullName.trimmed().isEmpty() ? document.title : fullName.trimmed();
    const std::string proposed = ProposedReportFileName(named.toStdString(), "");
    // A proposal starting with "*" becomes a bare "*.pdf"; any other proposal gets ".pdf"
    // appended, so "张三" becomes "张三.pdf".
    dialog.selectFile(
        QString::fromStdString(proposed.starts_with("*") ? "*.pdf" : proposed + ".pdf"));
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return;
    try {
        WriteReportPdf(chosen.first().toStdString(), document);
        ProgramSettings().setValue(kReportFolderKey, QFileInfo(chosen.first()).absolutePath());
    } catch (const ReportSaveError& e) {
        ShowError(e);
    }
}

void PrintWithDialog(QWidget* parent, const ReportDocument& document) {
    if (!HasLines(document)) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    // The page is set before the dialog (or the hook) sees the printer, so the dialog opens with
    // it.
    SetReportPage(printer);
    // When a hook is set, it replaces the dialog entirely, and a false return from it acts like a
    // cancel.
    if (PrintDialogHook()) {
        if (!PrintDialogHook()(printer)) return;
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("打印"));
        if (dialog.exec() != QDialog::Accepted) return;
    }
    // Printed to a PDF file, the pages are the export's, whose text reads back as drawn.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        try {
            WriteReportPdf(printer.outputFileName().toStdString(), document);
        } catch (const ReportSaveError& e) {
            ShowError(e);
        }
        // Returning here keeps PaintReportDocument from drawing the same pages a second time.
        return;
    }
    // Any other output, such as a real printer or PDF format without a file name, gets the
    // document painted onto the printer.
    PaintReportDocument(printer, document);
}

void SetPrintDialogHook(std::function<bool(QPrinter&)> hook) {
    // Moved into the static. An empty std::function tests false in PrintWithDialog, which brings
    // the dialog back.
    PrintDialogHook() = std::move(hook);
}

std::vector<std::string> TextLines(const QString& text) {
    std::vector<std::string> lines;
    // Split keeps empty parts: "a\n\nb" gives three lines, a text ending in '\n' gives a last
    // empty line, and an empty text gives one empty line. Each part is converted to UTF-8 by
    // toStdString.
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
    return lines;
}

}  // namespace qinghe
