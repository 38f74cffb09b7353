// Runs `inNotice` once the divide-by-zero notice is up, then presses its OK
// button. Call it before the click that opens the notice: the notice waits
// in a nested event loop, and the poll runs inside it.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

inline void WhileNoticeIsUp(QObject* owner,
                            std::function<void(QMessageBox*)> inNotice) {
  auto* poll = new QTimer(owner);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, inNotice] {
    auto* notice =
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (notice == nullptr || !notice->isVisible()) return;
    poll->stop();
    inNotice(notice);
    notice->button(QMessageBox::Ok)->click();
    poll->deleteLater();
  });
  poll->start(10);
}
