// The modal notice through which the engine refuses a division by zero.
#pragma once

#include <string_view>

class QWidget;

namespace calc {

// Shows the message modally over the parent and returns once the user has
// dismissed it. The style keeps the message-box convention the engine was
// written against: its icon group 16 is a stop sign, 32 a question mark,
// 48 an exclamation mark and 64 an information sign; its button group is
// always 0, a single OK button, the only one the engine asks for. The engine
// passes 48 alone.
void ShowNotice(QWidget* parent, std::string_view message,
                std::string_view title, int style);

}  // namespace calc
