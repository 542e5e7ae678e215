#include <benchmark/benchmark.h>

#include <QString>

#include "equation/cls_equation.h"

namespace {

// Texts of the size and shape the engine hands over once data and factor values are in.
const QString kEngineTexts[] = {
    QStringLiteral("120*0.117*25+0.5*(3.2-1.1)"),
    QStringLiteral("(450*0.0035+12.5*0.02)*298/1000"),
    QStringLiteral("2500*0.6*(1-0.15)*44/12/1000+3.75"),
    QStringLiteral("((85.2-12.4)*0.45+7.1)*(1+0.25)/365"),
};

void BM_EquationSolve(benchmark::State& state) {
    kestran::clsEquation equation;
    const QString& text = kEngineTexts[state.range(0)];
    for (auto _ : state) {
        equation.Equation(text);
        equation.Solve();
        benchmark::DoNotOptimize(equation.Solution());
    }
    state.SetLabel(text.toStdString());
}
BENCHMARK(BM_EquationSolve)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
