// Evaluations of a stored formula with changing L and B (whole millimetres, as the fields
// give them) in exact decimal arithmetic, summed as decimals, against a native C++ lambda
// doing the same computation on doubles; reports the time ratio (goal: at most 20). The
// count comes from MIVO_BENCH_EVALUATIONS (default one million); each iteration runs the
// formula and the lambda one after the other, in alternating order, so both see the same machine.
#include "bench/support/BenchSupport.h"
#include "platform/expr/Expression.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace mivo::expr;
using mivo::db::Decimal;

namespace {

const int kEvaluations = mivo::bench::sizeFromEnvironment("MIVO_BENCH_EVALUATIONS", 1000000);
const QString kFormula = QStringLiteral("IIF(L>1000, L*B/1000000*1.1, L*B/1000000)");

double lengthAt(int i) { return double(500 + i % 1500); }
double widthAt(int i) { return double(100 + (i * 7) % 900); }

double runNative() {
    const auto f = [](double L, double B) { return L > 1000 ? L * B / 1000000 * 1.1 : L * B / 1000000; };
    double sum = 0;
    for (int i = 0; i < kEvaluations; ++i) {
        double L = lengthAt(i), B = widthAt(i);
        benchmark::DoNotOptimize(L);
        benchmark::DoNotOptimize(B);
        sum += f(L, B);
    }
    return sum;
}

double runExpression(const Expression& e, Variables& vars, int l, int b) {
    Decimal sum;
    for (int i = 0; i < kEvaluations; ++i) {
        vars.set(l, Value(qint64(lengthAt(i))));
        vars.set(b, Value(qint64(widthAt(i))));
        if (!Decimal::add(sum, e.evaluate(vars).asDecimal(), sum))
            return -1;
    }
    return sum.toDouble();
}

void BM_FormulaAgainstNative(benchmark::State& state) {
    const Expression e = Expression::compile(kFormula);
    Variables vars;
    const int l = vars.declare("L");
    const int b = vars.declare("B");
    std::optional<double> a, n;
    const auto agree = [&] {
        if (a && n && std::abs(*a - *n) > 1e-6 * std::abs(*n))
            throw std::runtime_error("the formula and the lambda disagree");
    };
    const auto r = mivo::bench::compare(state, "formula", {{}, [&] { a = runExpression(e, vars, l, b); }, agree},
                                        {{}, [&] { n = runNative(); }, agree}, {"time_ratio", "ours_ms", "native_ms"});
    if (!r)
        return;
    state.counters["ns_per_eval"] = r->oursMs / kEvaluations * 1e6;
    state.counters["native_ns_per_eval"] = r->bareMs / kEvaluations * 1e6;
}

void BM_CompileOnce(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Expression::compile(kFormula));
}

}  // namespace

BENCHMARK(BM_FormulaAgainstNative)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileOnce);

int main(int argc, char** argv) {
    mivo::bench::run(argc, argv);
    std::printf("\nStored formula, %d evaluations (exact decimals / C++ lambda on doubles, median of the iterations):\n",
                kEvaluations);
    mivo::bench::printRatio("-", "formula evaluations", "formula", "(goal <= 20x)");
    return mivo::bench::finish();
}
