// Stands guard while the QApplication is created, which is when Qt opens
// the display. Should Qt find no platform that it can start, it would print
// its plugin diagnostics and abort (a core dump, exit status 134); instead
// the program prints the given lines and ends with exit status 1.
//
// Qt's messages meanwhile are held, and so is what the libraries below it
// write straight to stderr (Xlib's word on a refused connection, say), so
// that a platform which Qt tried and left leaves no noise behind. Once the
// QApplication stands, all of it is passed on; when Qt gives up, only the
// libraries' first line is shown, between the given ones.
#pragma once

#include <string>
#include <vector>

#include <QtGlobal>

namespace calc {

class QtStartGuard {
 public:
  // linesIfNoPlatform: what is missing, then what to do.
  explicit QtStartGuard(std::vector<std::string> linesIfNoPlatform);
  // Passes the held output on, in its order, and puts the previous message
  // handler and stderr back.
  ~QtStartGuard();
  QtStartGuard(const QtStartGuard&) = delete;
  QtStartGuard& operator=(const QtStartGuard&) = delete;

 private:
  QtMessageHandler previous_;
};

// Prints lines on stderr, one each.
void PrintLines(const std::vector<std::string>& lines);

}  // namespace calc
