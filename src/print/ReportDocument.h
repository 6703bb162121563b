// A report on paper, designed as a document: A4 pages with a title, the birth in a shaded box,
// the chart picture when the report has a chart, the report's lines as headings, tables and
// paragraphs (PaperBlocks: no rules of "=" and "-", no greeting; a line wider than the page
// wraps), what the given name means, and at the foot of each page the date it was made and the
// page number. The same pages go to a PDF file and to a printer.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "chart/ChartFigure.h"

class QPagedPaintDevice;

namespace qinghe {

struct ReportDocument {
    QString title;                      // "八字分析：张三", "姓名分析：张浩然"
    std::optional<ChartFigure> figure;  // drawn under the birth
    std::vector<std::string> lines;     // the report as the window shows it
    QDate made;                         // printed at each page's foot
    std::vector<std::string> birth;     // under the title: 乾造 or 坤造 and the name, the birth
    std::vector<std::string> meanings;  // what the given name's characters mean, at the end
};

// Sets `device` to A4 with margins of 15 mm.
void SetReportPage(QPagedPaintDevice& device);

// Paints the document on the pages of `device`, which SetReportPage has set up; returns the
// number of pages.
int PaintReportDocument(QPagedPaintDevice& device, const ReportDocument& document);

// The document as the bytes of a PDF file with a text layer that reads back as the characters
// drawn.
QByteArray ReportPdf(const ReportDocument& document);

// Writes ReportPdf to `path` whole or not at all; throws ReportSaveError.
void WriteReportPdf(const std::string& path, const ReportDocument& document);

}  // namespace qinghe
