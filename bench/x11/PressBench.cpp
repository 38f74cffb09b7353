// Press latency of the calculator under X: from the release of an XTEST
// click on a digit button to the first repaint of the readout, first with a
// short readout (C after every ten digits) and then at each length of
// --long (digits, comma-separated, rising). The long readout is typed by
// clicks as well, sent in batches as fast as the server takes them; after
// each batch the bench waits until the program has handled them all
// (_NET_WM_PING round trips), so the batches never pile up. The timed
// clicks alternate "2" and "3": a window that shows only the end of a long
// readout would show the same text again after another "1", and rightly
// not repaint.
//
//   press_bench [--clicks N] [--long D1,D2,...] [--batch CLICKS] PROGRAM
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "bench/x11/Figures.h"
#include "bench/x11/FirstFrameWatch.h"
#include "bench/x11/ReadoutClicker.h"

namespace {

using bench::Clock;
using bench::Figure;

struct Options {
  int clicks = 30;
  std::vector<long> longDigits{1'000, 10'000, 100'000};
  long batch = 2'000;
  std::string program;
};

Options ParseOptions(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--clicks" && i + 1 < argc) {
      options.clicks = std::atoi(argv[++i]);
    } else if (arg == "--long" && i + 1 < argc) {
      options.longDigits.clear();
      std::istringstream lengths(argv[++i]);
      for (std::string length; std::getline(lengths, length, ',');) {
        options.longDigits.push_back(std::atol(length.c_str()));
      }
    } else if (arg == "--batch" && i + 1 < argc) {
      options.batch = std::atol(argv[++i]);
    } else {
      options.program = arg;
    }
  }
  return options;
}

struct Latencies {
  std::vector<double> milliseconds;
  int withoutRepaint = 0;
};

void PrintLatencies(const char* what, const Latencies& latencies) {
  const std::vector<double>& samples = latencies.milliseconds;
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  const double low = sorted.empty() ? 0 : sorted.front();
  const double high = sorted.empty() ? 0 : sorted.back();
  std::printf("%-34s %3zu clicks  median %8s ms   min %8s   max %8s\n", what,
              samples.size(), Figure(bench::Median(samples), 2).c_str(),
              Figure(low, 2).c_str(), Figure(high, 2).c_str());
  if (latencies.withoutRepaint > 0) {
    std::printf("  %d clicks brought no repaint of the readout within 5 s\n",
                latencies.withoutRepaint);
  }
}

Latencies TimeClicks(bench::ReadoutClicker& clicker, int clicks,
                     int clearEvery) {
  Latencies latencies;
  for (int i = 0; i < clicks; ++i) {
    if (clearEvery > 0 && i % clearEvery == 0) clicker.Click(bench::kCancel);
    const double ms =
        clicker.TimedClick(i % 2 == 0 ? bench::kDigitTwo : bench::kDigitThree);
    if (std::isnan(ms)) {
      ++latencies.withoutRepaint;
    } else {
      latencies.milliseconds.push_back(ms);
    }
  }
  return latencies;
}

}  // namespace

int main(int argc, char* argv[]) try {
  const Options options = ParseOptions(argc, argv);
  if (options.program.empty()) {
    std::fprintf(stderr,
                 "usage: press_bench [--clicks N] [--long D1,D2,...] "
                 "[--batch CLICKS] \"label:VAR=value command args\"\n");
    return 2;
  }
  const bench::ProgramEntry entry = bench::ProgramEntry::Parse(options.program);
  bench::XSession session;
  bench::DrainEvents(session);
  const Clock::time_point launchedAt = Clock::now();
  bench::LaunchedProgram program(entry);
  const bench::FirstFrame frame = bench::WatchFirstFrame(
      session, program, launchedAt, std::chrono::milliseconds(300),
      launchedAt + std::chrono::seconds(20));
  if (!frame.shown) throw std::runtime_error("the program showed no window");
  std::printf("%s: window %dx%d\n", entry.label.c_str(), frame.width,
              frame.height);

  bench::ReadoutClicker clicker(session, frame.window, frame.width);
  const Latencies shortReadout = TimeClicks(clicker, options.clicks, 10);

  PrintLatencies("short readout (1-10 digits)", shortReadout);
  std::fflush(stdout);

  clicker.Click(bench::kCancel);
  const Clock::time_point typingFrom = Clock::now();
  long typed = 0;
  for (const long target : options.longDigits) {
    while (typed < target) {
      const long batch = std::min(options.batch, target - typed);
      clicker.SendClicks(bench::kDigitOne, batch);
      clicker.WaitUntilIdle(std::chrono::milliseconds(0));
      typed += batch;
    }
    clicker.WaitUntilIdle(std::chrono::milliseconds(100));
    const double typingSeconds =
        bench::MillisecondsBetween(typingFrom, Clock::now()) / 1000;
    const Latencies latencies = TimeClicks(clicker, options.clicks, 0);
    typed += options.clicks;  // each timed click typed one more digit
    const std::string label =
        "readout of " + std::to_string(target) + "+ digits";
    PrintLatencies(label.c_str(), latencies);
    std::printf(
        "  %ld digits typed by batched clicks after %s s; peak RSS "
        "%s MiB\n",
        target, Figure(typingSeconds, 1).c_str(),
        Figure(program.PeakResidentKiB() / 1024.0, 1).c_str());
    std::fflush(stdout);
  }
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "press_bench: %s\n", error.what());
  return 1;
}
