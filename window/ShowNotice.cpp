#include "window/ShowNotice.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QString>

namespace calc {
namespace {

QMessageBox::Icon IconOfStyle(int style) {
  switch (style & 0xF0) {
    case 16:
      return QMessageBox::Critical;
    case 32:
      return QMessageBox::Question;
    case 48:
      return QMessageBox::Warning;
    case 64:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

void ShowNotice(QWidget* parent, std::string_view message,
                std::string_view title, int style) {
  QMessageBox notice(IconOfStyle(style), QString::fromUtf8(title),
                     QString::fromUtf8(message), QMessageBox::Ok, parent);
  // The platform theme may give the button a mnemonic ("&OK"); a screen
  // reader should hear the word alone.
  notice.button(QMessageBox::Ok)->setAccessibleName(QStringLiteral("OK"));
  notice.exec();
}

}  // namespace calc
