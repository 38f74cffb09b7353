// OperandValue: what an operand or the captured readout holds. A number the
// user typed stays the text they saw until the moment it is computed with; a
// computed result stays a double so that a chain of operators keeps full
// precision. This type only carries values; NumberLocale converts them.
#pragma once

#include <string>
#include <utility>

namespace calc {

enum class OperandKind {
  Empty,   // nothing assigned yet
  Zero,    // the whole number 0
  Text,    // a readout text exactly as shown ("5.", "005.", "-0.", "8")
  Double,  // the result of a computation
};

struct OperandValue {
  OperandKind kind = OperandKind::Empty;
  std::string text;   // meaningful for OperandKind::Text only
  double number = 0;  // meaningful for OperandKind::Double only

  static OperandValue OfZero() { return {OperandKind::Zero, {}, 0}; }
  static OperandValue OfText(std::string readout) {
    return {OperandKind::Text, std::move(readout), 0};
  }
  static OperandValue OfDouble(double value) {
    return {OperandKind::Double, {}, value};
  }

  bool operator==(const OperandValue&) const = default;
};

}  // namespace calc
