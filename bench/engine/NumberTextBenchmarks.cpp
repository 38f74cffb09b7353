// The conversions every operator and percent press makes: readout text to
// double and back, in the shapes a readout holds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/NumberLocale.h"

namespace calc::bench {
namespace {

const NumberLocale& Point() {
  static const NumberLocale locale(".");
  return locale;
}

void ToTextOf(benchmark::State& state, double number) {
  for (auto _ : state) {
    std::string text = Point().ToText(number);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK_CAPTURE(ToTextOf, whole, 8.0);
BENCHMARK_CAPTURE(ToTextOf, fifteen_digits, 1.0 / 3.0);
BENCHMARK_CAPTURE(ToTextOf, exponent, 6.02214076e23);

void ToNumberOf(benchmark::State& state, std::string text) {
  for (auto _ : state) {
    double number = Point().ToNumber(text);
    benchmark::DoNotOptimize(number);
  }
}
BENCHMARK_CAPTURE(ToNumberOf, typed_whole, std::string("123."));
BENCHMARK_CAPTURE(ToNumberOf, typed_fraction, std::string("12345.678"));
BENCHMARK_CAPTURE(ToNumberOf, result_exponent, std::string("6.02214076E+23"));

}  // namespace
}  // namespace calc::bench
