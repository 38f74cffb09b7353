// The lengths that decide how a readout is drawn and how it is heard, side
// by side, since each is chosen against the others: every computed result is
// both drawn whole and said whole, and only typing makes a number long
// enough to be cut on the screen or summed up in speech.
#pragma once

namespace calc {

// A readout of up to this many code points is drawn whole, smaller where it
// must be: every result the engine computes is shorter
// ("-1.79769313486232E+308" has 22), so only typing makes a longer one.
inline constexpr int kDrawnWholeCodePoints = 24;

// The engine lets a number grow without limit, but the label is 200 pixels
// wide, so only the sign and the end of a long readout can be seen.
// Handing the label the whole text would make every click convert and lay
// out all of it; handing it a bounded tail keeps a click as cheap with
// 100,000 digits as with one. The tail holds far more characters than the
// label can show at any font the readout uses, so what is seen is the same
// as with the whole text: the sign, the latest digits and the separator.
inline constexpr int kReadoutTailCodePoints = 256;

// A typed number with more significant digits than this is said as its
// length and its last digits: read as a number it would take dozens of words
// ("twelve sextillion three hundred ..."), and a result never has more.
inline constexpr int kSpokenWholeDigits = 15;

// How many of the last digits a long number is said with.
inline constexpr int kSpokenLastDigits = 6;

}  // namespace calc
