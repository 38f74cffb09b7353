// Prints what the Wayland probe learns at a socket, for
// wayland_probe_test.py: the outcome on the first line, then the globals,
// one a line.
//   probe-wayland PATH TIMEOUT_MS
#include <cstdio>
#include <cstdlib>

#include "app/WaylandGlobals.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: probe-wayland PATH TIMEOUT_MS\n");
    return 2;
  }
  using Outcome = calc::WaylandProbeResult::Outcome;
  const auto result = calc::ProbeWayland(
      argv[1], std::chrono::milliseconds(std::atoi(argv[2])));
  const char* outcome = "answered";
  if (result.outcome == Outcome::kNothingListens) outcome = "nothing-listens";
  if (result.outcome == Outcome::kBroken) outcome = "broken";
  if (result.outcome == Outcome::kNoAnswer) outcome = "no-answer";
  std::printf("%s\n", outcome);
  for (const auto& name : result.globals) std::printf("%s\n", name.c_str());
  return 0;
}
