// Evaluations of a stored formula with changing L and B (whole millimetres, as the fields
// give them) in exact decimal arithmetic, summed as decimals, against a native C++ lambda
// doing the same computation on doubles; reports the time ratio (goal: at most 20). The
// count comes from MIVO_BENCH_EVALUATIONS (default one million); each iteration runs the
// formula and the lambda one after the other, so both see the same machine.
#include "platform/expr/Expression.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

using namespace mivo::expr;
using mivo::db::Decimal;

namespace {

const int kEvaluations = [] {
    const char* n = std::getenv("MIVO_BENCH_EVALUATIONS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 1000000;
}();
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

double seconds(const std::chrono::steady_clock::time_point& since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_FormulaAgainstNative(benchmark::State& state) {
    const Expression e = Expression::compile(kFormula);
    Variables vars;
    const int l = vars.declare("L");
    const int b = vars.declare("B");
    double ours = 0, native = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const double a = runExpression(e, vars, l, b);
        ours += seconds(t0);
        t0 = std::chrono::steady_clock::now();
        const double n = runNative();
        native += seconds(t0);
        if (std::abs(a - n) > 1e-6 * std::abs(n))
            state.SkipWithError("the formula and the lambda disagree");
    }
    state.counters["ns_per_eval"] = ours / double(state.iterations()) / kEvaluations * 1e9;
    state.counters["native_ns_per_eval"] = native / double(state.iterations()) / kEvaluations * 1e9;
    state.counters["time_ratio"] = ours / native;
}

void BM_CompileOnce(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Expression::compile(kFormula));
}

}  // namespace

BENCHMARK(BM_FormulaAgainstNative)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileOnce);

BENCHMARK_MAIN();
