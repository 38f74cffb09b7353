// Many random press sequences with a fixed seed: whatever the user presses,
// the engine keeps its invariants and shows only texts it can read back.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "KeyPlayer.h"
#include "ReadoutShape.h"

namespace calc::test {
namespace {

const Key kButtons[] = {
    {Key::Button::Digit, "0"},     {Key::Button::Digit, "1"},
    {Key::Button::Digit, "2"},     {Key::Button::Digit, "3"},
    {Key::Button::Digit, "4"},     {Key::Button::Digit, "5"},
    {Key::Button::Digit, "6"},     {Key::Button::Digit, "7"},
    {Key::Button::Digit, "8"},     {Key::Button::Digit, "9"},
    {Key::Button::Decimal, ""},    {Key::Button::Operator, "+"},
    {Key::Button::Operator, "-"},  {Key::Button::Operator, "X"},
    {Key::Button::Operator, "/"},  {Key::Button::Operator, "="},
    {Key::Button::Percent, ""},    {Key::Button::Clear, ""},
    {Key::Button::ClearEntry, ""},
};

class PressProperty : public testing::TestWithParam<const char*> {};

TEST_P(PressProperty, InvariantsHoldAfterEveryPress) {
  const std::string separator = GetParam();
  std::mt19937 random(20261222);
  constexpr int kSequences = 2000;
  constexpr int kMaxPresses = 60;
  for (int sequence = 0; sequence < kSequences; ++sequence) {
    KeyPlayer player(separator);
    const CalculatorEngine& engine = player.Engine();
    const NumberLocale& locale = engine.Locale();
    std::string pressed;
    const int presses = static_cast<int>(random() % kMaxPresses) + 1;
    for (int i = 0; i < presses; ++i) {
      const Key& key = kButtons[random() % std::size(kButtons)];
      pressed += (key.caption.empty() ? "?" : key.caption) + " ";
      player.Press(key);

      const CalculatorState& state = engine.State();
      const std::string& readout = engine.ReadoutText();
      ASSERT_GE(state.OperandCount, 0) << pressed;
      ASSERT_LE(state.OperandCount, 2) << pressed;
      if (state.Entry == EntryState::NUMS) {
        ASSERT_TRUE(IsTypedNumber(readout, separator, state.DecimalMode != 0))
            << "typed number broken: '" << readout << "' after " << pressed;
      }
      const double number = locale.ToNumber(readout);
      const bool typedOrSign =
          readout == "-" || IsTypedNumber(readout, separator, true);
      if (!typedOrSign) {
        ASSERT_TRUE(IsShownResult(readout, locale))
            << "a shown result reads back: '" << readout << "' after "
            << pressed;
      } else {
        ASSERT_FALSE(std::isnan(number)) << readout << " after " << pressed;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, PressProperty,
                         testing::Values(".", ",", "٫", "⸱"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return SeparatorName(info.param);
                         });

}  // namespace
}  // namespace calc::test
