// Reads the font configuration on a thread of its own, beside the start-up.
//
// Qt reads it (every file under /etc/fonts, then the font caches) the first
// time the window draws text, which is after the window has been built,
// shown and mapped; until it is read, nothing is drawn. Started once the
// toolkit stands, it is read on another core while the main thread builds
// the window, and the first paint finds it ready. fontconfig is
// thread-safe: should Qt ask for it before it is read, Qt reads it as well
// and one of the two readings is kept, the same either way.
//
// It also finds out whether the configuration offers any face that can
// draw the captions: without one every caption would be a hollow box.
#pragma once

#include <thread>

namespace calc {

class StartedQt;

class FontConfigPreload {
 public:
  // Starts only once the toolkit stands (StartedQt): by then start-up and
  // the toolkit have made their changes to the environment (Qt takes
  // DESKTOP_STARTUP_ID out of it when it opens the display), and
  // fontconfig reads variables while it loads: a variable taken out beside
  // a reader can hide another from it.
  explicit FontConfigPreload(const StartedQt&);
  // Waits for the reading.
  ~FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;

  // Waits until the configuration is read; whether it offers a face with
  // the digits in it.
  bool HasUsableFace();

 private:
  bool usable_ = false;
  std::thread reader_;
};

}  // namespace calc
