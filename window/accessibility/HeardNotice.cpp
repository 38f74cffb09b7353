#include "window/accessibility/HeardNotice.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <string>

namespace calc {
namespace {

// The messages the engine sends, for the translations to find.
[[maybe_unused]] constexpr const char* kMessages[] = {
    //: The notice's message as a screen reader speaks it; what the
    //: notice shows stays in English.
    QT_TRANSLATE_NOOP("calc::Notice", "Can't divide by zero"),
};

}  // namespace

void TellNotice(QMessageBox& notice, std::string_view message) {
  const std::string text(message);
  const QString heard =
      QCoreApplication::translate("calc::Notice", text.c_str());
  // The label that shows the message: a screen reader reads it as the
  // alert's text when it comes to the notice, whichever way it opened.
  if (auto* shown =
          notice.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    shown->setAccessibleName(heard);
  }
  // The platform theme may give the button a mnemonic ("&OK"); a screen
  // reader should hear the word alone, and no description: the message
  // once more with the button would be heard twice.
  if (QAbstractButton* ok = notice.button(QMessageBox::Ok)) {
    //: The notice's one button, as a screen reader names it.
    ok->setAccessibleName(QCoreApplication::translate("calc::Notice", "OK"));
  }
}

}  // namespace calc
