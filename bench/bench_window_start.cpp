// The calculator window's time to visible: building the main window, with
// its pictures, panels and start matrices, and showing it until exposed.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.

#include "tfrmmain.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void windowToVisible(benchmark::State &state)
{
    for (auto _ : state) {
        orvalen::TfrmMain window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("the window was never exposed");
        benchmark::DoNotOptimize(window.winId());
    }
}
BENCHMARK(windowToVisible)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
