#include "window/accessibility/CalculatorAccessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QWindow>
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

#include "window/accessibility/AccessibleExtents.h"
#include "window/readout/ReadoutTail.h"

namespace calc {
namespace {

// A control's interface as Qt makes it, placed where the control is drawn,
// in the device pixels of the screen (AccessibleExtents.h).
class PlacedWidget : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QRect rect() const override { return DeviceScreenRect(widget()); }
};

// The text interface of a part of the readout: the readout's text, only
// to be read, with no caret or selection; each character is placed on the
// whole readout, where it is shown (or cut, for a long number). A screen
// reader reads an object's text afresh each time it presents it, where it
// may keep a name it was once told: Orca's flat review keeps the names of
// what it shows until the focus moves, but reads each text again.
class ReadoutText : public QAccessibleTextInterface {
 public:
  QString text(int startOffset, int endOffset) const override {
    return WholeText().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override {
    return static_cast<int>(WholeText().size());
  }
  QRect characterRect(int offset) const override {
    return offset >= 0 && offset < characterCount() ? WholeRect() : QRect();
  }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset,
                     int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return QString();
  }

 protected:
  virtual QString WholeText() const = 0;
  virtual QRect WholeRect() const = 0;
};

// A part of the readout without a widget of its own, covering the readout.
// The status bar is named as the readout is heard now; a notification keeps
// the text it was made to announce.
class ReadoutPart : public QAccessibleInterface, public ReadoutText {
 public:
  ReadoutPart(QLabel* readout, QAccessible::Role role,
              std::optional<QString> said = std::nullopt)
      : readout_(readout), role_(role), said_(std::move(said)) {}

  // The part inside this one; the innermost part has none.
  void SetInner(QAccessibleInterface* inner) { inner_ = inner; }
  void SetOuter(QAccessibleInterface* outer) { outer_ = outer; }

  bool isValid() const override { return readout_ != nullptr; }
  QObject* object() const override { return nullptr; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The status bar, read on demand; a notification is only heard.
    if (type == QAccessible::TextInterface && role_ == QAccessible::StatusBar) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return nullptr;
  }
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
    if (t != QAccessible::Name || !readout_) return QString();
    return said_ ? *said_ : HeardReadout(readout_);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return outer_ ? outer_->rect() : QRect(); }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override {
    QAccessible::State state;
    // A notification is only heard: it is kept out of what is on screen,
    // where the status bar already stands for the readout, so that reading
    // the status bar or reviewing the screen does not say it twice.
    state.invisible = !readout_ || !readout_->isVisible() ||
                      role_ == QAccessible::Notification;
    state.readOnly = true;
    return state;
  }

 private:
  QString WholeText() const override { return text(QAccessible::Name); }
  QRect WholeRect() const override { return rect(); }

  QPointer<QLabel> readout_;
  QAccessible::Role role_;
  std::optional<QString> said_;
  QAccessibleInterface* inner_ = nullptr;
  QAccessibleInterface* outer_ = nullptr;
};

