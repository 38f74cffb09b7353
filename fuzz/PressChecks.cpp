/*
 * Tests a readout's text either for the shape of a number still being typed or for surviving a
 * round trip through NumberLocale unchanged.
 */
#include "PressChecks.h"

#include <string>

namespace calc::fuzz {
namespace {

bool AllDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool IsTypedNumber(std::string_view text, std::string_view separator,
                   bool decimalMode) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const auto at = text.find(separator);
  // AllDigits accepts an empty part, so a missing whole part such as "-," must be refused here.
  if (at == std::string_view::npos || at == 0) return false;
  const auto whole = text.substr(0, at);
  const auto fraction = text.substr(at + separator.size());
  if (!AllDigits(whole) || !AllDigits(fraction)) return false;
  return decimalMode || fraction.empty();
}

bool IsShownResult(std::string_view text, const NumberLocale& locale) {
  return locale.ToText(locale.ToNumber(text)) == text;
}

}  // namespace calc::fuzz
