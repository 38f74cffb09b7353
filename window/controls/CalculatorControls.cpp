#include "window/controls/CalculatorControls.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QString>

#include "window/controls/FocusRing.h"
#include "window/controls/Look.h"
#include "window/controls/Pictures.h"
#include "window/controls/TwipsGeometry.h"
#include "window/readout/ReadoutLabel.h"

namespace calc {
namespace {

void Place(QWidget* control, const ControlEntry& entry) {
  control->setObjectName(QString::fromLatin1(entry.objectName));
  control->setGeometry(ToPixels(entry.place));
}

// What a screen reader hears is in the user's language; what the window
// shows is not translated.
QString Spoken(const char* english) {
  return QCoreApplication::translate("calc::ControlNames", english);
}

// "Sans Serif" is fontconfig's own name for the sans-serif faces, so a
// style hint would add nothing to it; one unlike the window font's would
// only have Qt ask fontconfig for a second list of fallback faces.
QFont ReadoutFont() {
  QFont font(QString::fromLatin1(kReadoutFontFamily));
  font.setPointSize(kReadoutFontPoints);
  font.setWeight(QFont::Bold);
  return font;
}

}  // namespace

QPushButton* CreatePushButton(QWidget* window, const ControlEntry& entry) {
  auto* button =
      new FocusRingButton(QString::fromLatin1(entry.caption), window);
  Place(button, entry);
  button->setAccessibleName(Spoken(entry.accessibleName));
  // No button answers Enter: the window has no default button.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QLabel* CreateReadout(QWidget* window, const ControlEntry& entry) {
  auto* readout = new ReadoutLabel(QString::fromLatin1(entry.caption), window);
  Place(readout, entry);
  readout->setTextFormat(Qt::PlainText);
  readout->setWordWrap(false);
  readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  readout->setFrameStyle(QFrame::Box | QFrame::Plain);
  readout->setLineWidth(1);
  readout->setFocusPolicy(Qt::NoFocus);
  readout->setFont(ReadoutFont());
  // Only these two roles are the readout's own; the others still come from
  // the window and the toolkit.
  QPalette palette;
  palette.setColor(QPalette::Window, ToColor(kReadoutBackColour));
  palette.setColor(QPalette::WindowText, ToColor(kReadoutTextColour));
  readout->setPalette(palette);
  readout->setAutoFillBackground(true);
  return readout;
}

QLabel* CreateLogo(QWidget* window, const ControlEntry& entry) {
  auto* logo = new QLabel(window);
  Place(logo, entry);
  // Drawn at its own size from the top-left corner; the box cuts off the
  // white margin to the right and below.
  logo->setPixmap(LogoPixmap());
  logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  logo->setScaledContents(false);
  logo->setFrameShape(QFrame::NoFrame);
  logo->setFocusPolicy(Qt::NoFocus);
  logo->setAccessibleDescription(
      //: The logo's description for a screen reader.
      QCoreApplication::translate("calc::ControlNames", "Moravint logo"));
  return logo;
}

}  // namespace calc
