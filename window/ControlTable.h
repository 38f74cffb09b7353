// The window's twenty-one controls: what each one is, its caption as
// created, where it stands in twips from the client area's top-left corner
// and its place in the keyboard focus order. The window is built from this
// table in this order, so the table is the one place to change the layout.
#pragma once

#include <array>

namespace calc {

enum class ControlKind {
  Picture,   // the logo
  Number,    // a digit button; its caption is the digit it types
  Operator,  // "/", "+", "X", "-" or "="; its caption is the operator
  Decimal,   // the separator button; its caption follows the locale
  Percent,
  Cancel,       // clears everything
  CancelEntry,  // clears the number being typed
  Readout,
};

// Twips: 1/1440 inch, 15 to a pixel at 96 dots per inch.
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

struct ControlEntry {
  const char* objectName;
  ControlKind kind;
  const char* caption;
  // What a screen reader says for a button. The readout has none so that its
  // text is what is heard; the logo is described rather than named.
  const char* accessibleName;
  TwipsRect place;
  int tabPlace;
};

// The client area and where it opens on the screen.
inline constexpr TwipsRect kClientArea{2580, 1485, 6405, 2970};

// clang-format off
inline constexpr std::array<ControlEntry, 21> kControls{{
    {"Picture1",    ControlKind::Picture,     "",   nullptr,             {3480,  240, 2655, 2655}, 20},
    {"Number7",     ControlKind::Number,      "7",  "seven",             { 120,  600,  480,  480},  7},
    {"Number8",     ControlKind::Number,      "8",  "eight",             { 720,  600,  480,  480},  8},
    {"Number9",     ControlKind::Number,      "9",  "nine",              {1320,  600,  480,  480},  9},
    {"Cancel",      ControlKind::Cancel,      "C",  "clear",             {2040,  600,  480,  480}, 10},
    {"CancelEntry", ControlKind::CancelEntry, "CE", "clear entry",       {2640,  600,  480,  480}, 11},
    {"Number4",     ControlKind::Number,      "4",  "four",              { 120, 1200,  480,  480},  4},
    {"Number5",     ControlKind::Number,      "5",  "five",              { 720, 1200,  480,  480},  5},
    {"Number6",     ControlKind::Number,      "6",  "six",               {1320, 1200,  480,  480},  6},
    {"Operator1",   ControlKind::Operator,    "+",  "plus",              {2040, 1200,  480,  480}, 12},
    {"Operator3",   ControlKind::Operator,    "-",  "minus",             {2640, 1200,  480,  480}, 13},
    {"Number1",     ControlKind::Number,      "1",  "one",               { 120, 1800,  480,  480},  1},
    {"Number2",     ControlKind::Number,      "2",  "two",               { 720, 1800,  480,  480},  2},
    {"Number3",     ControlKind::Number,      "3",  "three",             {1320, 1800,  480,  480},  3},
    {"Operator2",   ControlKind::Operator,    "X",  "multiply",          {2040, 1800,  480,  480}, 14},
    {"Operator0",   ControlKind::Operator,    "/",  "divide",            {2640, 1800,  480,  480}, 15},
    {"Number0",     ControlKind::Number,      "0",  "zero",              { 120, 2400, 1080,  480},  0},
    {"Decimal",     ControlKind::Decimal,     ".",  "decimal separator", {1320, 2400,  480,  480}, 18},
    {"Operator4",   ControlKind::Operator,    "=",  "equals",            {2040, 2400,  480,  480}, 16},
    {"Percent",     ControlKind::Percent,     "%",  "percent",           {2640, 2400,  480,  480}, 17},
    {"Readout",     ControlKind::Readout,     "0.", nullptr,             { 120,  105, 3000,  375}, 19},
}};
// clang-format on

}  // namespace calc
