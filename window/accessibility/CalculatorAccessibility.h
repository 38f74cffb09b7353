// What the window tells a screen reader, beyond what Qt works out for itself:
// the window as a titled frame, the readout as a label holding a status bar
// whose notification is announced after every press, and buttons that
// report themselves as unavailable while a press is under way. From Qt 6.8
// the readout is announced with its text (an AT-SPI announcement). Qt 6.4's
// bridge has no announcement event, and a changed name or description
// reaches Orca as an object instead of a text; there a notification inside
// a status bar that is shown again is the one path on which Orca 43 speaks
// the new readout alone, whichever control has the focus.
#pragma once

#include <QAccessible>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace calc {

// What a screen reader reads of the readout on demand: its accessible name
// where one is set, else its text, the number it holds, led by "…" (after
// its sign) where that is only the end of a longer one.
QString HeardReadout(const QLabel* readout);

// The interfaces, for the factory that Qt asks when it first needs one for
// a control (see Calculator::AccessibleFor).
QAccessibleInterface* MakeWindowAccessible(QWidget* window);
QAccessibleInterface* MakeReadoutAccessible(QLabel* readout);
QAccessibleInterface* MakeLogoAccessible(QLabel* logo);
// `refusing` answers whether the button takes no press at the moment.
QAccessibleInterface* MakeButtonAccessible(QAbstractButton* button,
                                           std::function<bool()> refusing);

// Replaces whatever interface Qt has made for the object so far (it makes
// them on demand, already while the controls are built) with `fresh`.
void ReplaceAccessible(QObject* object, QAccessibleInterface* fresh);

// Has a screen reader speak `heard` once, as the readout's news: the
// readout as it is now, or what a press did to it.
void AnnounceReadout(QLabel* readout, const QString& heard);

// Tells a screen reader that the readout's status bar reads differently
// now, after the label's text has changed. The label tells of its own new
// text, but the status bar has no widget to do so, and a screen reader that
// keeps the names it has been told (Orca does) would otherwise read it on
// demand as it first saw it.
void ReportReadoutShown(QLabel* readout);

// Tells a screen reader that the button's availability has changed; it
// asks `refusing` again.
void ReportAvailability(QAbstractButton* button);

}  // namespace calc
