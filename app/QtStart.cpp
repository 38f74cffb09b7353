#include "app/QtStart.h"

#include <QApplication>
#include <cstdlib>
#include <utility>

#include "app/QtStartGuard.h"

namespace calc {

// The program takes no command line. Qt would act on options such as
// -stylesheet, -reverse, -qwindowgeometry or -platformpluginpath, so it is
// given the program's name alone; every other argument is ignored. Qt's
// environment variables belong to the desktop session and still apply.
// Qt keeps the count and the list for as long as the application lives,
// hence they live beside it.
struct StartedQt::Running {
  explicit Running(char* programName)
      : argc(programName ? 1 : 0), argv{programName, nullptr} {}
  int argc;
  char* argv[2];
  std::optional<QApplication> application;
};

StartedQt::StartedQt(std::unique_ptr<Running> running)
    : running_(std::move(running)) {}
StartedQt::StartedQt(StartedQt&&) noexcept = default;
StartedQt::~StartedQt() = default;

QApplication& StartedQt::Application() const { return *running_->application; }

StartedQt StartQt(const StartupPlan& plan, char* programName) {
  // A second start would change the environment beside the font thread of
  // the first.
  static bool started = false;
  if (std::exchange(started, true)) std::abort();
  PrintLines(plan.notices);
  for (const auto& [name, value] : plan.changes) {
    value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  auto running = std::make_unique<StartedQt::Running>(programName);
  {
    QtStartGuard guard(plan.ifQtFindsNone);
    running->application.emplace(running->argc, running->argv);
  }
  return StartedQt(std::move(running));
}

int Refuse(const std::vector<std::string>& lines) {
  PrintLines(lines);
  return 1;
}

}  // namespace calc
