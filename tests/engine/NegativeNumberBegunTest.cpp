// Whether a "-" began a negative number, as the engine answers it after each
// press: what a listener is told of a "-" depends on it ("minus" alone, not
// a result). Judged by the readout a user sees: a "-" that begins a number
// leaves the sign waiting for digits, one that subtracts does not.
#include <gtest/gtest.h>

#include <ostream>

#include "KeyPlayer.h"

namespace calc::test {
namespace {

struct Case {
  const char* keys;
  bool begun;  // after the last key
  const char* readout;
};

void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.keys << '"'; }

class NegativeNumberBegun : public ::testing::TestWithParam<Case> {};

TEST_P(NegativeNumberBegun, AfterTheLastPress) {
  KeyPlayer player(".");
  player.Play(GetParam().keys);
  EXPECT_EQ(player.Engine().NegativeNumberBegun(), GetParam().begun);
  EXPECT_EQ(player.Readout(), GetParam().readout);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayToAMinus, NegativeNumberBegun,
    ::testing::Values(
        Case{"-", true, "-0."},         // before any number
        Case{"- -", true, "-0."},       // pressed again: still one sign
        Case{"5 X -", true, "-"},       // right after an operator
        Case{"5 X - -", true, "-"},     // and again
        Case{"5 -", false, "5."},       // after a number: subtracts
        Case{"5 + 3 = -", false, "8"},  // after "=": subtracts
        Case{"5 X - 3", false, "-3."},  // its digits have come
        Case{"5 X - .", false, "-0."},  // as has its separator
        Case{"5 X - +", true, "-"},     // an operator leaves the sign waiting
        Case{"5 X - C", false, "0."},   // cleared
        Case{"5 X - CE", false, "0."},  // cleared
        Case{"", false, "0."},          // at start
        Case{"5 X - 3 =", false, "-15"}));  // and the result

}  // namespace
}  // namespace calc::test
