// Start-up, clearing and number entry: how digits and the separator build
// the number on the readout. Nothing here converts the typed number to a
// double; the readout stays text until an operator computes with it.
#include <utility>

#include "engine/CalculatorEngine.h"

namespace calc {
namespace {
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;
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
    // Whole-number digits go in just before the first separator: "7." then
    // "72.". While a whole number is typed the readout is "-", digits and
    // the separator, and a separator never starts with a digit or "-", so
    // its first occurrence is the one at the end. Finding it there keeps
    // every press constant-time however long the number grows.
    std::size_t at = readout_.size() - separator.size();
    if (!readout_.ends_with(separator)) {
      // Not reachable while the separator stays the same for the whole
      // run; search from the start as the readout then asks.
      at = readout_.find(separator);
      if (at == std::string::npos) at = readout_.size();
      readout_.erase(at);
      readout_ += separator;
    }
    readout_.insert(at, digitText);
  }
  if (state_.Entry == EntryState::NEG) {
    readout_.insert(0, "-");  // "5 X - 3": the new number is "-3."
  }
  state_.Entry = EntryState::NUMS;
}

}  // namespace calc
