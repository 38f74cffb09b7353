// The calculator's run, once Qt stands: the program's names for the
// desktop, the spoken language, the window, the checks that it can be
// seen and read, and the event loop until it closes.
#pragma once

#include "app/FontConfigPreload.h"
#include "app/QtStart.h"
#include "app/StartupPlan.h"

namespace calc {

// The exit status: 0 once the window is closed, 1 where it cannot be shown.
int RunCalculator(const StartedQt& qt, FontConfigPreload& fonts,
                  const StartupPlan& plan);

}  // namespace calc
