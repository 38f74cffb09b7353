// The modal notice through which the engine refuses a division by zero.
#pragma once

#include <string_view>

class QWidget;

namespace calc {

// Shows the message modally over the parent and returns once the user has
// dismissed it. The style is a sum of an icon group and a button group; the
// engine asks for 48 alone, an exclamation mark with a single OK button,
// and that is the one icon shown.
void ShowNotice(QWidget* parent, std::string_view message,
                std::string_view title, int style);

}  // namespace calc
