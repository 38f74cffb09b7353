// The nineteen buttons as keys, and the one engine operation a press of each
// calls, as a click in the window calls it. Key strings, the property test,
// the monkey test and the fuzzer all press through here. Header-only, so the
// fuzzer builds it with its own instrumentation.
#pragma once

#include <array>
#include <string_view>

#include "engine/CalculatorEngine.h"

namespace calc::test {

struct Key {
  enum class Button { Digit, Decimal, Operator, Percent, Clear, ClearEntry };
  Button button;
  // The caption the button is created with; digits and operators pass it to
  // the engine.
  std::string_view caption;
};

// The fuzzer names a key by its place here: the seeds in fuzz/corpus keep
// their meaning only while the order stays.
inline constexpr std::array<Key, 19> kKeys = {{
    {Key::Button::Digit, "0"},       {Key::Button::Digit, "1"},
    {Key::Button::Digit, "2"},       {Key::Button::Digit, "3"},
    {Key::Button::Digit, "4"},       {Key::Button::Digit, "5"},
    {Key::Button::Digit, "6"},       {Key::Button::Digit, "7"},
    {Key::Button::Digit, "8"},       {Key::Button::Digit, "9"},
    {Key::Button::Decimal, "."},     {Key::Button::Operator, "/"},
    {Key::Button::Operator, "+"},    {Key::Button::Operator, "X"},
    {Key::Button::Operator, "-"},    {Key::Button::Operator, "="},
    {Key::Button::Percent, "%"},     {Key::Button::Clear, "C"},
    {Key::Button::ClearEntry, "CE"},
}};

// The key with this caption, or nullptr.
inline const Key* FindKey(std::string_view caption) {
  for (const Key& key : kKeys) {
    if (key.caption == caption) return &key;
  }
  return nullptr;
}

inline void PressKey(CalculatorEngine& engine, const Key& key) {
  switch (key.button) {
    case Key::Button::Digit:
      engine.PressDigit(key.caption);
      break;
    case Key::Button::Decimal:
      engine.PressDecimal();
      break;
    case Key::Button::Operator:
      engine.PressOperator(key.caption);
      break;
    case Key::Button::Percent:
      engine.PressPercent();
      break;
    case Key::Button::Clear:
      engine.ClearAll();
      break;
    case Key::Button::ClearEntry:
      engine.ClearEntry();
      break;
  }
}

}  // namespace calc::test
