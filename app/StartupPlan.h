// Everything start-up decides, decided in one place from one reading of
// the environment and at most one question to the compositor, before Qt
// starts: whether a window can be opened at all, the Qt platform, the
// settings to take out, and what to say should a later step fail. It
// changes nothing itself; StartQt carries it out.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionVariables.h"
#include "app/WaylandGlobals.h"

namespace calc {

struct StartupPlan {
  // What to print before ending with exit status 1: no window can open.
  std::optional<std::vector<std::string>> refusal;
  // What to change in the environment, in order, before Qt reads it.
  std::vector<EnvironmentChange> changes;
  // One line each, printed as the plan is carried out: settings taken out.
  std::vector<std::string> notices;
  // What to print should Qt then find no platform that it can start.
  std::vector<std::string> ifQtFindsNone;
  // What to print should the font configuration offer no usable face.
  std::vector<std::string> ifNoFonts;
  // The scale settings in force once the changes are made, for the word
  // on a window far larger than its screen (ScreenFit).
  SessionVariables scaleSettings;
};

// The compositor's answer at a socket (ProbeWayland).
using CompositorProbe = std::function<WaylandProbeResult(const std::string&)>;

// Decides from the session as read. probe is asked at most once for each
// socket, and not at all where nothing depends on the answer.
StartupPlan PlanStartup(const SessionVariables& session,
                        const CompositorProbe& probe);

// The plan for this process: its environment, the real compositor.
StartupPlan PlanThisStart();

}  // namespace calc
