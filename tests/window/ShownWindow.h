// The calculator window as the window suites open it: built for a decimal
// separator, shown and exposed as the program shows it, its controls found
// by their object names, what a screen reader hears of the readout, and the
// divide-by-zero notice opened and dismissed.
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "WhileNoticeIsUp.h"
#include "window/Calculator.h"

namespace calc::test {

class ShownWindow {
 public:
  // A new window in place of the one before; a window that is never
  // exposed fails the test (check QTest::currentTestFailed() after a call
  // outside init()).
  void Open(const std::string& separator = ".") {
    Build(separator);
    window_->show();
    QVERIFY2(QTest::qWaitForWindowExposed(window_.get()),
             "the window was never exposed");
  }
  // The same window, built but not shown.
  void Build(const std::string& separator = ".") {
    window_.reset();
    window_ = std::make_unique<Calculator>(NumberLocale(separator));
  }
  void Close() { window_.reset(); }

  Calculator* get() const { return window_.get(); }
  Calculator* operator->() const { return window_.get(); }

  QPushButton* Button(const QString& objectName) const {
    auto* button = window_->findChild<QPushButton*>(objectName);
    if (button == nullptr) qFatal("no button %s", qPrintable(objectName));
    return button;
  }
  QLabel* Readout() const {
    return window_->findChild<QLabel*>(QStringLiteral("Readout"));
  }
  // What a screen reader hears when it reads the readout.
  QString Heard() const {
    return QAccessible::queryAccessibleInterface(Readout())->text(
        QAccessible::Name);
  }

  // Clicks the buttons in order, as click() does.
  void Click(const QStringList& objectNames) const {
    for (const QString& name : objectNames) Button(name)->click();
  }

  // 7 / 0 =: runs `inNotice` while the divide-by-zero notice is up, then
  // dismisses it; fails the test where no notice came.
  void WithNotice(const std::function<void(QMessageBox*)>& inNotice) const {
    Click({"Number7", "Operator0", "Number0"});
    bool seen = false;
    WhileNoticeIsUp(window_.get(), [&](QMessageBox* notice) {
      seen = true;
      inNotice(notice);
    });
    Button("Operator4")->click();  // returns once the notice is dismissed
    QVERIFY2(seen, "no notice");
  }

 private:
  std::unique_ptr<Calculator> window_;
};

}  // namespace calc::test
