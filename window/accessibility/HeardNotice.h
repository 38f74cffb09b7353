// The divide-by-zero notice as a screen reader hears it. The notice shows
// its message in English, as the engine words it; a listener gets the same
// message in their own language, once.
#pragma once

#include <string_view>

class QMessageBox;

namespace calc {

// Gives the notice's message and its OK button the words a screen reader
// speaks, translated where a translation exists, and has the message
// announced once through the calculator's readout when the notice has
// become the active window; what the notice shows is left as it is.
void TellNotice(QMessageBox& notice, std::string_view message);

}  // namespace calc
