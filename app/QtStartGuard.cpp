#include "app/QtStartGuard.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include <QFile>
#include <QString>

namespace calc {
namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

// The guard's state; Qt's handler is a plain function. Qt may log from its
// own threads while it connects, hence the lock.
struct GuardState {
  std::mutex lock;
  std::vector<std::string> linesIfNoPlatform;
  std::vector<HeldMessage> held;
  int realStderr = -1;  // stderr itself while the guard stands
  int capture = -1;     // a memory file that takes stderr meanwhile
};

GuardState& State() {
  static GuardState state;
  return state;
}

// What the libraries wrote to stderr while the guard stood.
QByteArray Captured(int capture) {
  QFile file;
  if (capture < 0 ||
      !file.open(capture, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) ||
      !file.seek(0)) {
    return {};
  }
  return file.readAll();
}

// Points stderr back at the terminal (or wherever it went before).
void RestoreStderr(GuardState& state) {
  std::fflush(stderr);
  if (state.realStderr >= 0) {
    dup2(state.realStderr, STDERR_FILENO);
    close(state.realStderr);
    state.realStderr = -1;
  }
}

void Guard(QtMsgType type, const QMessageLogContext& context,
           const QString& text) {
  auto& state = State();
  std::lock_guard hold(state.lock);
  if (type != QtFatalMsg) {
    state.held.push_back({type, context.file, context.function,
                          context.category, context.line, text});
    return;
  }
  // Qt gives up only when no platform would start: the one fatal message
  // that creating the QApplication sends.
  RestoreStderr(state);
  auto lines = state.linesIfNoPlatform;
  for (const QByteArray& line : Captured(state.capture).split('\n')) {
    const QByteArray reason = line.trimmed().left(200);
    if (reason.isEmpty()) continue;
    lines.insert(lines.begin() + 1, "  (" + reason.toStdString() + ")");
    break;
  }
  PrintLines(lines);
  std::fflush(stdout);
  std::_Exit(1);
}

}  // namespace

void PrintLines(const std::vector<std::string>& lines) {
  for (const auto& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

QtStartGuard::QtStartGuard(std::vector<std::string> linesIfNoPlatform) {
  auto& state = State();
  state.linesIfNoPlatform = std::move(linesIfNoPlatform);
  std::fflush(stderr);
  state.capture = memfd_create("moravint-qt-start", MFD_CLOEXEC);
  if (state.capture >= 0) {
    state.realStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (state.realStderr < 0 || dup2(state.capture, STDERR_FILENO) < 0) {
      RestoreStderr(state);
    }
  }
  previous_ = qInstallMessageHandler(Guard);
}

QtStartGuard::~QtStartGuard() {
  qInstallMessageHandler(previous_);
  auto& state = State();
  std::vector<HeldMessage> held;
  QByteArray written;
  {
    std::lock_guard hold(state.lock);
    RestoreStderr(state);
    written = Captured(state.capture);
    if (state.capture >= 0) close(state.capture);
    state.capture = -1;
    held.swap(state.held);
  }
  if (!written.isEmpty()) {
    std::fwrite(written.constData(), 1, written.size(), stderr);
    std::fflush(stderr);
  }
  for (const auto& message : held) {
    const QMessageLogContext context(message.file.constData(), message.line,
                                     message.function.constData(),
                                     message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
}

}  // namespace calc
