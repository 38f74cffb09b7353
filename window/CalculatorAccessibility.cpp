#include "window/CalculatorAccessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QWindow>
#include <utility>

namespace calc {
namespace {

// Drops the interface that Qt may have cached for the object and puts
// `fresh` in its place.
void Replace(QObject* object, QAccessibleInterface* fresh) {
  if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(object);
      old != nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
  }
  QAccessible::registerAccessibleInterface(fresh);
}

// A part of the readout without a widget of its own, covering the readout
// and named as it is heard.
class ReadoutPart : public QAccessibleInterface {
 public:
  ReadoutPart(QLabel* readout, QAccessible::Role role)
      : readout_(readout), role_(role) {}

  // The part inside this one; the innermost part has none.
  void SetInner(QAccessibleInterface* inner) { inner_ = inner; }
  void SetOuter(QAccessibleInterface* outer) { outer_ = outer; }

  bool isValid() const override { return readout_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return readout_ ? readout_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return inner_ && rect().contains(x, y) ? inner_ : nullptr;
  }
  QAccessibleInterface* parent() const override { return outer_; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? inner_ : nullptr;
  }
  int childCount() const override { return inner_ ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child == inner_ ? 0 : -1;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && readout_ ? HeardReadout(readout_)
                                              : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return outer_ ? outer_->rect() : QRect(); }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override {
    QAccessible::State state;
    // The notification is only heard: it is kept out of what is on screen,
    // where the status bar already stands for the readout, so that reading
    // the status bar or reviewing the screen does not say it twice.
    state.invisible = !readout_ || !readout_->isVisible() ||
                      role_ == QAccessible::Notification;
    state.readOnly = true;
    return state;
  }

 private:
  QPointer<QLabel> readout_;
  QAccessible::Role role_;
  QAccessibleInterface* inner_ = nullptr;
  QAccessibleInterface* outer_ = nullptr;
};

// The readout: a label as Qt shows it, with a status bar inside that holds
// a notification. Orca speaks a notification when it is shown, and inside a
// status bar without the word "notification" before it; its command that
// reads the status bar reads the readout too.
class ReadoutAccessible : public QAccessibleWidget {
 public:
  explicit ReadoutAccessible(QLabel* readout)
      : QAccessibleWidget(readout, QAccessible::StaticText) {
    auto* statusBar = new ReadoutPart(readout, QAccessible::StatusBar);
    auto* announcement = new ReadoutPart(readout, QAccessible::Notification);
    statusBar->SetOuter(this);
    statusBar->SetInner(announcement);
    announcement->SetOuter(statusBar);
    statusBar_ = statusBar;
    announcement_ = announcement;
    statusBarId_ = QAccessible::registerAccessibleInterface(statusBar);
    announcementId_ = QAccessible::registerAccessibleInterface(announcement);
  }
  ~ReadoutAccessible() override {
    QAccessible::deleteAccessibleInterface(announcementId_);
    QAccessible::deleteAccessibleInterface(statusBarId_);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      return HeardReadout(static_cast<const QLabel*>(widget()));
    }
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? statusBar_ : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child == statusBar_ ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return rect().contains(x, y) ? statusBar_ : nullptr;
  }

  QAccessibleInterface* Announcement() const { return announcement_; }

 private:
  // Owned by Qt's registry, and removed from it with the readout.
  QAccessibleInterface* statusBar_;
  QAccessibleInterface* announcement_;
  QAccessible::Id statusBarId_;
  QAccessible::Id announcementId_;
};

class ButtonAccessible : public QAccessibleWidget {
 public:
  ButtonAccessible(QAbstractButton* button, std::function<bool()> refusing)
      : QAccessibleWidget(button, QAccessible::Button),
        refusing_(std::move(refusing)) {}

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) {
      text = Button()->text().remove(QLatin1Char('&'));
    }
    return text;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = Button()->isDown();
    if (refusing_()) state.disabled = true;
    return state;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    // Through click(), like a mouse click: the window decides whether a
    // press is taken. The click is queued, as Qt's own buttons queue theirs:
    // "=" after "7 / 0" opens the modal notice, and a click run inside this
    // call would hold the screen reader's request unanswered until the
    // notice is dismissed.
    if (action == pressAction()) {
      // Refused now, while the notice is up, rather than when the queued
      // click arrives, which may be after the notice is gone.
      if (refusing_()) return;
      QMetaObject::invokeMethod(Button(), &QAbstractButton::click,
                                Qt::QueuedConnection);
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QAbstractButton* Button() const {
    return static_cast<QAbstractButton*>(widget());
  }

  std::function<bool()> refusing_;
};

}  // namespace

QString HeardReadout(const QLabel* readout) {
  const QString name = readout->accessibleName();
  return name.isEmpty() ? readout->text() : name;
}

QAccessibleInterface* MakeWindowAccessible(QWidget* window) {
  // A frame, which Orca names when asked for the title; Qt would make a
  // plain widget window a filler.
  return new QAccessibleWidget(window, QAccessible::Window);
}

QAccessibleInterface* MakeReadoutAccessible(QLabel* readout) {
  return new ReadoutAccessible(readout);
}

QAccessibleInterface* MakeButtonAccessible(QAbstractButton* button,
                                           std::function<bool()> refusing) {
  return new ButtonAccessible(button, std::move(refusing));
}

void ExposeWindow(QWidget* window) {
  Replace(window, MakeWindowAccessible(window));
}

void ExposeReadout(QLabel* readout) {
  Replace(readout, MakeReadoutAccessible(readout));
}

void ExposeButton(QAbstractButton* button, std::function<bool()> refusing) {
  Replace(button, MakeButtonAccessible(button, std::move(refusing)));
}

void AnnounceReadout(QLabel* readout) {
  auto* exposed = dynamic_cast<ReadoutAccessible*>(
      QAccessible::queryAccessibleInterface(readout));
  if (exposed == nullptr) return;
  QAccessibleEvent shown(exposed->Announcement(), QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

void ReportAvailability(QAbstractButton* button) {
  QAccessible::State changed;
  changed.disabled = true;
  QAccessibleStateChangeEvent event(button, changed);
  QAccessible::updateAccessibility(&event);
}

}  // namespace calc
