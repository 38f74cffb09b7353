// What a readout may look like: the shapes that the tests, the property test
// and the fuzzer hold every readout against. Header-only, so the fuzzer can
// build it with its own instrumentation.
#pragma once

#include <string_view>

#include "engine/NumberLocale.h"

namespace calc::test {

inline bool IsDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number being typed: "-"?, digits, the separator, and after the separator
// button any digits; before that button the separator comes last.
inline bool IsTypedNumber(std::string_view text, std::string_view separator,
                          bool decimalMode) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const auto at = text.find(separator);
  if (at == std::string_view::npos || at == 0) return false;
  const auto whole = text.substr(0, at);
  const auto fraction = text.substr(at + separator.size());
  if (!IsDigits(whole) || !IsDigits(fraction)) return false;
  return decimalMode || fraction.empty();
}

// A result as the engine writes one: it reads back to the same text.
inline bool IsShownResult(std::string_view text, const NumberLocale& locale) {
  return locale.ToText(locale.ToNumber(text)) == text;
}

}  // namespace calc::test
