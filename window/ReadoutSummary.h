// What a screen reader hears for a readout too long to be read out whole.
#pragma once

#include <QString>
#include <string_view>

namespace calc {

// A readout of up to this many code points is heard whole, and drawn whole
// too, smaller where it must be (ReadoutFit.h): every result the engine
// computes is shorter ("-1.79769313486232E+308" has 22), so only typing
// makes a longer one.
inline constexpr int kHeardWholeCodePoints = 24;

// How many of the last digits the summary reads out.
inline constexpr int kSpokenLastDigits = 6;

// A short text for a long readout: its sign, its last kSpokenLastDigits
// digits with any separator among them as the readout writes it, and how
// many digits it has, e.g. "…456789, 300 digits" or "minus …3456,78, 300
// digits". Reading hundreds of digits aloud tells a listener nothing; the
// end is where typed digits appear, and the count says how long it is.
QString LongReadoutSummary(std::string_view utf8);

}  // namespace calc
