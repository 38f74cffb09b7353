// Start-up time and memory of several programs under one X server, as an X
// client sees them: from just before fork to the top-level window's map, its
// first Damage and the last Damage before the drawing goes quiet; peak
// resident memory (VmHWM) at the first Damage and when settled. Programs run
// in turn, one round after another, after one warm-up round that is not
// counted, so page cache and server state treat them alike.
//
//   startup_bench [--runs N] [--quiet-ms MS] PROGRAM...
//   PROGRAM: "label:VAR=value ... command args..."
//
// The first PROGRAM is the subject: the ratios compare it with each other one.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "bench/x11/Figures.h"
#include "bench/x11/FirstFrameWatch.h"

namespace {

using bench::Clock;
using bench::Figure;
using bench::Median;

struct Samples {
  std::vector<double> mapped, firstDamage, settled, firstPeakMiB,
      settledPeakMiB;
  int failures = 0;
};

struct Options {
  int runs = 10;
  std::chrono::milliseconds quiet{300};
  std::vector<bench::ProgramEntry> programs;
};

Options ParseOptions(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      options.runs = std::atoi(argv[++i]);
    } else if (arg == "--quiet-ms" && i + 1 < argc) {
      options.quiet = std::chrono::milliseconds(std::atoi(argv[++i]));
    } else {
      options.programs.push_back(bench::ProgramEntry::Parse(arg));
    }
  }
  return options;
}

bench::FirstFrame MeasureOnce(bench::XSession& session,
                              const bench::ProgramEntry& entry,
                              std::chrono::milliseconds quiet) {
  bench::DrainEvents(session);
  const Clock::time_point launchedAt = Clock::now();
  bench::LaunchedProgram program(entry);
  bench::FirstFrame frame =
      bench::WatchFirstFrame(session, program, launchedAt, quiet,
                             launchedAt + std::chrono::seconds(20));
  program.Stop();
  return frame;
}

void Record(Samples& samples, const bench::FirstFrame& frame) {
  if (!frame.shown) {
    ++samples.failures;
    return;
  }
  samples.mapped.push_back(frame.mappedMs);
  samples.firstDamage.push_back(frame.firstDamageMs);
  samples.settled.push_back(frame.settledMs);
  samples.firstPeakMiB.push_back(frame.firstFramePeakKiB / 1024.0);
  samples.settledPeakMiB.push_back(frame.settledPeakKiB / 1024.0);
}

void PrintSummary(const Options& options,
                  const std::map<std::string, Samples>& results) {
  std::printf("\n%-26s %4s %9s %11s %10s %10s %10s\n", "program", "runs",
              "map ms", "1st dmg ms", "settle ms", "RSS@1st", "RSS@settle");
  for (const auto& program : options.programs) {
    const Samples& s = results.at(program.label);
    std::printf("%-26s %4zu %9s %11s %10s %8s Mi %8s Mi%s\n",
                program.label.c_str(), s.firstDamage.size(),
                Figure(Median(s.mapped)).c_str(),
                Figure(Median(s.firstDamage)).c_str(),
                Figure(Median(s.settled)).c_str(),
                Figure(Median(s.firstPeakMiB)).c_str(),
                Figure(Median(s.settledPeakMiB)).c_str(),
                s.failures ? "  (some runs showed no window)" : "");
  }
  const std::string& subject = options.programs.front().label;
  const Samples& a = results.at(subject);
  std::printf("\nratios of medians, %s / other:\n", subject.c_str());
  for (std::size_t i = 1; i < options.programs.size(); ++i) {
    const Samples& b = results.at(options.programs[i].label);
    std::printf(
        "  / %-24s 1st damage %5s x   settled %5s x   RSS@1st %5s x\n",
        options.programs[i].label.c_str(),
        Figure(Median(a.firstDamage) / Median(b.firstDamage), 2).c_str(),
        Figure(Median(a.settled) / Median(b.settled), 2).c_str(),
        Figure(Median(a.firstPeakMiB) / Median(b.firstPeakMiB), 2).c_str());
  }
}

}  // namespace

int main(int argc, char* argv[]) try {
  const Options options = ParseOptions(argc, argv);
  if (options.programs.empty() || options.runs < 1) {
    std::fprintf(stderr,
                 "usage: startup_bench [--runs N] [--quiet-ms MS] "
                 "\"label:VAR=value command args\"...\n");
    return 2;
  }
  bench::XSession session;
  std::map<std::string, Samples> results;
  for (int round = 0; round <= options.runs; ++round) {
    for (const auto& program : options.programs) {
      const bench::FirstFrame frame =
          MeasureOnce(session, program, options.quiet);
      if (round == 0) continue;  // warm-up: page cache, fonts, server glyphs
      Record(results[program.label], frame);
      std::fprintf(stderr,
                   "run %2d %-26s map %7.1f  1st %7.1f  settle %7.1f ms  "
                   "%6ld KiB  %d damage\n",
                   round, program.label.c_str(), frame.mappedMs,
                   frame.firstDamageMs, frame.settledMs,
                   frame.firstFramePeakKiB, frame.damageEvents);
    }
  }
  PrintSummary(options, results);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "startup_bench: %s\n", error.what());
  return 1;
}
