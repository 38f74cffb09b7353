#include "window/accessibility/HeardNotice.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <string>
#include <utility>

#include "window/accessibility/CalculatorAccessibility.h"
#include "window/controls/ControlTable.h"

namespace calc {
namespace {

// The messages the engine sends, for the translations to find.
[[maybe_unused]] constexpr const char* kMessages[] = {
    //: The notice's message as a screen reader speaks it; what the
    //: notice shows stays in English.
    QT_TRANSLATE_NOOP("calc::Notice", "Can't divide by zero"),
};

// Longer than a desktop takes to activate a new window.
constexpr int kActivationWaitMs = 1000;

// Announces the message once, through the calculator's readout, as soon as
// the notice is the active window: by then a screen reader has been told
// of the new window and its focused button, and has said what it says of
// them, so the message comes after that and is not cut short by it.
// Announced, it is heard however the screen reader came to the notice: Orca
// 43, taking in a click only after the notice it opened is up, takes the
// notice for the window it had and says only the focused button; or, told
// of the focus before the window, says only the window.
class AnnounceOnceActive : public QObject {
 public:
  AnnounceOnceActive(QMessageBox* notice, QLabel* readout, QString heard)
      : QObject(notice), readout_(readout), heard_(std::move(heard)) {
    notice->installEventFilter(this);
    // Should the desktop never activate it, the message is not kept back.
    QTimer::singleShot(kActivationWaitMs, this, [this] { Announce(); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      // After the activation's own events have gone out.
      QMetaObject::invokeMethod(
          this, [this] { Announce(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Announce() {
    if (announced_ || !readout_ || !QAccessible::isActive()) return;
    announced_ = true;
    AnnounceReadout(readout_, heard_);
  }

  QPointer<QLabel> readout_;
  QString heard_;
  bool announced_ = false;
};

QLabel* ReadoutOf(QWidget* window) {
  if (window == nullptr) return nullptr;
  for (const ControlEntry& entry : kControls) {
    if (entry.kind == ControlKind::Readout) {
      return window->findChild<QLabel*>(QString::fromLatin1(entry.objectName),
                                        Qt::FindDirectChildrenOnly);
    }
  }
  return nullptr;
}

}  // namespace

void TellNotice(QMessageBox& notice, std::string_view message) {
  const std::string text(message);
  const QString heard =
      QCoreApplication::translate("calc::Notice", text.c_str());
  QAbstractButton* ok = notice.button(QMessageBox::Ok);
  // The platform theme may give the button a mnemonic ("&OK"); a screen
  // reader should hear the word alone, and no description.
  //: The notice's one button, as a screen reader names it.
  ok->setAccessibleName(QCoreApplication::translate("calc::Notice", "OK"));
  // The label that shows the message holds it in the user's language too,
  // for a screen reader that reads the notice's parts. It labels the
  // button: Orca reads the labels of an alert that label nothing as its
  // text, and would say the message a second time.
  if (auto* shown =
          notice.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    shown->setAccessibleName(heard);
    shown->setBuddy(ok);
  }
  if (QLabel* readout = ReadoutOf(notice.parentWidget())) {
    new AnnounceOnceActive(&notice, readout, heard);
  }
}

}  // namespace calc
