// A negative number begun but no digit typed yet: the readout is "-" alone,
// which holds no number. Whatever is pressed next, it counts as 0 and the
// calculation goes on.
#include <gtest/gtest.h>

#include <string>

#include "KeyPlayer.h"

namespace calc::test {
namespace {

const char* const kOperators[] = {"+", "-", "X", "/", "="};

struct LoneMinusCase {
  const char* pending;  // the operator that "-" follows
  const char* result;   // of "5 <pending> - <operator> 3 =": 0 <pending> -3
};

TEST(LoneMinus, TakenAsTheFirstOperandByEveryOperator) {
  // The operator pressed on the lone "-" stores it as the first operand; the
  // "-" is still being begun, so the earlier operator stays pending.
  const LoneMinusCase cases[] = {
      {"+", "-3"}, {"-", "3"}, {"X", "0"}, {"/", "0"}, {"%", "0"},
  };
  for (const auto& c : cases) {
    for (const char* op : kOperators) {
      const std::string keys =
          std::string("5 ") + c.pending + " - | " + op + " | 3 | =";
      KeyPlayer presser(".");
      const auto readouts = presser.PlaySteps(keys);
      EXPECT_EQ(readouts, (std::vector<std::string>{"-", "-", "-3.", c.result}))
          << keys;
      EXPECT_TRUE(presser.Notices().empty()) << keys;
    }
  }
}

TEST(LoneMinus, AsFirstOperandOfARefusedDivision) {
  // The refused division shows the first operand as it was taken: "-".
  for (const char* op : kOperators) {
    const std::string keys = std::string("5 / - | ") + op + " 0 = | 2 =";
    KeyPlayer presser(".");
    EXPECT_EQ(presser.PlaySteps(keys),
              (std::vector<std::string>{"-", "-", "2"}))
        << keys;
    ASSERT_EQ(presser.Notices().size(), 1u) << keys;
    EXPECT_EQ(presser.Notices()[0].readoutDuringNotice, "-0.")
        << "the divisor stays up meanwhile";
  }
}

TEST(LoneMinus, InPercent) {
  struct Case {
    const char* steps;
    const char* readouts;
  };
  const Case cases[] = {
      {"5 + - | % | =", "- | 0 | 0"},     // 5 times the share of 0
      {"5 X - | % | 2 =", "- | 0 | 10"},  // a new number replaces the share
      {"5 - - | % | % | =", "- | 0 | 0 | 0"},
      {"5 % - | % | =", "- | 0 | 0"},
  };
  for (const auto& c : cases) {
    KeyPlayer presser(",");
    const auto shown = presser.PlaySteps(c.steps);
    std::vector<std::string> expected;
    for (const auto& readout : SplitSteps(c.readouts)) {
      expected.push_back(WithSeparator(readout, ","));
    }
    EXPECT_EQ(shown, expected) << c.steps;
  }
}

}  // namespace
}  // namespace calc::test
