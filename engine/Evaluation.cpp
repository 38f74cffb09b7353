// Operators and percent: strict left-to-right evaluation with one running
// result. "=" is an operator like the others: it applies the pending one and
// then becomes pending itself.
#include <algorithm>
#include <cstdint>

#include "engine/CalculatorEngine.h"

namespace calc {
namespace {

constexpr std::string_view kDivideByZeroMessage = "Can't divide by zero";
constexpr std::string_view kNoticeTitle = "Calculator";
constexpr int kExclamationWithOk = 48;

// The count never rests above 2: an operator press then always evaluates.
// Letting it climb (as "5 + 3 % 2 =" would) leaves every later operator
// press without effect until C.
std::int16_t CountOneMore(std::int16_t count) {
  return static_cast<std::int16_t>(std::min<int>(count + 1, 2));
}

}  // namespace

void CalculatorEngine::PressOperator(std::string_view operatorText) {
  state_.LastReadout = OperandValue::OfText(readout_);
  if (state_.Entry == EntryState::NUMS) {
    state_.OperandCount = CountOneMore(state_.OperandCount);
  }

  switch (state_.OperandCount) {
    case 0:
      // Before any number, "-" signs the readout: "- 5" shows "-0." "-5.".
      if (operatorText == "-" && state_.Entry != EntryState::NEG) {
        readout_.insert(0, "-");
        state_.Entry = EntryState::NEG;
      }
      break;
    case 1:
      state_.Operand1 = OperandValue::OfText(readout_);
      // "-" right after another operator starts a negative number ("5 X -
      // 3"), but after "=" it subtracts from the result.
      if (operatorText == "-" && state_.Entry != EntryState::NUMS &&
          state_.PendingOperator != "=") {
        readout_ = "-";
        state_.Entry = EntryState::NEG;
      }
      break;
    case 2:
      state_.Operand2 = state_.LastReadout;
      Evaluate();
      readout_ = locale_.ToText(state_.Operand1);
      state_.OperandCount = 1;
      break;
    default:
      break;
  }

  // The "-" that started a negative number is no operator: what was pending
  // before it stays pending.
  if (state_.Entry != EntryState::NEG) {
    state_.Entry = EntryState::OPS;
    state_.PendingOperator = operatorText;
  }
}

void CalculatorEngine::Evaluate() {
  const std::string& op = state_.PendingOperator;
  if (op == "/" && locale_.IsZero(state_.Operand2)) {
    // Refused: the running result stays, and the readout still shows the
    // divisor while the notice is up.
    if (showNotice_) {
      showNotice_(kDivideByZeroMessage, kNoticeTitle, kExclamationWithOk);
    }
    return;
  }
  const bool known = op == "+" || op == "-" || op == "X" || op == "/" ||
                     op == "=" || op == "%";
  if (!known) return;  // any other pending text leaves the result unchanged

  const double left = locale_.ToNumber(state_.Operand1);
  const double right = locale_.ToNumber(state_.Operand2);
  double result = right;  // "=" drops the left operand
  if (op == "+") {
    result = left + right;
  } else if (op == "-") {
    result = left - right;
  } else if (op == "X" || op == "%") {
    // "200 + 5 % =": percent replaced the "+", so this is 200 X 0.05.
    result = left * right;
  } else if (op == "/") {
    result = left / right;
  }
  state_.Operand1 = OperandValue::OfDouble(result);
}

void CalculatorEngine::PressPercent() {
  // No evaluation: the share stands on the readout as the next operand and
  // the next operator multiplies the running result by it.
  readout_ = locale_.ToText(locale_.ToNumber(readout_) / 100.0);
  state_.Entry = EntryState::OPS;
  state_.PendingOperator = "%";
  state_.OperandCount = CountOneMore(state_.OperandCount);
}

}  // namespace calc
