#include "cli/PdfOutput.h"

#include <QDate>
#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <memory>

#include "print/ReportDocument.h"

namespace qinghe::cli {

namespace {

// Qt's own notes (a missing runtime folder and the like) are not the command's output.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "qinghe-cli: %s\n", message.toLocal8Bit().constData());
}

void StartQt() {
    if (QGuiApplication::instance() != nullptr) return;
    qInstallMessageHandler(QuietQt);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qinghe-cli";
    static char* argv[] = {name, nullptr};
    static const auto app = std::make_unique<QGuiApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // Qt took the user's locale; numbers stay with a point
}

}  // namespace

void WritePdfFile(const PdfReport& report) {
    StartQt();
    const ReportDocument document{QString::fromStdString(report.title),
                                  report.figure,
                                  report.lines,
                                  QDate::currentDate(),
                                  report.birth,
                                  report.meanings};
    if (report.path != "-") return WriteReportPdf(report.path, document);
    // "-": to stdout, for a pipe (main checks that it was written).
    const QByteArray pdf = ReportPdf(document);
    std::fwrite(pdf.constData(), 1, static_cast<std::size_t>(pdf.size()), stdout);
}

}  // namespace qinghe::cli
