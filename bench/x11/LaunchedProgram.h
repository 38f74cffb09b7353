// LaunchedProgram: a program under measurement, started with fork and exec
// and stopped (SIGTERM, then SIGKILL) when the object goes. A ProgramEntry is
// written "label:VAR=value ... command args...": the assignments change the
// child's environment only, so a variant costs no extra exec (as env(1)
// would).
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace bench {

struct ProgramEntry {
  std::string label;
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<std::string> command;

  static ProgramEntry Parse(const std::string& text);  // throws on no command
};

class LaunchedProgram {
 public:
  explicit LaunchedProgram(
      const ProgramEntry& program);  // throws if fork fails
  ~LaunchedProgram();
  LaunchedProgram(const LaunchedProgram&) = delete;
  LaunchedProgram& operator=(const LaunchedProgram&) = delete;

  pid_t Pid() const { return pid_; }

  // VmHWM of /proc/PID/status: the peak resident set so far, in KiB; -1 if
  // the process is gone.
  long PeakResidentKiB() const;

  void Stop();

 private:
  pid_t pid_ = -1;
};

}  // namespace bench
