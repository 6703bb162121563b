// The chart picture drawn at 2x, and a whole chart report written as PDF bytes (layout, pages,
// fonts embedded, text layer mended), under the offscreen platform.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "BenchSupport.h"
#include "chart/ChartFigure.h"
#include "chart/ChartReport.h"
#include "print/ChartPicture.h"
#include "print/ProgramFonts.h"
#include "print/ReportDocument.h"

namespace {

qinghe::ReportDocument ChartDocument() {
    const qinghe::BirthMoment birth = bench::SampleBirth("0");
    qinghe::ReportDocument d{QStringLiteral("八字分析：张三"),
                             std::nullopt,
                             {},
                             {2026, 12, 13},
                             qinghe::PrintedBirthLines("张", "三", birth),
                             {}};
    d.figure = qinghe::ChartFigureOf(qinghe::WriteChartReport("张", "三", birth, 2026, d.lines));
    return d;
}

void ChartPicturePaint2x(benchmark::State& state) {
    const qinghe::ReportDocument d = ChartDocument();
    const QFont font = qinghe::ReportFont();
    const QSizeF size = qinghe::ChartPictureSize(font);
    QImage image((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        qinghe::PaintChartPicture(p, {0, 0}, *d.figure, font);
    }
}
BENCHMARK(ChartPicturePaint2x)->Unit(benchmark::kMillisecond);

void ChartReportPdf(benchmark::State& state) {
    const qinghe::ReportDocument d = ChartDocument();
    for (auto _ : state) benchmark::DoNotOptimize(qinghe::ReportPdf(d).size());
}
BENCHMARK(ChartReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace
