// Switches the platform's accessibility on, as a screen reader would, so that
// the window's accessibility events are sent and can be recorded. Without a
// screen reader the platform keeps it off and sends nothing. It needs Qt's
// private headers; a suite built without them (MORAVINT_SWITCH_ACCESSIBILITY_ON
// undefined) gets false and skips the event checks.
#pragma once

#include <QAccessible>

#ifdef MORAVINT_SWITCH_ACCESSIBILITY_ON
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#endif

inline bool SwitchAccessibilityOn() {
#ifdef MORAVINT_SWITCH_ACCESSIBILITY_ON
  QPlatformAccessibility* platform =
      QGuiApplicationPrivate::platformIntegration()->accessibility();
  if (platform == nullptr) return false;
  platform->setActive(true);
  return QAccessible::isActive();
#else
  return false;
#endif
}
