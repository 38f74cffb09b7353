// One button pressed over and over. Percent shrinks the readout a hundredfold
// each time until the double underflows to zero, and raises the operand
// count each time; neither may go wrong after a hundred thousand presses.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "KeyPlayer.h"

namespace calc::test {
namespace {

constexpr int kPercentPresses = 100'000;

// A key string and the readout it ends on.
struct FinalReadout {
  const char* keys;
  const char* readout;
};

// Plays each row on a fresh engine and checks the readout at its end, and
// that the count stayed within 0 to 2 however often a button was pressed.
void ExpectFinalReadouts(std::initializer_list<FinalReadout> rows) {
  for (const auto& row : rows) {
    KeyPlayer presser(".");
    presser.Play(row.keys);
    EXPECT_EQ(presser.Readout(), row.readout) << row.keys;
    EXPECT_LE(presser.Engine().State().OperandCount, 2) << row.keys;
  }
}

struct PercentCase {
  const char* start;      // keys before the percent presses
  const char* settles;    // the readout that the presses end on
  const char* thenEqual;  // the readout after a further "="
};

TEST(PercentPressedOverAndOver, SettlesAndKeepsTheCountInRange) {
  const PercentCase cases[] = {
      {"5", "0", "0"},
      {"- 5", "0", "0"},  // negative zero shows as plain 0
      {"9*15", "0", "0"},
      {"7 +", "0", "0"},  // "=" then takes 7 times the share: 0
      // The first operand was never set and computes as 0; 0 times infinity.
      {"1 0*309", "Infinity", "Not a number"},
      {"2 + 1 0*309", "Infinity", "Infinity"},
      {"1 0*309 - 1 0*309 =", "Not a number", "Not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    KeyPlayer presser(".");
    presser.Play(c.start);
    const std::string settled = c.settles;
    int firstSettled = -1;
    for (int i = 0; i < kPercentPresses; ++i) {
      presser.Play("%");
      const auto count = presser.Engine().State().OperandCount;
      ASSERT_TRUE(count >= 1 && count <= 2) << "count " << count;
      if (firstSettled < 0 && presser.Readout() == settled) firstSettled = i;
      if (firstSettled >= 0) {
        ASSERT_EQ(presser.Readout(), settled) << "left it after press " << i;
      }
    }
    EXPECT_GE(firstSettled, 0) << "never reached '" << settled << "'";
    presser.Play("=");
    EXPECT_EQ(presser.Readout(), c.thenEqual);
  }
}

TEST(PercentPressedOverAndOver, ShrinksThroughTheExponentForm) {
  KeyPlayer presser(".");
  // Below the normal doubles only a few digits are left: 5E-322 comes out as
  // the nearest subnormal, 101 times the smallest double.
  EXPECT_EQ(presser.PlaySteps("5 | % | % | % | %*158 | %"),
            (std::vector<std::string>{"5.", "0.05", "0.0005", "5E-06",
                                      "4.99006302299659E-322",
                                      "4.94065645841247E-324"}));
  presser.Play("%");
  EXPECT_EQ(presser.Readout(), "0") << "past the smallest double";
}

// Each press divides by 100, the exact operation. Multiplying by 0.01, a
// double a hair off a hundredth, drifts apart once the readout is subnormal:
// "8 %*155" would show 8.00000000000002E-310.
TEST(PercentPressedOverAndOver, DividesByAHundred) {
  ExpectFinalReadouts({
      {"8 %*155", "7.99999999999998E-310"},
      {"22 %*160", "2.1999755078019E-319"},
      {"42 %*162", "3.95252516672997E-323"},
  });
}

TEST(SameButtonOverAndOver, ChangesNothingAfterTheFirstPress) {
  ExpectFinalReadouts({
      {"5 + X*100000 3 =", "15"},  // the last operator pressed is pending
      // From the second "-" on, the lone "-" is taken as the first operand.
      {"5 X -*100000 3 =", "0"},
      {"-*100000 5 + 3 =", "-2"},
      {"5 + 3 =*100000", "8"},
      {".*100000 5", "0.5"},
      {"5 + 3 CE*100000 4 =", "9"},
      {"5 + C*100000 2 =", "2."},
  });
}

}  // namespace
}  // namespace calc::test
