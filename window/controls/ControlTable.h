// The window's twenty-one controls: what each one is, its caption as
// created, where it stands in twips from the client area's top-left corner
// and its place in the keyboard focus order. The window is built from this
// table in this order, so the table is the one place to change the layout.
#pragma once

#include <QtGlobal>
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
  // What a screen reader says for a button, in English; the window speaks it
  // in the user's language (translation context "calc::ControlNames"). The
  // readout has none so that its text is what is heard; the logo is
  // described rather than named.
  const char* accessibleName;
  TwipsRect place;
  int tabPlace;
};

// The client area and where it opens on the screen.
inline constexpr TwipsRect kClientArea{2580, 1485, 6405, 2970};

// clang-format off
inline constexpr std::array<ControlEntry, 21> kControls{{
    {"Picture1",    ControlKind::Picture,     "",   nullptr,                                                      {3480,  240, 2655, 2655}, 20},
    {"Number7",     ControlKind::Number,      "7",  QT_TRANSLATE_NOOP("calc::ControlNames", "seven"),             { 120,  600,  480,  480},  7},
    {"Number8",     ControlKind::Number,      "8",  QT_TRANSLATE_NOOP("calc::ControlNames", "eight"),             { 720,  600,  480,  480},  8},
    {"Number9",     ControlKind::Number,      "9",  QT_TRANSLATE_NOOP("calc::ControlNames", "nine"),              {1320,  600,  480,  480},  9},
    {"Cancel",      ControlKind::Cancel,      "C",  QT_TRANSLATE_NOOP("calc::ControlNames", "clear"),             {2040,  600,  480,  480}, 10},
    {"CancelEntry", ControlKind::CancelEntry, "CE", QT_TRANSLATE_NOOP("calc::ControlNames", "clear entry"),       {2640,  600,  480,  480}, 11},
    {"Number4",     ControlKind::Number,      "4",  QT_TRANSLATE_NOOP("calc::ControlNames", "four"),              { 120, 1200,  480,  480},  4},
    {"Number5",     ControlKind::Number,      "5",  QT_TRANSLATE_NOOP("calc::ControlNames", "five"),              { 720, 1200,  480,  480},  5},
    {"Number6",     ControlKind::Number,      "6",  QT_TRANSLATE_NOOP("calc::ControlNames", "six"),               {1320, 1200,  480,  480},  6},
    {"Operator1",   ControlKind::Operator,    "+",  QT_TRANSLATE_NOOP("calc::ControlNames", "plus"),              {2040, 1200,  480,  480}, 12},
    {"Operator3",   ControlKind::Operator,    "-",  QT_TRANSLATE_NOOP("calc::ControlNames", "minus"),             {2640, 1200,  480,  480}, 13},
    {"Number1",     ControlKind::Number,      "1",  QT_TRANSLATE_NOOP("calc::ControlNames", "one"),               { 120, 1800,  480,  480},  1},
    {"Number2",     ControlKind::Number,      "2",  QT_TRANSLATE_NOOP("calc::ControlNames", "two"),               { 720, 1800,  480,  480},  2},
    {"Number3",     ControlKind::Number,      "3",  QT_TRANSLATE_NOOP("calc::ControlNames", "three"),             {1320, 1800,  480,  480},  3},
    {"Operator2",   ControlKind::Operator,    "X",  QT_TRANSLATE_NOOP("calc::ControlNames", "multiply"),          {2040, 1800,  480,  480}, 14},
    {"Operator0",   ControlKind::Operator,    "/",  QT_TRANSLATE_NOOP("calc::ControlNames", "divide"),            {2640, 1800,  480,  480}, 15},
    {"Number0",     ControlKind::Number,      "0",  QT_TRANSLATE_NOOP("calc::ControlNames", "zero"),              { 120, 2400, 1080,  480},  0},
    {"Decimal",     ControlKind::Decimal,     ".",  QT_TRANSLATE_NOOP("calc::ControlNames", "decimal separator"), {1320, 2400,  480,  480}, 18},
    {"Operator4",   ControlKind::Operator,    "=",  QT_TRANSLATE_NOOP("calc::ControlNames", "equals"),            {2040, 2400,  480,  480}, 16},
    {"Percent",     ControlKind::Percent,     "%",  QT_TRANSLATE_NOOP("calc::ControlNames", "percent"),           {2640, 2400,  480,  480}, 17},
    {"Readout",     ControlKind::Readout,     "0.", nullptr,                                                      { 120,  105, 3000,  375}, 19},
}};
// clang-format on

}  // namespace calc
