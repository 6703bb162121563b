// A poetry run in the window with a large selection (the first 200 poems of the collection,
// about 60 KB), from the click to every name on screen with its source lines, under the
// offscreen platform. Counter firstNamesMs: from the click to the first 100 names in the list
// (the page lets the window paint after each hundred).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "BenchSupport.h"
#include "app/TFrmIndex.h"

namespace {

void PoetryPage200Poems(benchmark::State& state) {
    bench::UseBuiltReferenceFiles();
    TFrmIndex w;
    w.show();
    w.findChild<QToolButton*>("RzToolButton10")->click();
    w.findChild<QPlainTextEdit*>("MemoYixuan")
        ->setPlainText(QString::fromStdString(bench::ChosenPoems(200)));
    w.findChild<QLineEdit*>("Xing5")->setText(QStringLiteral("张"));
    auto* names = w.findChild<QListWidget*>("ListBox3");
    QElapsedTimer clock;
    qint64 firstNames = -1;
    QObject::connect(names->model(), &QAbstractItemModel::rowsInserted, [&] {
        if (firstNames < 0 && names->count() == 100) firstNames = clock.elapsed();
    });
    double firstNamesTotal = 0;
    for (auto _ : state) {
        firstNames = -1;
        clock.start();
        w.findChild<QPushButton*>("RzBitBtn33")->click();
        firstNamesTotal += static_cast<double>(firstNames);
    }
    state.counters["names"] = names->count();
    state.counters["firstNamesMs"] =
        benchmark::Counter(firstNamesTotal, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PoetryPage200Poems)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
