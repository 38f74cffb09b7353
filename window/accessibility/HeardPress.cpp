#include "window/accessibility/HeardPress.h"

#include <QAccessible>
#include <QCoreApplication>

#include "window/accessibility/CalculatorAccessibility.h"
#include "window/accessibility/SpokenNumber.h"
#include "window/readout/ReadoutTail.h"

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

// Whether the press changed the readout. The label holds at most the
// readout's tail, so the comparison costs the same however long the number
// is. It is exact for an operator: that either leaves the readout as it is
// or shows a result or a lone "-", shorter than any tail.
bool ReadoutChanged(const PressReport& press) {
  return ReadoutTail(press.readout) != press.shownBefore;
}

QString AfterOperator(const PressReport& press, const QString& readout) {
  if (press.caption == "=") {
    //: After "=": %1 is the result, e.g. "equals 8".
    return QCoreApplication::translate("calc::Spoken", "equals %1")
        .arg(readout);
  }
  if (press.negativeNumberBegun || !ReadoutChanged(press)) {
    return OperatorName(press.caption);
  }
  //: A press that evaluated: %1 is the running result, %2 the
  //: operator taken, e.g. "50, plus".
  return QCoreApplication::translate("calc::Spoken", "%1, %2")
      .arg(readout, OperatorName(press.caption));
}

}  // namespace

QString AnnouncementOf(const PressReport& press) {
  const QString readout = SpokenNumber(press.readout, press.separator);
  if (press.refused) return readout;
  switch (press.kind) {
    case ControlKind::Decimal:
      // Only a separator that ends the number was just typed; one inside it
      // was there before, and the press changed nothing.
      if (!press.separator.empty() &&
          press.readout.ends_with(press.separator)) {
        //: The readout right after the decimal separator was
        //: pressed; %1 is the number typed so far, e.g. "12
        //: point".
        return QCoreApplication::translate("calc::Spoken", "%1 point")
            .arg(readout);
      }
      return readout;
    case ControlKind::Operator:
      return AfterOperator(press, readout);
    case ControlKind::Percent:
      //: After "%": %1 is the new readout.
      return QCoreApplication::translate("calc::Spoken", "percent, %1")
          .arg(readout);
    default:
      return readout;
  }
}

void TellPress(QLabel* readout, const PressReport& press) {
  // Without a listener there is no one to tell, and asking for the
  // readout's interface would make it.
  if (!QAccessible::isActive()) return;
  // First what is read on demand, so that a screen reader that goes to the
  // readout on hearing the news finds the readout it tells of.
  ReportReadoutShown(readout);
  AnnounceReadout(readout, AnnouncementOf(press));
}

}  // namespace calc
