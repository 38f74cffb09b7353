// Number texts: what the readout shows for a number and what it reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/NumberLocale.h"

namespace calc {
namespace {

// Doubles as the source of the NaN row further down, written there as kInf - kInf.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The separator is given per row because a text is a number only under its own separator: "5,25"
// reads as 5.25 with a comma.
struct TextToNumber {
  const char* separator;
  const char* text;
  double number;
};

// The comparison is exact, so a result that is off by the last bit fails its row, and so does a
// NaN, which equals nothing. Since -0.0 == 0.0, the rows that expect 0 do not check the sign of a
// zero, as for "-0." or "-1E-9223372036854775808".
TEST(ToNumber, ReadsEveryReadoutText) {
  const TextToNumber cases[] = {
      {".", "005.", 5},
      {".", "-53.", -53},
      {".", "5.25", 5.25},
      {",", "5,25", 5.25},
      {"٫", "5٫25", 5.25},
      {".", "0.", 0},
      {".", "-0.", 0},
      {".", "0.000", 0},
      {".", "8", 8},
      {".", "-15", -15},
      {",", "1E+15", 1e15},
      {",", "1,5E-07", 1.5e-7},
      {".", "1.23456789012346E+17", 1.23456789012346e17},
      {".", "Infinity", kInf},
      {".", "-Infinity", -kInf},
      {".", "-", 0},  // a negative number begun, no digit yet
      {".", "", 0},
      // Beyond the range of a double, as strtod reads them.
      {".", "1E+400", kInf},
      {".", "-1E+400", -kInf},
      {".", "1E-400", 0},
      {".", "0.000000000000000000001E-400", 0},
      {".", "4.94065645841247E-324", 4.94065645841247e-324},
      // How the largest double shows: a hair above it, yet no overflow.
      {".", "1.79769313486232E+308", std::numeric_limits<double>::max()},
      {".", "-1.79769313486232E+308", -std::numeric_limits<double>::max()},
      {".", "1.79769313486233E+308", kInf},
      // Exponents past any 64-bit integer still give the right infinity or
      // zero: the exponent is read without overflowing.
      {".", "1E+9223372036854775808", kInf},
      {".", "-1E+9223372036854775808", -kInf},
      {".", "1E-9223372036854775808", 0},
      {".", "-1E-9223372036854775808", 0},
      {",", "5E+18446744073709551620", kInf},
      {",", "-5E+18446744073709551620", -kInf},
      {",", "5E-18446744073709551620", 0},
      {",", "-5E-18446744073709551620", 0},
      {".", "0.000001E+18446744073709551620", kInf},
      {".", "1000000E-18446744073709551620", 0},
      {".", "0E+18446744073709551620", 0},
      {".", "1E+0000000000000000000000000005", 1e5},
  };
  for (const auto& c : cases) {
    const NumberLocale locale(c.separator);
    EXPECT_EQ(locale.ToNumber(c.text), c.number)
        << "'" << c.text << "' with separator '" << c.separator << "'";
  }
}

TEST(ToNumber, TypedNumbersOfAnyLength) {
  const NumberLocale locale(".");
  // A 1 and 400 zeros is 1E+400 written without an exponent, far above the largest double of about
  // 1.8E+308.
  const std::string huge = "1" + std::string(400, '0') + ".";
  EXPECT_EQ(locale.ToNumber(huge), kInf) << "400 digits pass the largest";
  EXPECT_EQ(locale.ToNumber("-" + huge), -kInf);
  // The 1 stands at the 401st decimal place, so the value is 1E-401, below the smallest double
  // above zero, about 4.9E-324.
  const std::string tiny = "0." + std::string(400, '0') + "1";
  EXPECT_EQ(locale.ToNumber(tiny), 0) << "too small reads as zero";
  const std::string padded = std::string(400, '0') + "7.5";
  EXPECT_EQ(locale.ToNumber(padded), 7.5) << "leading zeros add nothing";
  // 15 digits and 294 zeros make 309 digits, which is 1.79769313486232E+308. The largest double is
  // 1.7976931348623157E+308, so the text lies slightly above it and must still read as it. One
  // more in the fifteenth digit, ending in 233, is infinity.
  const std::string largestShown = "179769313486232" + std::string(294, '0');
  EXPECT_EQ(locale.ToNumber(largestShown + "."),
            std::numeric_limits<double>::max())
      << "typed as the largest result shows, it reads as that result";
  EXPECT_EQ(locale.ToNumber("179769313486233" + std::string(294, '0') + "."),
            kInf);
  const std::string longFraction = "0." + std::string(400, '3');
  // A cut-off run of threes is not exactly 1/3, so this check allows a few units in the last place
  // where the others demand equality.
  EXPECT_DOUBLE_EQ(locale.ToNumber(longFraction), 1.0 / 3);
}

// With a comma as separator the point in "5.5" is a foreign character. A separator needs a digit
// beside it and an exponent needs digits of its own, so ",", "1E" and "1E+" fail. A lone "-" is
// the exception and reads as 0, but "-," does not.
TEST(ToNumber, NotANumberOnlyForTextsThatAreNone) {
  const NumberLocale locale(",");
  EXPECT_TRUE(std::isnan(locale.ToNumber("Not a number")));
  for (const char* text : {"5.5", "abc", "1E", "1E+", ",", "-,", "--5,"}) {
    EXPECT_TRUE(std::isnan(locale.ToNumber(text))) << "'" << text << "'";
  }
}

// One number with its text under each of two separators; rows without a separator, such as
// "1E+15", must come out the same in both.
struct NumberToText {
  double number;
  const char* point;  // with separator "."
  const char* comma;  // with separator ","
};

// Fifteen digits hide binary rounding: 0.1 + 0.2 is 0.30000000000000004 and shows as "0.3". The
// rows also fix where the exponent form begins: 999999999999999 is written out and 1e15 is not;
// 0.0001 is written out and 0.00001 is not. An exponent has at least two digits, and a negative
// zero loses its sign.
TEST(ToText, WritesFifteenSignificantDigits) {
  const NumberToText cases[] = {
      {8, "8", "8"},
      {-15, "-15", "-15"},
      {-2.5, "-2.5", "-2,5"},
      {0.1 + 0.2, "0.3", "0,3"},
      {1.0 / 3, "0.333333333333333", "0,333333333333333"},
      {2.0 / 3, "0.666666666666667", "0,666666666666667"},
      {1e15, "1E+15", "1E+15"},
      {999999999999999, "999999999999999", "999999999999999"},
      {123456789012345678.0, "1.23456789012346E+17", "1,23456789012346E+17"},
      {0.0001, "0.0001", "0,0001"},
      {0.00001, "1E-05", "1E-05"},
      {1.5e-7, "1.5E-07", "1,5E-07"},
      {1e300 * 1e10, "Infinity", "Infinity"},
      {-1e300 * 1e10, "-Infinity", "-Infinity"},
      {kInf - kInf, "Not a number", "Not a number"},
      {-0.0, "0", "0"},
      {0.0, "0", "0"},
  };
  const NumberLocale point(".");
  const NumberLocale comma(",");
  for (const auto& c : cases) {
    EXPECT_EQ(point.ToText(c.number), c.point);
    EXPECT_EQ(comma.ToText(c.number), c.comma);
    // NaN is unequal even to itself, so its row would fail the comparison. The others are compared
    // with the number that the expected text reads as, not with c.number: 1.0 / 3 comes back as
    // 0.333333333333333, a different double.
    if (!std::isnan(c.number)) {
      EXPECT_EQ(point.ToNumber(point.ToText(c.number)), point.ToNumber(c.point))
          << "reads back as shown: " << c.point;
    }
  }
}

// Only the texts have to match. 1.0 / 7 shows as 0.142857142857143, which reads back as a slightly
// different double, but that double must show the same fifteen digits.
TEST(ToText, ResultsReadBackToTheDigitsShown) {
  const NumberLocale locale("٫");
  for (double x : {1.0 / 7, -1e-300, 6.02214076e23, 1e-5, 12345.678901234}) {
    const std::string shown = locale.ToText(x);
    EXPECT_EQ(locale.ToText(locale.ToNumber(shown)), shown);
  }
}

// Empty and zero both compute as 0 but differ as text, "" against "0". A text operand is parsed
// only when a number is asked for, so "5," keeps its trailing separator.
TEST(OperandValues, ConvertByKind) {
  const NumberLocale locale(",");
  EXPECT_EQ(locale.ToNumber(OperandValue{}), 0) << "Empty computes as 0";
  EXPECT_EQ(locale.ToNumber(OperandValue::OfZero()), 0);
  EXPECT_EQ(locale.ToNumber(OperandValue::OfText("5,25")), 5.25);
  EXPECT_EQ(locale.ToNumber(OperandValue::OfDouble(-2.5)), -2.5);
  EXPECT_EQ(locale.ToText(OperandValue{}), "");
  EXPECT_EQ(locale.ToText(OperandValue::OfZero()), "0");
  EXPECT_EQ(locale.ToText(OperandValue::OfText("5,")), "5,")
      << "a typed text shows again exactly as typed";
  EXPECT_EQ(locale.ToText(OperandValue::OfDouble(-2.5)), "-2,5");
  // Guards against a length limit or a detour through a double, which would turn the digits into
  // exponent form.
  const std::string longText(100000, '7');
  EXPECT_EQ(locale.ToText(OperandValue::OfText(longText)), longText);
}

TEST(IsZero, ComparesNumbersNotTexts) {
  const NumberLocale locale(".");
  for (const char* zero : {"0.", "-0.", "000.", "0.000"}) {
    EXPECT_TRUE(locale.IsZero(OperandValue::OfText(zero))) << zero;
  }
  EXPECT_FALSE(locale.IsZero(OperandValue::OfText("0.5")));
  // There is no tolerance around zero: a tiny number that a double can hold still counts as
  // nonzero.
  EXPECT_FALSE(locale.IsZero(OperandValue::OfText("1E-300")));
  EXPECT_TRUE(locale.IsZero(OperandValue::OfText("-")));
}

// The point in a pattern stands for the separator, which may take several bytes: "٫" is two in
// UTF-8 and "⸱" three. The pattern "." yields the separator alone.
TEST(FormatZero, ThreePatternsInEachLocale) {
  struct Case {
    const char* separator;
    const char* zero;
    const char* minusZero;
  };
  for (const Case c : {Case{".", "0.", "-0."}, Case{",", "0,", "-0,"},
                       Case{"٫", "0٫", "-0٫"}, Case{"⸱", "0⸱", "-0⸱"}}) {
    const NumberLocale locale(c.separator);
    EXPECT_EQ(locale.FormatZero("0."), c.zero);
    EXPECT_EQ(locale.FormatZero("-0."), c.minusZero);
    EXPECT_EQ(locale.FormatZero("."), c.separator);
    EXPECT_EQ(locale.DecimalSeparator(), c.separator);
  }
}

// A digit, a sign or an exponent letter anywhere in the separator rules it out, not just as its
// first character. With "E" as separator, "1E5" could mean one and a half or 100000.
TEST(DecimalSeparator, OneThatCannotBeToldFromDigitsFallsBackToPoint) {
  for (const char* unusable :
       {"", "0", "-", "+", "E", "e", "1,", ",1", ",-", ",E"}) {
    EXPECT_EQ(NumberLocale(unusable).DecimalSeparator(), ".")
        << "'" << unusable << "'";
  }
  // A space cannot be mistaken for part of a number, so it is kept.
  EXPECT_EQ(NumberLocale(" ").DecimalSeparator(), " ");
}

}  // namespace
}  // namespace calc
