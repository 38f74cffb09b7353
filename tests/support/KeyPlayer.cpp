/*
 * Plays written key sequences on a calculator engine and records each notice with the readout and
 * press count of that moment. Text is parsed in ForEachKey, which feeds both ParseKeys, where the
 * keys are collected, and Play, where each goes straight to the engine through Press. PlaySteps
 * adds a readout after each "|" part. The remaining functions prepare expected texts in the same
 * notation, with "." standing for the separator under test.
 */
#include "KeyPlayer.h"

#include "ReadoutShape.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace calc::test {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// How often a token is pressed: "%*158" is "%" 158 times.
long long TakeRepeat(std::string_view& token) {
  // On success the star and count are cut from the caller's token, leaving the bare key. On a bad
  // count the token is still whole, so the message can quote it.
  const auto star = token.find('*');
  if (star == std::string_view::npos) return 1;
  const std::string_view count = token.substr(star + 1);
  long long times = 0;
  const auto [end, error] =
      std::from_chars(count.data(), count.data() + count.size(), times);
  if (error != std::errc() || end != count.data() + count.size()) {
    throw std::invalid_argument("bad repeat in " + std::string(token));
  }
  token = token.substr(0, star);
  return times;
}

// Calls press for every key of the string in order, without holding them
// all, so that a million presses cost no more than the engine's work.
template <typename Press>
void ForEachKey(std::string_view keys, const Press& press) {
  while (!keys.empty()) {
    const auto space = keys.find(' ');
    std::string_view token = keys.substr(0, space);
    // The npos case needs its own branch: npos + 1 wraps to 0, so substr would return the same
    // text again and the loop would not end.
    keys = space == std::string_view::npos ? std::string_view()
                                           : keys.substr(space + 1);
    if (token.empty()) continue;
    const long long times = TakeRepeat(token);
    // Keys are looked up once per token, before the repeats, so "0*999999" costs one lookup. A run
    // repeats as a whole: "12*3" presses 1 2 1 2 1 2.
    std::vector<const Key*> pressed;
    if (const Key* key = FindKey(token)) {
      pressed.push_back(key);
    } else if (!token.empty() && IsDigits(token)) {
      // "200" is three presses.
      for (std::size_t i = 0; i < token.size(); ++i) {
        pressed.push_back(FindKey(token.substr(i, 1)));
      }
    } else {
      throw std::invalid_argument("unknown key " + std::string(token));
    }
    for (long long i = 0; i < times; ++i) {
      for (const Key* key : pressed) press(*key);
    }
  }
}

}  // namespace

// Unlike Play, this stores a copy of each press, so a large repeat count makes an equally large
// list.
std::vector<Key> ParseKeys(std::string_view keys) {
  std::vector<Key> out;
  ForEachKey(keys, [&](const Key& key) { out.push_back(key); });
  return out;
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

// Blanks separate the readouts here, so "Not a number" would come out as three. Such texts need
// SplitSteps, which keeps inner blanks.
std::vector<std::string> ExpectedReadouts(std::string_view readouts,
                                          std::string_view separator) {
  std::vector<std::string> out;
  while (!readouts.empty()) {
    const auto space = readouts.find(' ');
    const std::string_view one = readouts.substr(0, space);
    readouts = space == std::string_view::npos ? std::string_view()
                                               : readouts.substr(space + 1);
    if (!one.empty()) out.push_back(WithSeparator(one, separator));
  }
  return out;
}

std::vector<std::string> SplitSteps(std::string_view steps) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= steps.size()) {
    auto end = steps.find('|', at);
    // Without this, end + 1 would wrap to 0 and the split would start over.
    if (end == std::string_view::npos) end = steps.size();
    parts.emplace_back(Trim(steps.substr(at, end - at)));
    at = end + 1;
  }
  return parts;
}

// Names within one test suite must differ, so at most one of its separators may fall through to
// the last line.
std::string SeparatorName(std::string_view separator) {
  if (separator == ".") return "point";
  if (separator == ",") return "comma";
  if (separator == "٫") return "arabic";
  return "threeByte";
}

KeyPlayer::KeyPlayer(std::string separator)
    : engine_(
          [this](std::string_view message, std::string_view title, int style) {
            // presses_ has not yet counted the press that raised the notice: one raised by the
            // fifth press records 4.
            notices_.push_back({std::string(message), std::string(title), style,
                                engine_.ReadoutText(), presses_});
          },
          NumberLocale(std::move(separator))) {
  engine_.Initialize();
}

void KeyPlayer::Press(const Key& key) {
  PressKey(engine_, key);
  ++presses_;
}

// An unknown key throws only when it is reached, with the earlier keys already pressed.
void KeyPlayer::Play(std::string_view keys) {
  ForEachKey(keys, [this](const Key& key) { Press(key); });
}

std::vector<std::string> KeyPlayer::PlaySteps(std::string_view steps) {
  std::vector<std::string> readouts;
  // An empty step presses nothing and repeats the readout before it.
  for (const std::string& step : SplitSteps(steps)) {
    Play(step);
    readouts.push_back(engine_.ReadoutText());
  }
  return readouts;
}

}  // namespace calc::test
