// The window's controls as they are laid out, written out here rather
// than taken from the window's own table, so that a slip in either shows.
#pragma once

#include <array>

namespace calc::test {

// A compile-time table with one row per control, from which the monkey test picks the "push
// button" rows, finds each widget by objectName and turns its caption into a key for the mirror
// engine. Rows are filled by position, so swapping two of the number fields would still compile.
// The array's size is written out: dropping a row without lowering it leaves a last row of null
// pointers.
struct ControlRow {
  const char* objectName;
  // Matched as a whole string; another spelling drops the row from the monkey test's buttons and
  // fails its count check.
  const char* kind;  // "picture box", "push button" or "label"
  // Stays "." for Decimal even in the comma run, since the key is looked up by it.
  const char* caption;
  const char* accessibleName;
  // At 15 twips to a pixel (96 DPI), the readout's width of 3000 is 200 pixels.
  int left;  // twips
  int top;
  int width;
  int height;
  // Runs from 0 to 20 without gaps or repeats; each digit button has its own digit.
  int tab;
};

// clang-format off
inline constexpr std::array<ControlRow, 21> kControlRows{{
    {"Picture1",    "picture box", "",   "",                  3480,  240, 2655, 2655, 20},
    {"Number7",     "push button", "7",  "seven",              120,  600,  480,  480,  7},
    {"Number8",     "push button", "8",  "eight",              720,  600,  480,  480,  8},
    {"Number9",     "push button", "9",  "nine",              1320,  600,  480,  480,  9},
    {"Cancel",      "push button", "C",  "clear",             2040,  600,  480,  480, 10},
    {"CancelEntry", "push button", "CE", "clear entry",       2640,  600,  480,  480, 11},
    {"Number4",     "push button", "4",  "four",               120, 1200,  480,  480,  4},
    {"Number5",     "push button", "5",  "five",               720, 1200,  480,  480,  5},
    {"Number6",     "push button", "6",  "six",               1320, 1200,  480,  480,  6},
    {"Operator1",   "push button", "+",  "plus",              2040, 1200,  480,  480, 12},
    {"Operator3",   "push button", "-",  "minus",             2640, 1200,  480,  480, 13},
    {"Number1",     "push button", "1",  "one",                120, 1800,  480,  480,  1},
    {"Number2",     "push button", "2",  "two",                720, 1800,  480,  480,  2},
    {"Number3",     "push button", "3",  "three",             1320, 1800,  480,  480,  3},
    {"Operator2",   "push button", "X",  "multiply",          2040, 1800,  480,  480, 14},
    {"Operator0",   "push button", "/",  "divide",            2640, 1800,  480,  480, 15},
    {"Number0",     "push button", "0",  "zero",               120, 2400, 1080,  480,  0},
    {"Decimal",     "push button", ".",  "decimal separator", 1320, 2400,  480,  480, 18},
    {"Operator4",   "push button", "=",  "equals",            2040, 2400,  480,  480, 16},
    {"Percent",     "push button", "%",  "percent",           2640, 2400,  480,  480, 17},
    {"Readout",     "label",       "0.", "",                   120,  105, 3000,  375, 19},
}};
// clang-format on

}  // namespace calc::test
