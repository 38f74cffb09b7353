// An engine as the window holds it: started, point as the separator, and a
// notice hook that does nothing (no benchmark divides by zero).
#pragma once

#include <string>
#include <utility>

#include "engine/CalculatorEngine.h"

namespace calc::bench {

inline CalculatorEngine StartedEngine(std::string separator = ".") {
  CalculatorEngine engine([](std::string_view, std::string_view, int) {},
                          NumberLocale(std::move(separator)));
  engine.Initialize();
  return engine;
}

}  // namespace calc::bench
