// Typed numbers far longer than any double: a million digits, and a fraction
// whose only non-zero digit lies past the smallest double. Every press must
// stay cheap however long the readout grows; a quadratic step would make the
// million-digit cases take minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KeyPlayer.h"

namespace calc::test {
namespace {

constexpr int kMillion = 1'000'000;

// Compares long readouts without printing a megabyte when they differ.
testing::AssertionResult SameText(const std::string& shown,
                                  const std::string& expected) {
  if (shown == expected) return testing::AssertionSuccess();
  const auto differ = std::mismatch(shown.begin(), shown.end(),
                                    expected.begin(), expected.end());
  const auto at = static_cast<std::size_t>(differ.first - shown.begin());
  return testing::AssertionFailure()
         << "readout of " << shown.size() << " bytes, expected "
         << expected.size() << "; first difference at byte " << at << ": '"
         << shown.substr(at, 20) << "' against '" << expected.substr(at, 20)
         << "'";
}

struct HugeCase {
  const char* what;
  const char* typing;  // keys that type the huge number
  std::string typed;   // its readout, with "." as the separator
  const char* then;    // keys pressed after it
  const char* result;  // the readout at the end, with "." as the separator
};

class MillionDigits : public testing::TestWithParam<const char*> {};

TEST_P(MillionDigits, TypedAndComputedExactly) {
  const std::string separator = GetParam();
  const std::string zeros(kMillion - 1, '0');
  const HugeCase cases[] = {
      {"an operator and = without a second number compute nothing",
       "1 0*999999", "1" + zeros + ".", "+ =", nullptr},
      {"a million digits read as past the largest double", "1 0*999999",
       "1" + zeros + ".", "+ 0 =", "Infinity"},
      {"a million leading zeros add nothing", "0*1000000", "0" + zeros + ".",
       "+ 7 =", "7"},
      {"a million fraction digits round to the nearest double", ". 3*999999",
       "0." + std::string(kMillion - 1, '3'), "X 3 =", "1"},
      {"negative, then percent", "- 9*1000000",
       "-" + std::string(kMillion, '9') + ".", "%", "-Infinity"},
      {"as a divisor", "1 / 1 0*999999", "1" + zeros + ".", "=", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeyPlayer presser(separator);
    presser.Play(c.typing);
    const std::string typed = WithSeparator(c.typed, separator);
    EXPECT_TRUE(SameText(presser.Readout(), typed));
    presser.Play(c.then);
    EXPECT_TRUE(
        SameText(presser.Readout(),
                 c.result ? WithSeparator(c.result, separator) : typed));
    EXPECT_TRUE(presser.Notices().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, MillionDigits,
                         testing::Values(".", "\u2E31"), [](const auto& info) {
                           return SeparatorName(info.param);
                         });

// What C's strtod and "%.15G" make of a decimal text: the oracle for the
// digits of a result that underflows into the subnormal doubles.
std::string AsCWouldShow(double number) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15G", number);
  return text;
}

TEST(TinyFraction, DigitsBeyondTheSmallestDouble) {
  const std::string zeros400(400, '0');
  struct Case {
    const char* keys;
    std::string readout;
    std::size_t notices;
  };
  const Case cases[] = {
      {". 0*400 5", "0." + zeros400 + "5", 0},
      {". 0*400 5 + 1 =", "1", 0},
      {". 0*400 5 X 7 =", "0", 0},
      // Too small for a double, so as a divisor it reads as zero.
      {"1 / . 0*400 5 =", "1.", 1},
      {"1 / . 0*300 5 =", "2E+300", 0},
      // Subnormal: only a few digits survive, as C reads and writes them.
      {"9 X . 0*320 5 =", AsCWouldShow(9 * std::strtod("5e-321", nullptr)), 0},
  };
  for (const auto& c : cases) {
    KeyPlayer presser(".");
    presser.Play(c.keys);
    EXPECT_EQ(presser.Readout(), c.readout) << c.keys;
    EXPECT_EQ(presser.Notices().size(), c.notices) << c.keys;
  }
}

}  // namespace
}  // namespace calc::test
