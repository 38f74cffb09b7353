// The modal notice through which the engine refuses a division by zero.
#pragma once

#include <string_view>

class QWidget;

namespace calc {

// Shows the message modally over the parent and returns once the user has
// dismissed it. The style is a sum of an icon group and a button group:
// icon 16 is a stop sign, 32 a question mark, 48 an exclamation mark and 64
// an information sign; the button group is always 0, a single OK button.
// The engine asks for 48 alone, an exclamation mark with OK.
void ShowNotice(QWidget* parent, std::string_view message,
                std::string_view title, int style);

}  // namespace calc
