// The calculator's button presses. Digits and the separator build the number
// on the readout as text; operators and percent evaluate strictly from left
// to right with one running result. "=" is an operator like the others: it
// applies the pending one and then becomes pending itself.
#include "engine/CalculatorEngine.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

namespace calc {
namespace {

constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

constexpr std::string_view kDivideByZeroMessage = "Can't divide by zero";
constexpr std::string_view kNoticeTitle = "Calculator";
constexpr int kExclamationWithOk = 48;

[[maybe_unused]] bool IsOperatorCaption(std::string_view text) {
  return text == "+" || text == "-" || text == "X" || text == "/" ||
         text == "=";
}

// The count never rests above 2: an operator press then always evaluates.
// Letting it climb (as "5 + 3 % 2 =" would) leaves every later operator
// press without effect until C.
std::int16_t CountOneMore(std::int16_t count) {
  return static_cast<std::int16_t>(std::min<int>(count + 1, 2));
}

}  // namespace

CalculatorEngine::CalculatorEngine(NoticeHook showNotice, NumberLocale locale)
    : showNotice_(std::move(showNotice)), locale_(std::move(locale)) {}

void CalculatorEngine::Initialize() {
  state_.DecimalMode = kFalse;
  state_.OperandCount = 0;
  state_.Entry = EntryState::NONE;
  state_.PendingOperator = " ";
  readout_ = locale_.FormatZero("0.");
}

void CalculatorEngine::ClearAll() {
  state_.Operand1 = OperandValue::OfZero();
  state_.Operand2 = OperandValue::OfZero();
  Initialize();  // LastReadout keeps what it held
}

void CalculatorEngine::ClearEntry() {
  // The calculation in progress goes on: "5 + 3 CE 4 =" gives 9.
  readout_ = locale_.FormatZero("0.");
  state_.DecimalMode = kFalse;
  state_.Entry = EntryState::CE;
}

void CalculatorEngine::PressDecimal() {
  if (state_.Entry == EntryState::NEG) {
    readout_ = locale_.FormatZero("-0.");
  } else if (state_.Entry != EntryState::NUMS) {
    readout_ = locale_.FormatZero("0.");
  }  // else: a second separator press changes nothing
  state_.DecimalMode = kTrue;
  state_.Entry = EntryState::NUMS;
}

void CalculatorEngine::PressDigit(std::string_view digitText) {
  const std::string& separator = locale_.DecimalSeparator();
  if (state_.Entry != EntryState::NUMS) {
    readout_ = separator;
    state_.DecimalMode = kFalse;
  }
  if (state_.DecimalMode != 0) {
    readout_ += digitText;
  } else {
    // Whole-number digits go in just before the separator: "7." then "72.".
    // While a whole number is typed the readout is "-", digits and the
    // separator last, and a separator holds no digit and no "-", so its
    // first occurrence is the one at the end. Inserting there keeps every
    // press constant-time however long the number grows.
    assert(readout_.ends_with(separator));
    readout_.insert(readout_.size() - separator.size(), digitText);
  }
  if (state_.Entry == EntryState::NEG) {
    readout_.insert(0, "-");  // "5 X - 3": the new number is "-3."
  }
  state_.Entry = EntryState::NUMS;
}

void CalculatorEngine::PressOperator(std::string_view operatorText) {
  assert(IsOperatorCaption(operatorText));
  state_.LastReadout = OperandValue::OfText(readout_);
  if (state_.Entry == EntryState::NUMS) {
    state_.OperandCount = CountOneMore(state_.OperandCount);
  }

  // Only Initialize, this press and percent set the count, none above 2.
  assert(state_.OperandCount >= 0 && state_.OperandCount <= 2);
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

  const double left = locale_.ToNumber(state_.Operand1);
  const double right = locale_.ToNumber(state_.Operand2);
  double result = right;
  if (op == "+") {
    result = left + right;
  } else if (op == "-") {
    result = left - right;
  } else if (op == "X" || op == "%") {
    // "200 + 5 % =": percent replaced the "+", so this is 200 X 0.05.
    result = left * right;
  } else if (op == "/") {
    result = left / right;
  } else {
    // Every press that raises the count also sets the pending operator, so
    // an evaluation never finds the blank of Initialize: this is "=", which
    // drops the left operand.
    assert(op == "=");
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
