/*
 * Turns a key string into single presses, sends them to an engine one by one and collects the
 * readouts and notices that result. A string is parsed whole before its first key is pressed, so
 * an unknown key leaves the engine untouched. The press counter links the two records: the notice
 * hook runs inside a press and stores the counter before that press has raised it.
 */
#include "KeyPlayer.h"

#include <stdexcept>

namespace calc::test {

std::vector<Key> ParseKeys(std::string_view keys) {
  using Button = Key::Button;
  std::vector<Key> out;
  while (!keys.empty()) {
    const auto space = keys.find(' ');
    const std::string_view token = keys.substr(0, space);
    keys = space == std::string_view::npos ? std::string_view()
                                           : keys.substr(space + 1);
    // Leading or doubled spaces give empty tokens, which are no presses.
    if (token.empty()) continue;
    if (token == "C") {
      out.push_back({Button::Clear, {}});
    } else if (token == "CE") {
      out.push_back({Button::ClearEntry, {}});
    } else if (token == ".") {
      out.push_back({Button::Decimal, {}});
    } else if (token == "%") {
      out.push_back({Button::Percent, {}});
    } else if (token == "+" || token == "-" || token == "X" || token == "/" ||
               token == "=") {
      out.push_back({Button::Operator, std::string(token)});
    } else if (token.find_first_not_of("0123456789") ==
               std::string_view::npos) {
      // "200" becomes three presses, 2, 0 and 0, each with a one-character caption.
      for (char digit : token) out.push_back({Button::Digit, {digit}});
    } else {
      throw std::invalid_argument("unknown key " + std::string(token));
    }
  }
  return out;
}

std::vector<std::string> ExpectedReadouts(std::string_view readouts,
                                          std::string_view separator) {
  std::vector<std::string> out;
  std::string current;
  for (char c : readouts) {
    if (c == ' ') {
      if (!current.empty()) out.push_back(std::move(current));
      // A moved-from string has unspecified contents, so it is emptied before the next readout is
      // built.
      current.clear();
    } else if (c == '.') {
      // Appended as a string because the separator may be longer than one byte.
      current += separator;
    } else {
      current += c;
    }
  }
  // The last readout has no space after it to end it.
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

// The hook keeps this object's address, so a player must stay where it was built; a copy's engine
// would report to the original.
KeyPlayer::KeyPlayer(std::string separator)
    : engine_(
          [this](std::string_view message, std::string_view title, int style) {
            notices_.push_back({std::string(message), std::string(title), style,
                                engine_.ReadoutText(), presses_});
          },
          NumberLocale(std::move(separator))) {
  engine_.Initialize();
}

void KeyPlayer::Press(const Key& key) {
  using Button = Key::Button;
  switch (key.button) {
    case Button::Digit:
      engine_.PressDigit(key.caption);
      break;
    case Button::Decimal:
      engine_.PressDecimal();
      break;
    case Button::Operator:
      engine_.PressOperator(key.caption);
      break;
    case Button::Percent:
      engine_.PressPercent();
      break;
    case Button::Clear:
      engine_.ClearAll();
      break;
    case Button::ClearEntry:
      engine_.ClearEntry();
      break;
  }
  ++presses_;
}

// State carries over between calls, so a second string continues the calculation unless it starts
// with "C".
std::vector<std::string> KeyPlayer::Play(std::string_view keys) {
  std::vector<std::string> readouts;
  for (const Key& key : ParseKeys(keys)) {
    Press(key);
    readouts.push_back(engine_.ReadoutText());
  }
  return readouts;
}

}  // namespace calc::test
