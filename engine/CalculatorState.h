// CalculatorState: the seven fields of the calculator, in one record that the
// engine owns and tests may read. The readout text lives beside it in the
// engine. Nothing here has behaviour.
#pragma once

#include <cstdint>
#include <string>

#include "engine/OperandValue.h"

namespace calc {

// What kind of input came last. The engine only ever asks whether it is NUMS
// and whether it is NEG; NONE, OPS and CE behave alike everywhere.
enum class EntryState {
  NONE,  // nothing entered since start-up or the last ClearAll
  NUMS,  // a number is being typed (the last press was a digit or separator)
  OPS,   // the last press was an operator or percent
  NEG,   // a "-" started a negative number; the next digit gets the sign
  CE,    // the entry was cleared with ClearEntry
};

struct CalculatorState {
  OperandValue Operand1;  // first operand, later the running result
  OperandValue Operand2;  // second operand; never a Double
  // Whether the separator button has been pressed in the number being typed:
  // -1 for true, 0 for false. PressDigit only tests it for non-zero.
  std::int16_t DecimalMode = 0;
  // Operands taken by the calculation in progress: 0, 1 or 2.
  std::int16_t OperandCount = 0;
  EntryState Entry = EntryState::NONE;
  // The operator waiting to be applied, as its button's caption ("+", "-",
  // "X", "/", "="), "%" after percent, or " " when none is pending.
  std::string PendingOperator = " ";
  OperandValue LastReadout;  // the readout as the last operator press saw it
};

}  // namespace calc
