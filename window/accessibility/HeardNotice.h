// The divide-by-zero notice as a screen reader hears it. The notice shows
// its message in English, as the engine words it; a listener gets the same
// message in their own language, once.
#pragma once

#include <string_view>

class QMessageBox;

namespace calc {

// Gives the notice's message and its OK button the words a screen reader
// speaks, translated where a translation exists; what the notice shows is
// left as it is. The message is heard where a screen reader reads an
// alert's text, and nowhere else, so that it is said once.
void TellNotice(QMessageBox& notice, std::string_view message);

}  // namespace calc
