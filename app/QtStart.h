// The one step that changes the environment: it carries out the start-up
// plan (its notices printed, its changes made) and then creates the
// QApplication, which is when Qt reads the environment and opens the
// display. What it returns is the only way to reach the running toolkit,
// and the font thread (FontConfigPreload) starts from nothing else, so
// nothing can change the environment while that thread reads it: the code
// that could runs before the value exists.
#pragma once

#include <memory>

#include "app/StartupPlan.h"

class QApplication;

namespace calc {

class StartedQt {
 public:
  StartedQt(StartedQt&&) noexcept;
  StartedQt& operator=(StartedQt&&) = delete;
  ~StartedQt();

  QApplication& Application() const;

 private:
  struct Running;
  explicit StartedQt(std::unique_ptr<Running> running);
  std::unique_ptr<Running> running_;

  friend StartedQt StartQt(const StartupPlan& plan, char* programName);
};

// Carries out the plan and starts Qt; call once, with a plan that refuses
// nothing. Should Qt find no platform that it can start, prints the plan's
// lines for that and ends the program with exit status 1. programName is
// argv[0]: the program takes no command line, see QtStart.cpp.
StartedQt StartQt(const StartupPlan& plan, char* programName);

// Prints lines on stderr, one each, and returns exit status 1.
int Refuse(const std::vector<std::string>& lines);

}  // namespace calc
