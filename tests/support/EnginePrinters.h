// How a failing test shows the engine's values: an OperandValue as its kind
// and what it holds (Text "12.", Double 8, Zero, Empty) and an EntryState as
// its name, rather than as bytes and numbers. GoogleTest finds PrintTo
// beside the type; the engine itself writes no streams.
#pragma once

#include <charconv>
#include <ostream>
#include <string>

#include "engine/CalculatorState.h"
#include "engine/OperandValue.h"

namespace calc {

inline void PrintTo(const OperandValue& value, std::ostream* out) {
  // A double as the shortest text that reads back as it, so that two that
  // differ are never printed alike.
  const auto shortest = [](double number) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return std::string(digits, end);
  };
  switch (value.kind) {
    case OperandKind::Empty:
      *out << "Empty";
      break;
    case OperandKind::Zero:
      *out << "Zero";
      break;
    case OperandKind::Text:
      *out << "Text \"" << value.text << '"';
      break;
    case OperandKind::Double:
      *out << "Double " << shortest(value.number);
      break;
  }
  // The field that its kind does not use, where it holds something: two
  // values that differ only there still print apart.
  if (value.kind != OperandKind::Text && !value.text.empty()) {
    *out << " (and the text \"" << value.text << "\")";
  }
  if (value.kind != OperandKind::Double && value.number != 0) {
    *out << " (and the number " << shortest(value.number) << ')';
  }
}

inline void PrintTo(EntryState entry, std::ostream* out) {
  switch (entry) {
    case EntryState::NONE:
      *out << "NONE";
      break;
    case EntryState::NUMS:
      *out << "NUMS";
      break;
    case EntryState::OPS:
      *out << "OPS";
      break;
    case EntryState::NEG:
      *out << "NEG";
      break;
    case EntryState::CE:
      *out << "CE";
      break;
  }
}

}  // namespace calc
