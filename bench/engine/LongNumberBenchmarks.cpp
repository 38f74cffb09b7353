// The readout has no length limit, so these show how the costs grow with the
// number's length n: typing n digits (per digit it should stay flat), and the
// presses that then read the whole readout once.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/engine/EngineFixture.h"

namespace calc::bench {
namespace {

// Every benchmark here runs for readouts of 1,000 to 1,000,000 digits and
// fits the growth with n.
void OverReadoutLengths(benchmark::internal::Benchmark* lengths) {
  lengths->RangeMultiplier(10)
      ->Range(1'000, 1'000'000)
      ->Unit(benchmark::kMicrosecond)
      ->Complexity(benchmark::oN);
}

void AddPerDigitCounter(benchmark::State& state, std::int64_t digits) {
  state.SetItemsProcessed(state.iterations() * digits);
  state.counters["per_digit"] =
      benchmark::Counter(static_cast<double>(digits),
                         benchmark::Counter::kIsIterationInvariantRate |
                             benchmark::Counter::kInvert);
  state.SetComplexityN(digits);
}

// Whole-number digits go in before the separator at the end of the readout.
void TypeWholeDigits(benchmark::State& state) {
  const std::int64_t digits = state.range(0);
  for (auto _ : state) {
    CalculatorEngine engine = StartedEngine();
    for (std::int64_t i = 0; i < digits; ++i) engine.PressDigit("1");
    benchmark::DoNotOptimize(engine.ReadoutText().data());
  }
  AddPerDigitCounter(state, digits);
}
BENCHMARK(TypeWholeDigits)->Apply(OverReadoutLengths);

// After the separator button, digits are appended.
void TypeFractionDigits(benchmark::State& state) {
  const std::int64_t digits = state.range(0);
  for (auto _ : state) {
    CalculatorEngine engine = StartedEngine();
    engine.PressDecimal();
    for (std::int64_t i = 0; i < digits; ++i) engine.PressDigit("1");
    benchmark::DoNotOptimize(engine.ReadoutText().data());
  }
  AddPerDigitCounter(state, digits);
}
BENCHMARK(TypeFractionDigits)->Apply(OverReadoutLengths);

// "+" after n typed digits copies the readout as an operand; the "=" after
// a second long number converts both (the n-digit texts overflow to
// Infinity). Setting up is outside the timing.
void EvaluateLongOperands(benchmark::State& state) {
  const std::int64_t digits = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    CalculatorEngine engine = StartedEngine();
    for (std::int64_t i = 0; i < digits; ++i) engine.PressDigit("9");
    state.ResumeTiming();
    engine.PressOperator("+");
    state.PauseTiming();
    for (std::int64_t i = 0; i < digits; ++i) engine.PressDigit("9");
    state.ResumeTiming();
    engine.PressOperator("=");
    benchmark::DoNotOptimize(engine.ReadoutText().data());
  }
  state.SetComplexityN(digits);
}
BENCHMARK(EvaluateLongOperands)->Apply(OverReadoutLengths);

// Percent on an n-digit readout reads it once and writes a short result.
void PercentOfLongReadout(benchmark::State& state) {
  const std::int64_t digits = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    CalculatorEngine engine = StartedEngine();
    engine.PressDecimal();
    for (std::int64_t i = 0; i < digits; ++i) engine.PressDigit("3");
    state.ResumeTiming();
    engine.PressPercent();
    benchmark::DoNotOptimize(engine.ReadoutText().data());
  }
  state.SetComplexityN(digits);
}
BENCHMARK(PercentOfLongReadout)->Apply(OverReadoutLengths);

}  // namespace
}  // namespace calc::bench
