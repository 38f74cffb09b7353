// Key sequences played on a fresh engine, checking the readout after every
// press, under a one-byte, a comma and a two-byte separator. Readouts are
// written with "." and the separator under test is put in its place.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "FailedCases.h"
#include "KeyPlayer.h"

namespace calc::test {
namespace {

struct Sequence {
  const char* keys;
  const char* readouts;  // one per press
  int notices = 0;       // divide-by-zero notices expected
};

const Sequence kSequences[] = {
    // Number entry.
    {"1 2 3", "1. 12. 123."},
    {"0 0 5", "0. 00. 005."},  // leading zeros stay
    {". 5", "0. 0.5"},
    {"5 . 2", "5. 5. 5.2"},
    {"5 . 2 . 3", "5. 5. 5.2 5.2 5.23"},  // a second separator does nothing
    {". .", "0. 0."},
    {"5 + - 4 2", "5. 5. - -4. -42."},  // a negative number begun by "-"
    {"5 + - . 4", "5. 5. - -0. -0.4"},
    {"5 + 3 = 2", "5. 5. 3. 8 2."},       // a digit after a result starts anew
    {"5 % 7", "5. 0.05 7."},              // ... and after percent
    {"5 + - CE 4 =", "5. 5. - 0. 4. 9"},  // CE drops the minus
    {"5 + 3 C", "5. 5. 3. 0."},
    {"5 + 3 C 2 =", "5. 5. 3. 0. 2. 2."},
    // C clears the operands too: the 8 is gone, so "=" takes 0 times 0.0005.
    {"5 + 3 = C 5 % % =", "5. 5. 3. 8 0. 5. 0.05 0.0005 0"},
    {"111111111111111111111111111111",
     "1. 11. 111. 1111. 11111. 111111. 1111111. 11111111. 111111111. "
     "1111111111. 11111111111. 111111111111. 1111111111111. "
     "11111111111111. 111111111111111. 1111111111111111. "
     "11111111111111111. 111111111111111111. 1111111111111111111. "
     "11111111111111111111. 111111111111111111111. "
     "1111111111111111111111. 11111111111111111111111. "
     "111111111111111111111111. 1111111111111111111111111. "
     "11111111111111111111111111. 111111111111111111111111111. "
     "1111111111111111111111111111. 11111111111111111111111111111. "
     "111111111111111111111111111111."},

    // Operators, evaluated strictly left to right.
    {"5 + 3 =", "5. 5. 3. 8"},
    {"5 + 3 + 2 =", "5. 5. 3. 8 2. 10"},
    {"5 X - 3 =", "5. 5. - -3. -15"},  // the X stays pending
    {"5 - - 3 =", "5. 5. - -3. 8"},
    {"5 + 3 = - 2 =", "5. 5. 3. 8 8 2. 6"},  // after "=", "-" subtracts
    {"- 5 + 3 =", "-0. -5. -5. 3. -2"},
    {"- -", "-0. -0."},
    {"+ 5 =", "0. 5. 5."},
    {"5 + X 3 =", "5. 5. 5. 3. 15"},
    {"5 + =", "5. 5. 5."},
    {"5 + 3 = =", "5. 5. 3. 8 8"},  // "=" does not repeat the addition
    {"5 + 3 = 4 =", "5. 5. 3. 8 4. 4"},
    {"5 + 3 = 4 + 1 =", "5. 5. 3. 8 4. 4 1. 5"},
    {"200 + 5 % =", "2. 20. 200. 200. 5. 0.05 10"},
    {"5 + 3 % =", "5. 5. 3. 0.03 0.15"},
    {"5 %", "5. 0.05"},
    {"8 / 2 =", "8. 8. 2. 4"},
    {"5 + 3 CE =", "5. 5. 3. 0. 0."},
    {"5 + 3 CE 4 =", "5. 5. 3. 0. 4. 9"},
    // The count rests at 2 after percent, so the next operator evaluates.
    {"5 + 3 % 2 =", "5. 5. 3. 0.03 2. 10"},
    {"5 + 3 % % =", "5. 5. 3. 0.03 0.0003 0.0015"},
    {"5 + 3 % 2 = + 1 =", "5. 5. 3. 0.03 2. 10 10 1. 11"},

    // Results written back as text.
    {". 1 + . 2 =", "0. 0.1 0.1 0. 0.2 0.3"},
    {"1 / 3 =", "1. 1. 3. 0.333333333333333"},
    {"1000000 X 1000000000 =",
     "1. 10. 100. 1000. 10000. 100000. 1000000. 1000000. 1. 10. 100. 1000. "
     "10000. 100000. 1000000. 10000000. 100000000. 1000000000. 1E+15"},
    {"3 / 2 0 0 0 0 0 0 0 =",
     "3. 3. 2. 20. 200. 2000. 20000. 200000. "
     "2000000. 20000000. 1.5E-07"},
    {"0 - 5 =", "0. 0. 5. -5"},
    {"2 - 2 . 5 =", "2. 2. 2. 2. 2.5 -0.5"},

    // "-" right after CE with an operator pending (count 1, nothing typed):
    // it takes the cleared "0." as the first operand and starts a negative
    // number, so what was typed before CE is gone.
    {"5 X CE - 3 =", "5. 5. 0. - -3. 0"},   // 0 times -3; a negative 0 shows 0
    {"5 + CE - 3 =", "5. 5. 0. - -3. -3"},  // 0 + -3
    {"5 - CE - 3 =", "5. 5. 0. - -3. 3"},   // 0 - -3
    {"5 / CE - 0 =", "5. 5. 0. - -0. 0.", 1},  // refused; "0." comes back
    // With "=" pending the same "-" subtracts instead: 0 - 3.
    {"5 = CE - 3 =", "5. 5. 0. 0. 3. -3"},

    // Division by zero is refused; the first operand's text comes back.
    {"5 / 0 =", "5. 5. 0. 5.", 1},
    {"7 / 0 =", "7. 7. 0. 7.", 1},
    {"5 / - 0 =", "5. 5. - -0. 5.", 1},
    {"5 / . 0 0 0 =", "5. 5. 0. 0.0 0.00 0.000 5.", 1},
    {"6 + 2 = / 0 =", "6. 6. 2. 8 8 0. 8", 1},
    {"5 / 0 = 2 =", "5. 5. 0. 5. 2. 2", 1},
    {"8 / . 5 =", "8. 8. 0. 0.5 16"},
};

// What is wrong when the keys of `sequence` are played under `separator`,
// or an empty text where nothing is: the readout after every press, the
// notices asked for, and the readout while each notice is up.
std::string WhatIsWrong(const Sequence& sequence,
                        const std::string& separator) {
  const auto keys = ParseKeys(sequence.keys);
  const auto expected = ExpectedReadouts(sequence.readouts, separator);
  if (keys.size() != expected.size()) {
    return "the table gives " + std::to_string(expected.size()) +
           " readouts for " + std::to_string(keys.size()) + " presses";
  }
  KeyPlayer player(separator);
  std::vector<std::string> before;  // the readout as each press found it
  std::vector<std::string> shown;   // and as it left it
  for (const Key& key : keys) {
    before.push_back(player.Readout());
    player.Press(key);
    shown.push_back(player.Readout());
  }
  if (shown != expected) {
    return "showed " + Quoted(shown) + "; expected " + Quoted(expected);
  }
  const std::vector<Notice>& notices = player.Notices();
  if (static_cast<int>(notices.size()) != sequence.notices) {
    return std::to_string(notices.size()) + " notices, expected " +
           std::to_string(sequence.notices);
  }
  for (const Notice& notice : notices) {
    if (notice.message != "Can't divide by zero" ||
        notice.title != "Calculator" || notice.style != 48) {
      return "a notice '" + notice.message + "' titled '" + notice.title +
             "' in style " + std::to_string(notice.style);
    }
    // The readout changes only after the notice is dismissed.
    if (notice.readoutDuringNotice != before[notice.pressIndex]) {
      return "the readout showed '" + notice.readoutDuringNotice +
             "' while the notice was up, '" + before[notice.pressIndex] +
             "' before the press";
    }
  }
  return {};
}

// Each separator sweeps the whole table, and a failure names the sequences
// that failed: one fault in the engine fails many of them at once.
class KeySequenceTest : public testing::TestWithParam<const char*> {};

TEST_P(KeySequenceTest, ReadoutAfterEveryPress) {
  FailedCases failed;
  for (const Sequence& sequence : kSequences) {
    const std::string wrong = WhatIsWrong(sequence, GetParam());
    if (!wrong.empty()) {
      failed.Add(std::string("'") + sequence.keys + "'", wrong);
    }
  }
  EXPECT_TRUE(failed.None())
      << failed.Report(std::size(kSequences), "sequences");
}

INSTANTIATE_TEST_SUITE_P(Separators, KeySequenceTest,
                         testing::Values(".", ",", "٫"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return SeparatorName(info.param);
                         });

}  // namespace
}  // namespace calc::test
