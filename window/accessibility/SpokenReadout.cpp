#include "window/accessibility/SpokenReadout.h"

#include <QCoreApplication>

namespace calc {
namespace {

QString OperatorName(std::string_view caption) {
  if (caption == "+")
    return QCoreApplication::translate("calc::Spoken", "plus");
  if (caption == "-")
    return QCoreApplication::translate("calc::Spoken", "minus");
  if (caption == "X")
    return QCoreApplication::translate("calc::Spoken", "times");
  if (caption == "/")
    return QCoreApplication::translate("calc::Spoken", "divided by");
  return QString::fromUtf8(caption);
}

}  // namespace

QString SpokenPress(const Press& press) {
  const QString readout = SpokenNumber(press.readoutAfter, press.separator);
  if (press.noticeShown) return readout;
  switch (press.kind) {
    case ControlKind::Decimal:
      // Only a separator that ends the number was just typed; one inside it
      // was there before, and the press changed nothing.
      if (!press.separator.empty() &&
          press.readoutAfter.ends_with(press.separator)) {
        //: The readout right after the decimal separator was
        //: pressed; %1 is the number typed so far, e.g. "12
        //: point".
        return QCoreApplication::translate("calc::Spoken", "%1 point")
            .arg(readout);
      }
      return readout;
    case ControlKind::Operator:
      if (press.caption == "=") {
        //: After "=": %1 is the result, e.g. "equals 8".
        return QCoreApplication::translate("calc::Spoken", "equals %1")
            .arg(readout);
      }
      if (press.startedNegative || press.readoutAfter == press.readoutBefore) {
        return OperatorName(press.caption);
      }
      //: A press that evaluated: %1 is the running result, %2 the
      //: operator taken, e.g. "50, plus".
      return QCoreApplication::translate("calc::Spoken", "%1, %2")
          .arg(readout, OperatorName(press.caption));
    case ControlKind::Percent:
      //: After "%": %1 is the new readout.
      return QCoreApplication::translate("calc::Spoken", "percent, %1")
          .arg(readout);
    default:
      return readout;
  }
}

}  // namespace calc
