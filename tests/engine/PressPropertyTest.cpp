// Many random press sequences with a fixed seed: whatever the user presses,
// the engine keeps its invariants and shows only texts it can read back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "KeyPlayer.h"
#include "ReadoutShape.h"

namespace calc::test {
namespace {

class PressProperty : public testing::TestWithParam<const char*> {};

TEST_P(PressProperty, InvariantsHoldAfterEveryPress) {
  const std::string separator = GetParam();
  std::mt19937 random(20261222);
  constexpr int kSequences = 2000;
  constexpr int kMaxPresses = 60;
  for (int sequence = 0; sequence < kSequences; ++sequence) {
    KeyPlayer player(separator);
    const CalculatorEngine& engine = player.Engine();
    std::string pressed;
    const int presses = static_cast<int>(random() % kMaxPresses) + 1;
    for (int i = 0; i < presses; ++i) {
      const Key& key = kKeys[random() % kKeys.size()];
      pressed += std::string(key.caption) + " ";
      player.Press(key);
      const char* fault = ReadoutFault(engine);
      ASSERT_EQ(fault, nullptr)
          << fault << ": '" << engine.ReadoutText() << "' after " << pressed;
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
