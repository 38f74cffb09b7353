// One button press on a short readout, as a user makes it. Each loop keeps
// the readout short (a few digits), so the figures are the constant cost of
// a press, not of the number's length.
#include <benchmark/benchmark.h>

#include "bench/engine/EngineFixture.h"

namespace calc::bench {
namespace {

constexpr int kDigitsPerNumber = 10;

// CE and ten digits per loop: the figure per item is one digit press.
void DigitPress(benchmark::State& state) {
  CalculatorEngine engine = StartedEngine();
  for (auto _ : state) {
    engine.ClearEntry();
    for (int i = 0; i < kDigitsPerNumber; ++i) engine.PressDigit("7");
    benchmark::DoNotOptimize(engine.ReadoutText().data());
  }
  state.SetItemsProcessed(state.iterations() * kDigitsPerNumber);
}
BENCHMARK(DigitPress);

// "3 +" per loop after "12 +": every "+" evaluates the running sum. The digit
// press is part of the loop; subtract DigitPress for the operator alone.
void DigitThenEvaluatingOperator(benchmark::State& state) {
  CalculatorEngine engine = StartedEngine();
  engine.PressDigit("1");
  engine.PressDigit("2");
  engine.PressOperator("+");
  for (auto _ : state) {
    engine.PressDigit("3");
    engine.PressOperator("+");
    benchmark::DoNotOptimize(engine.ReadoutText().data());
  }
}
BENCHMARK(DigitThenEvaluatingOperator);

// "5 %" per loop: percent converts the readout, divides and writes it back.
void DigitThenPercent(benchmark::State& state) {
  CalculatorEngine engine = StartedEngine();
  for (auto _ : state) {
    engine.PressDigit("5");
    engine.PressPercent();
    benchmark::DoNotOptimize(engine.ReadoutText().data());
  }
}
BENCHMARK(DigitThenPercent);

// A locale separator of several bytes ("٫", two bytes in UTF-8) goes through
// the same path; this shows whether it costs more.
void DigitPressTwoByteSeparator(benchmark::State& state) {
  CalculatorEngine engine = StartedEngine("\xd9\xab");
  for (auto _ : state) {
    engine.ClearEntry();
    for (int i = 0; i < kDigitsPerNumber; ++i) engine.PressDigit("7");
    benchmark::DoNotOptimize(engine.ReadoutText().data());
  }
  state.SetItemsProcessed(state.iterations() * kDigitsPerNumber);
}
BENCHMARK(DigitPressTwoByteSeparator);

}  // namespace
}  // namespace calc::bench
