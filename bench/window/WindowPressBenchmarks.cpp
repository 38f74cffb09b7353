// What one typed digit costs on the real window, from the click to the
// readout's new text, accessible name and announcement, for readouts of
// 1,000 to 1,000,000 digits: all of them longer than the label shows, so
// the figures say whether a press costs more the longer the number grows.
// Once without a screen reader and once with one listening, which reads
// the name of whatever an event is about, as a screen reader does.
//   window_benchmarks --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QPushButton>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "window/Calculator.h"

#ifdef MORAVINT_SWITCH_ACCESSIBILITY_ON
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#endif

namespace {

// What a screen reader does with each event: asks for the name of the
// object it is about, and takes an announcement's message.
void ListenLikeAScreenReader(QAccessibleEvent* event) {
  QString heard;
  if (QAccessibleInterface* object = event->accessibleInterface()) {
    heard = object->text(QAccessible::Name);
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  if (event->type() == QAccessible::Announcement) {
    heard += static_cast<QAccessibleAnnouncementEvent*>(event)->message();
  }
#endif
  benchmark::DoNotOptimize(heard);
}

bool SwitchAccessibility(bool on) {
#ifdef MORAVINT_SWITCH_ACCESSIBILITY_ON
  QPlatformAccessibility* platform =
      QGuiApplicationPrivate::platformIntegration()->accessibility();
  if (platform == nullptr) return !on;
  platform->setActive(on);
  return QAccessible::isActive() == on;
#else
  return !on;
#endif
}

// One window for each way of listening: its interfaces are made for the
// first listener and kept.
struct Window {
  std::unique_ptr<calc::Calculator> calculator;
  QPushButton* clear = nullptr;
  QPushButton* digit = nullptr;
};

// Made on first use and ended before the application.
Window windows[2];

Window& WindowFor(bool listening) {
  Window& window = windows[listening ? 1 : 0];
  if (!window.calculator) {
    window.calculator =
        std::make_unique<calc::Calculator>(calc::NumberLocale("."));
    window.calculator->show();
    window.clear = window.calculator->findChild<QPushButton*>("Cancel");
    window.digit = window.calculator->findChild<QPushButton*>("Number7");
  }
  return window;
}

// 1,000 typed digits at a readout of range(0) digits; each repetition
// starts from a number of that length again. The same count at every length,
// so that each figure is made of the same work but for the length.
void TypeOneDigit(benchmark::State& state, bool listening) {
  if (!SwitchAccessibility(listening)) {
    state.SkipWithError("the platform's accessibility could not be switched");
    return;
  }
  Window& window = WindowFor(listening);
  const std::int64_t digits = state.range(0);
  window.clear->click();
  for (std::int64_t i = 0; i < digits; ++i) window.digit->click();
  for (auto _ : state) window.digit->click();
  benchmark::DoNotOptimize(window.calculator->Engine().ReadoutText().size());
}

}  // namespace

int main(int argc, char** argv) {
  // Headless: the window is built and shown on no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  QAccessible::installUpdateHandler(&ListenLikeAScreenReader);
  // By hand, for names that say what is measured.
  for (const bool listening : {false, true}) {
    for (const std::int64_t digits : {1'000, 100'000, 1'000'000}) {
      const std::string name =
          std::string("TypeOneDigit/") + (listening ? "heard" : "unheard");
      benchmark::RegisterBenchmark(name.c_str(), TypeOneDigit, listening)
          ->Arg(digits)
          ->Iterations(1000)
          ->Unit(benchmark::kNanosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (Window& window : windows) window.calculator.reset();
  return 0;
}
