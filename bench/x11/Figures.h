// Small helpers for reporting: medians and fixed-width figures.
#pragma once

#include <string>
#include <vector>

namespace bench {

double Median(std::vector<double> values);  // 0 for no values

// "12.3" with the given decimals; "-" for a value that could not be measured.
std::string Figure(double value, int decimals = 1);

}  // namespace bench
