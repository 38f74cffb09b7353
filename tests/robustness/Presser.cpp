/*
 * Turns a text of key names into presses on one calculator engine and keeps the readout seen at
 * each notice. PlaySteps cuts its text at "|" and hands each part to Play, which splits it at
 * blanks, takes off a repeat count and passes the bare key to PressKey. Tokens are pressed as they
 * are read, so a malformed one throws after the keys before it have already changed the engine.
 */
#include "Presser.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace calc::robust {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

// The hook reads engine_ through this object and copies the text, because the readout can change
// after the notice. notices_ is declared before engine_, so it exists before the engine and
// outlives it.
Presser::Presser(std::string separator)
    : engine_([this](std::string_view, std::string_view,
                     int) { notices_.push_back(engine_.ReadoutText()); },
              NumberLocale(std::move(separator))) {
  engine_.Initialize();
}

void Presser::Play(std::string_view keys) {
  std::size_t at = 0;
  while (at < keys.size()) {
    const auto end = std::min(keys.find(' ', at), keys.size());
    std::string_view token = keys.substr(at, end - at);
    at = end + 1;
    if (token.empty()) continue;
    long long times = 1;
    if (const auto star = token.find('*'); star != std::string_view::npos) {
      const auto count = token.substr(star + 1);
      const auto [ptr, error] =
          std::from_chars(count.data(), count.data() + count.size(), times);
      // The count must be a number to its last character: "0*" and "0*4x" both throw. A count of
      // zero or less presses nothing.
      if (error != std::errc() || ptr != count.data() + count.size()) {
        throw std::invalid_argument("bad repeat: " + std::string(token));
      }
      token = token.substr(0, star);
    }
    for (long long i = 0; i < times; ++i) PressKey(token);
  }
}

// A run of digits is pressed one by one, so "200*2" enters 200200. An empty key also takes this
// branch and presses nothing.
void Presser::PressKey(std::string_view key) {
  if (key.find_first_not_of("0123456789") == std::string_view::npos) {
    for (char digit : key) engine_.PressDigit(std::string_view(&digit, 1));
  } else if (key == ".") {
    engine_.PressDecimal();
  } else if (key == "%") {
    engine_.PressPercent();
  } else if (key == "C") {
    engine_.ClearAll();
  } else if (key == "CE") {
    engine_.ClearEntry();
  } else if (key == "+" || key == "-" || key == "X" || key == "/" ||
             key == "=") {
    engine_.PressOperator(key);
  } else {
    throw std::invalid_argument("unknown key: " + std::string(key));
  }
}

std::vector<std::string> Presser::PlaySteps(std::string_view steps) {
  std::vector<std::string> readouts;
  for (const auto& step : SplitSteps(steps)) {
    Play(step);
    readouts.push_back(Readout());
  }
  return readouts;
}

std::vector<std::string> SplitSteps(std::string_view steps) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  // The "<=" lets a text ending in "|" yield a last empty part, and an empty text one empty part.
  while (at <= steps.size()) {
    const auto end = std::min(steps.find('|', at), steps.size());
    parts.emplace_back(Trim(steps.substr(at, end - at)));
    at = end + 1;
  }
  return parts;
}

std::string WithSeparator(std::string_view readout,
                          std::string_view separator) {
  std::string out;
  for (char c : readout) {
    if (c == '.') {
      out += separator;
    } else {
      out += c;
    }
  }
  return out;
}

// GoogleTest allows no punctuation in parameter names, hence words for the separators.
std::string SeparatorName(std::string_view separator) {
  if (separator == ".") return "point";
  if (separator == ",") return "comma";
  return "threeByte";
}

}  // namespace calc::robust
