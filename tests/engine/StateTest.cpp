// The state record behind the readout at the moments where it matters.
#include <gtest/gtest.h>

#include "EnginePrinters.h"
#include "KeyPlayer.h"

namespace calc::test {
namespace {

TEST(EngineState, AfterStartUp) {
  KeyPlayer player(",");
  const CalculatorState& state = player.Engine().State();
  EXPECT_EQ(player.Engine().ReadoutText(), "0,");
  EXPECT_EQ(player.Engine().DecimalSeparator(), ",");
  EXPECT_EQ(state.Entry, EntryState::NONE);
  EXPECT_EQ(state.DecimalMode, 0);
  EXPECT_EQ(state.OperandCount, 0);
  // A single space, not an empty text, stands for no operator; C brings it back.
  EXPECT_EQ(state.PendingOperator, " ");
  EXPECT_EQ(state.Operand1, OperandValue{}) << "Empty until first used";
  EXPECT_EQ(state.Operand2, OperandValue{});
  EXPECT_EQ(state.LastReadout, OperandValue{});
}

TEST(EngineState, AfterASum) {
  KeyPlayer player(".");
  player.Play("5 + 3 =");
  const CalculatorState& state = player.Engine().State();
  EXPECT_EQ(state.Operand1, OperandValue::OfDouble(8));
  EXPECT_EQ(state.Operand2, OperandValue::OfText("3."))
      << "the second operand is the text as typed";
  // Captured when "=" was pressed, so it holds the typed "3." and not the "8" that the press then
  // put on the readout.
  EXPECT_EQ(state.LastReadout, OperandValue::OfText("3."));
  EXPECT_EQ(state.OperandCount, 1);
  EXPECT_EQ(state.PendingOperator, "=");
  EXPECT_EQ(state.Entry, EntryState::OPS);
}

TEST(EngineState, ChainKeepsTheFullDouble) {
  KeyPlayer player(".");
  player.Play("1 / 3 X 3 =");
  EXPECT_EQ(player.Engine().ReadoutText(), "1")
      << "1/3 stays a double through the chain";
  // The same player goes on, so C clears the first chain. Here "=" shows 0.333333333333333, and X
  // takes up that text: three times it is 0.999999999999999.
  player.Play("C 1 / 3 = X 3 =");
  EXPECT_EQ(player.Engine().ReadoutText(), "0.999999999999999")
      << "after =, the operand is the 15 digits that were shown";
}

TEST(EngineState, PercentRestsTheCountAtOneMore) {
  KeyPlayer player(".");
  player.Play("5 %");
  const CalculatorState& state = player.Engine().State();
  EXPECT_EQ(state.OperandCount, 1);
  EXPECT_EQ(state.PendingOperator, "%");
  EXPECT_EQ(state.Entry, EntryState::OPS);
  // Three more presses on a count of 1 would give 4 without a cap.
  player.Play("% % %");
  EXPECT_EQ(state.OperandCount, 2) << "the count never passes 2";
}

TEST(EngineState, ClearEntryKeepsTheCalculation) {
  KeyPlayer player(".");
  player.Play("5 + 3 . 2");
  // A copy, because State() hands out the live record: through a reference, CE would change both
  // sides and the comparisons below would hold whatever it did.
  const CalculatorState before = player.Engine().State();
  player.Play("CE");
  const CalculatorState& after = player.Engine().State();
  EXPECT_EQ(player.Engine().ReadoutText(), "0.");
  EXPECT_EQ(after.Entry, EntryState::CE);
  EXPECT_EQ(after.DecimalMode, 0) << "the next digit starts a whole number";
  EXPECT_EQ(after.OperandCount, before.OperandCount);
  EXPECT_EQ(after.Operand1, before.Operand1);
  EXPECT_EQ(after.Operand2, before.Operand2);
  EXPECT_EQ(after.PendingOperator, "+");
  EXPECT_EQ(after.LastReadout, before.LastReadout);
}

TEST(EngineState, ClearAllMidCalculation) {
  KeyPlayer player(".");
  player.Play("5 + 3 . 2");
  player.Play("C");
  const CalculatorState& state = player.Engine().State();
  EXPECT_EQ(player.Engine().ReadoutText(), "0.");
  // C leaves zeros in the operands, whereas a new engine has them Empty, so the two states differ
  // although the readout looks the same.
  EXPECT_EQ(state.Operand1, OperandValue::OfZero());
  EXPECT_EQ(state.Operand2, OperandValue::OfZero());
  EXPECT_EQ(state.OperandCount, 0);
  EXPECT_EQ(state.PendingOperator, " ");
  EXPECT_EQ(state.Entry, EntryState::NONE);
  EXPECT_EQ(state.DecimalMode, 0);
  // The "5." was captured at the plus; 3.2 had no operator after it, so it was not captured.
  EXPECT_EQ(state.LastReadout, OperandValue::OfText("5."))
      << "C leaves the last captured readout alone";
}

TEST(EngineState, NegativeStartIsNoOperator) {
  KeyPlayer player(".");
  player.Play("5 X -");
  const CalculatorState& state = player.Engine().State();
  EXPECT_EQ(player.Engine().ReadoutText(), "-");
  // The minus finds the X pending and no digit typed, so it becomes a sign: going on with "3 ="
  // would give -15.
  EXPECT_EQ(state.Entry, EntryState::NEG);
  EXPECT_EQ(state.PendingOperator, "X") << "the X stays pending";
  EXPECT_EQ(state.DecimalMode, 0);
  player.Play(".");
  EXPECT_EQ(state.DecimalMode, -1) << "a true flag is -1";
}

}  // namespace
}  // namespace calc::test
