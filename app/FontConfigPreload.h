// Reads the font configuration on a thread of its own, beside the start-up.
//
// Qt reads it (every file under /etc/fonts, then the font caches) the first
// time the window draws text, which is after the window has been built,
// shown and mapped; until it is read, nothing is drawn. Started once the
// toolkit stands, it is read on another core while the main thread builds
// and shows the window, and the first paint finds it ready. fontconfig is
// thread-safe: should Qt ask for it before it is read, Qt reads it as well
// and one of the two readings is kept, the same either way.
#pragma once

#include <thread>

namespace calc {

class FontConfigPreload {
 public:
  // Start only once the toolkit has made its own changes to the
  // environment (it takes DESKTOP_STARTUP_ID out of it when it opens the
  // display): fontconfig reads variables while it loads, and a variable
  // taken out beside a reader can hide another from it.
  FontConfigPreload();
  // Waits for the reading.
  ~FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;

  // Returns once the configuration is read.
  void Wait();

 private:
  std::thread reader_;
};

}  // namespace calc
