// Results beyond the range of a double, and what the calculator does with
// "Infinity" and "Not a number" once they stand on the readout: they are
// taken back as operands like any other result.
#include <gtest/gtest.h>

#include <string>

#include "KeyPlayer.h"

namespace calc::test {
namespace {

struct StepsCase {
  const char* steps;     // "|" separates the steps
  const char* readouts;  // the readout after each step, with "." as separator
  std::size_t notices = 0;
};

class OutOfRange : public testing::TestWithParam<const char*> {};

TEST_P(OutOfRange, ReadoutAfterEveryStep) {
  const StepsCase cases[] = {
      {"1 0*308 X 1 = | X 2 =", "1E+308 | Infinity"},
      {"1 0*150 X 1 0*150 = | X 1 0*10 = | X 1 0 =",
       "1E+300 | Infinity | Infinity"},
      {"- 1 0*308 X 2 =", "-Infinity"},
      {"1 0*309 - 1 0*309 =", "Not a number"},
      {"0 X 1 0*309 =", "Not a number"},
      {"1 0*309 / 1 0*309 =", "Not a number"},
      {"1 0*400 %", "Infinity"},
      // Taken back from the readout, the words read as what they say.
      {"1 0*309 + 0 = | + 1 = | X 0 = | + 1 = | % | 5",
       "Infinity | Infinity | Not a number | Not a number | Not a number | 5."},
      {"0 - 1 0*309 = | X 2 = | X - 1 = | / 2 =",
       "-Infinity | -Infinity | Infinity | Infinity"},
      {"1 0*309 + 0 = | / - 1 0*309 =", "Infinity | Not a number"},
      {"1 / 1 0*309 =", "0"},
      // The division by zero is refused even when the result so far is
      // infinite, and the calculation goes on from it.
      {"1 0*309 + 0 = | / 0 = | - 1 =", "Infinity | Infinity | Infinity", 1},
      {"1 0*309 - 1 0*309 = | / 0 =", "Not a number | Not a number", 1},
  };
  const std::string separator = GetParam();
  for (const auto& c : cases) {
    KeyPlayer presser(separator);
    std::vector<std::string> expected;
    for (const auto& readout : SplitSteps(c.readouts)) {
      expected.push_back(WithSeparator(readout, separator));
    }
    EXPECT_EQ(presser.PlaySteps(c.steps), expected) << c.steps;
    EXPECT_EQ(presser.Notices().size(), c.notices) << c.steps;
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, OutOfRange,
                         testing::Values(".", ",", "\u2E31"),
                         [](const auto& info) {
                           return SeparatorName(info.param);
                         });

// The largest double shows with fifteen digits as a text that lies just past
// it. Read back literally that text would overflow, and taking the result
// into the next calculation would turn it into "Infinity" although nothing
// grew; it reads back as the largest double instead.
TEST(LargestResult, ReadsBackAsShown) {
  KeyPlayer presser(".");
  EXPECT_EQ(presser.PlaySteps("17976931348623157 0*292 + 0 = | X 1 = | / 2 ="),
            (std::vector<std::string>{"1.79769313486232E+308",
                                      "1.79769313486232E+308",
                                      "8.98846567431158E+307"}));
}

}  // namespace
}  // namespace calc::test
