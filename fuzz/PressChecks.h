// What every readout of the engine must look like, checked by the fuzzer
// after each press.
#pragma once

#include <string_view>

#include "engine/NumberLocale.h"

namespace calc::fuzz {

// A number being typed: an optional "-", one or more digits, the separator
// and, once the separator button was pressed, any digits after it. Before
// that press the separator is the last thing in the text.
bool IsTypedNumber(std::string_view text, std::string_view separator,
                   bool decimalMode);

// A text that ToText writes for some double: it reads back to itself.
bool IsShownResult(std::string_view text, const NumberLocale& locale);

}  // namespace calc::fuzz