// The readout: a label as Qt shows it, with a status bar inside that holds
// the notification of the latest press. Orca speaks a notification when it
// is shown, and inside a status bar without the word "notification" before
// it; its command that reads the status bar reads the readout too.
//
// Every press gets a notification of its own, which keeps the readout of
// that press. A screen reader handles events some time after they are
// sent: by then one notification, renamed at each press, would be heard
// with the latest readout for every quick press, and Orca takes a second
// event of one kind from one object, still waiting, for a copy of the
// first and drops it. The last few are kept for the events still on their
// way; the status bar holds only the newest.
//
// The status bar also gives the readout as text: that is what flat review
// and braille present of the readout, read afresh each time.
class ReadoutAccessible : public PlacedWidget {
 public:
  explicit ReadoutAccessible(QLabel* readout)
      : PlacedWidget(readout, QAccessible::StaticText) {
    statusBar_ = new ReadoutPart(readout, QAccessible::StatusBar);
    statusBar_->SetOuter(this);
    statusBarId_ = QAccessible::registerAccessibleInterface(statusBar_);
    statusBarTold_ = HeardReadout(readout);
  }
  ~ReadoutAccessible() override {
    for (QAccessible::Id id : notifications_) {
      QAccessible::deleteAccessibleInterface(id);
    }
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

  // Tells of the status bar's new name, once for each change: a screen
  // reader that keeps names (Orca 48 looks the status bar up by the name it
  // keeps) then reads the readout as it is.
  void StatusBarShown() {
    const QString now = HeardReadout(static_cast<const QLabel*>(widget()));
    if (now == statusBarTold_) return;
    statusBarTold_ = now;
    QAccessibleEvent renamed(statusBar_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }

  // A new notification that says `heard`, in the status bar from now on.
  QAccessibleInterface* NewNotification(const QString& heard) {
    auto* notification = new ReadoutPart(static_cast<QLabel*>(widget()),
                                         QAccessible::Notification, heard);
    notification->SetOuter(statusBar_);
    notifications_.push_back(
        QAccessible::registerAccessibleInterface(notification));
    statusBar_->SetInner(notification);
    if (notifications_.size() > kNotificationsKept) {
      QAccessible::deleteAccessibleInterface(notifications_.front());
      notifications_.pop_front();
    }
    return notification;
  }

 private:
  // More presses than anyone makes before a screen reader catches up.
  static constexpr std::size_t kNotificationsKept = 16;

  // Owned by Qt's registry, and removed from it with the readout.
  ReadoutPart* statusBar_;
  QAccessible::Id statusBarId_;
  QString statusBarTold_;  // the status bar's name as last told
  std::deque<QAccessible::Id> notifications_;
};

class ButtonAccessible : public PlacedWidget {
 public:
  ButtonAccessible(QAbstractButton* button, std::function<bool()> refusing)
      : PlacedWidget(button, QAccessible::Button),
        refusing_(std::move(refusing)) {}

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    // The caption as it stands, as the window hands it to the engine: a
    // caption is literal text, never a mnemonic.
    if (t == QAccessible::Name && text.isEmpty()) text = Button()->text();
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
  if (!name.isEmpty()) return name;
  const QString text = readout->text();
  if (!HoldsOnlyTheEnd(readout)) return text;
  // Only the end of a longer number: marked as the label draws it, its
  // sign, "…" and the end, so that it is not taken for the whole.
  const QChar ellipsis(0x2026);
  return text.startsWith(QLatin1Char('-'))
             ? QLatin1Char('-') + ellipsis + text.mid(1)
             : ellipsis + text;
}

QAccessibleInterface* MakeWindowAccessible(QWidget* window) {
  // A frame, which Orca names when asked for the title; Qt would make a
  // plain widget window a filler.
  return new PlacedWidget(window, QAccessible::Window);
}

QAccessibleInterface* MakeReadoutAccessible(QLabel* readout) {
  return new ReadoutAccessible(readout);
}

QAccessibleInterface* MakeLogoAccessible(QLabel* logo) {
  // A picture, described by its accessible description.
  return new PlacedWidget(logo, QAccessible::Graphic);
}

QAccessibleInterface* MakeButtonAccessible(QAbstractButton* button,
                                           std::function<bool()> refusing) {
  return new ButtonAccessible(button, std::move(refusing));
}

void ReplaceAccessible(QObject* object, QAccessibleInterface* fresh) {
  if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(object);
      old != nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
  }
  QAccessible::registerAccessibleInterface(fresh);
}

void AnnounceReadout(QLabel* readout, const QString& heard) {
  auto* exposed = dynamic_cast<ReadoutAccessible*>(
      QAccessible::queryAccessibleInterface(readout));
  if (exposed == nullptr) return;
  QAccessibleInterface* notification = exposed->NewNotification(heard);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // The text travels with the event, so a screen reader that keeps the
  // names it has seen (Orca 48 does) speaks it as it is. Sent by the
  // notification: Orca 48 drops a second event of one kind from one
  // application within a tenth of a second, but never one from a
  // notification.
  QAccessibleAnnouncementEvent announcement(notification, heard);
  announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
  QAccessible::updateAccessibility(&announcement);
#else
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
#endif
}

void ReportReadoutShown(QLabel* readout) {
  if (auto* exposed = dynamic_cast<ReadoutAccessible*>(
          QAccessible::queryAccessibleInterface(readout))) {
    exposed->StatusBarShown();
  }
}

void ReportAvailability(QAbstractButton* button) {
  QAccessible::State changed;
  changed.disabled = true;
  QAccessibleStateChangeEvent event(button, changed);
  QAccessible::updateAccessibility(&event);
}

}  // namespace calc
