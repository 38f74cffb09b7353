// Many random press sequences with a fixed seed: whatever the user presses,
// the engine keeps its invariants and shows only texts it can read back.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "KeyPlayer.h"

namespace calc::test {
namespace {

bool IsDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// While a number is typed: "-"?, digits, the separator, and after the
// separator button any digits; before it, the separator comes last.
bool IsTypedNumber(std::string_view text, std::string_view separator,
                   bool decimalMode) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const auto at = text.find(separator);
  if (at == std::string_view::npos || at == 0) return false;
  const auto whole = text.substr(0, at);
  const auto fraction = text.substr(at + separator.size());
  if (!IsDigits(whole) || !IsDigits(fraction)) return false;
  return decimalMode || fraction.empty();
}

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
        ASSERT_EQ(locale.ToText(number), readout)
            << "a shown result reads back: " << pressed;
      } else {
        ASSERT_FALSE(std::isnan(number)) << readout << " after " << pressed;
      }
    }
  }
}

std::string SeparatorName(const testing::TestParamInfo<const char*>& info) {
  static const char* const kNames[] = {"point", "comma", "arabic", "threeByte"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Separators, PressProperty,
                         testing::Values(".", ",", "٫", "⸱"), SeparatorName);

}  // namespace
}  // namespace calc::test
