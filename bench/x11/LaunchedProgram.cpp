/*
 * Turns a one-line description into a label, environment changes and an argument list, then runs
 * it as a child process whose peak memory can be read while it lives. The constructor forks and
 * execs, Stop ends and reaps the child, and pid_ links them. It returns to -1 after reaping, so a
 * second Stop does not signal a reused process id.
 */
#include "bench/x11/LaunchedProgram.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace bench {

ProgramEntry ProgramEntry::Parse(const std::string& text) {
  ProgramEntry program;
  std::string rest = text;
  if (const auto colon = text.find(':'); colon != std::string::npos) {
    program.label = text.substr(0, colon);
    rest = text.substr(colon + 1);
  }
  std::istringstream words(rest);
  for (std::string word; words >> word;) {
    const auto equals = word.find('=');
    // Assignments count only before the command: "a:X=1 prog k=2" puts X in the environment and
    // leaves k=2 as an argument.
    if (program.command.empty() && equals != std::string::npos && equals > 0) {
      program.environment.emplace_back(word.substr(0, equals),
                                       word.substr(equals + 1));
    } else {
      program.command.push_back(word);
    }
  }
  if (program.command.empty()) {
    throw std::runtime_error("no command in \"" + text + "\"");
  }
  if (program.label.empty()) program.label = program.command.front();
  return program;
}

LaunchedProgram::LaunchedProgram(const ProgramEntry& program) {
  // Everything the child needs is prepared before fork: after it, only
  // async-signal-safe calls until exec.
  std::vector<char*> argv;
  for (const auto& word : program.command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    for (const auto& [name, value] : program.environment) {
      setenv(name.c_str(), value.c_str(), 1);
    }
    execvp(argv[0], argv.data());
    // Reached only if exec failed; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
}

LaunchedProgram::~LaunchedProgram() { Stop(); }

long LaunchedProgram::PeakResidentKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  // A zombie still has a status file but no VmHWM line, so it ends here too.
  return -1;
}

void LaunchedProgram::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // 200 tries 10 ms apart give the program about two seconds to leave by itself.
  for (int tries = 0; tries < 200; ++tries) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace bench
