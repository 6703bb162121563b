// A poetry run in the window with a large selection (the first 200 poems of the collection,
// about 60 KB), from the click to every name on screen with its source lines, under the
// offscreen platform.
#include <benchmark/benchmark.h>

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
    for (auto _ : state) w.findChild<QPushButton*>("RzBitBtn33")->click();
    state.counters["names"] = names->count();
}
BENCHMARK(PoetryPage200Poems)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
