#include "window/CalculatorAccessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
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

// The readout's spoken part: a notification without a widget of its own,
// covering the readout. Orca speaks a notification when it is shown, and
// inside a status bar without the word "notification" before it.
class ReadoutAnnouncement : public QAccessibleInterface {
 public:
  explicit ReadoutAnnouncement(QLabel* readout) : readout_(readout) {}

  bool isValid() const override { return readout_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return readout_ ? readout_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return readout_ ? QAccessible::queryAccessibleInterface(readout_.data())
                    : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && readout_ ? HeardReadout(readout_)
                                              : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QAccessibleInterface* readout = parent();
    return readout ? readout->rect() : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !readout_ || !readout_->isVisible();
    state.readOnly = true;
    return state;
  }

 private:
  QPointer<QLabel> readout_;
};

class ReadoutAccessible : public QAccessibleWidget {
 public:
  explicit ReadoutAccessible(QLabel* readout)
      : QAccessibleWidget(readout, QAccessible::StatusBar),
        announcement_(new ReadoutAnnouncement(readout)),
        announcementId_(
            QAccessible::registerAccessibleInterface(announcement_)) {}
  ~ReadoutAccessible() override {
    QAccessible::deleteAccessibleInterface(announcementId_);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      return HeardReadout(static_cast<const QLabel*>(widget()));
    }
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? announcement_ : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == announcement_ ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return rect().contains(x, y) ? announcement_ : nullptr;
  }

  QAccessibleInterface* Announcement() const { return announcement_; }

 private:
  QAccessibleInterface* announcement_;  // owned by Qt's registry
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
    // press is taken.
    if (action == pressAction()) {
      Button()->click();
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

void ExposeWindow(QWidget* window) {
  // A frame, which Orca names when asked for the title; Qt would make a
  // plain widget window a filler.
  Replace(window, new QAccessibleWidget(window, QAccessible::Window));
}

void ExposeReadout(QLabel* readout) {
  Replace(readout, new ReadoutAccessible(readout));
}

void ExposeButton(QAbstractButton* button, std::function<bool()> refusing) {
  Replace(button, new ButtonAccessible(button, std::move(refusing)));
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
