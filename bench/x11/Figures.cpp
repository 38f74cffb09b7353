/*
 * Reduces timing samples to a median and turns a number into text, with a dash in place of NaN or
 * infinity.
 */
#include "bench/x11/Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  // Samples 1, 2, 4, 9 give (2 + 4) / 2 = 3.
  return (values[middle - 1] + values[middle]) / 2;
}

std::string Figure(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace bench
