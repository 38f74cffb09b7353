#include "app/StartupPlan.h"

#include <map>

#include "app/DisplayCheck.h"
#include "app/QtPlatformChoice.h"
#include "app/ScaleSettings.h"

namespace calc {
namespace {

// The same socket may matter to two questions (may Qt go on; which
// platform): the compositor is asked once and both get its one answer.
class OneProbeEachSocket {
 public:
  explicit OneProbeEachSocket(const CompositorProbe& probe) : probe_(probe) {}

  const WaylandProbeResult& operator()(const std::string& path) {
    auto known = answers_.find(path);
    if (known == answers_.end()) {
      known = answers_.emplace(path, probe_(path)).first;
    }
    return known->second;
  }

 private:
  const CompositorProbe& probe_;
  std::map<std::string, WaylandProbeResult> answers_;
};

const std::optional<std::string>* SessionValue(const SessionVariables& session,
                                               const std::string& name) {
  if (name == "QT_QPA_PLATFORM") return &session.qtPlatform;
  if (name == "QT_WAYLAND_DISABLE_WINDOWDECORATION") {
    return &session.waylandDecoration;
  }
  return nullptr;
}

std::vector<std::string> NoFontsMessage(const SessionVariables& session) {
  std::string where = "the font configuration";
  std::string todo = "Install a font (sudo apt install fonts-dejavu-core)";
  if (SetAndNotEmpty(session.fontConfigFile)) {
    where += " in FONTCONFIG_FILE=\"" + *session.fontConfigFile + "\"";
    todo += ", or unset FONTCONFIG_FILE";
  }
  return {"moravint-calculator: cannot show its captions: " + where +
              " offers no font with digits in it.",
          todo + "."};
}

}  // namespace

StartupPlan PlanStartup(const SessionVariables& session,
                        const CompositorProbe& probe) {
  OneProbeEachSocket compositor(probe);
  const auto outcome = [&](const std::string& path) {
    return compositor(path).outcome;
  };
  StartupPlan plan;
  std::optional<WaylandCheck> wayland;
  plan.refusal = CheckWaylandBeforeQt(session, outcome, wayland);
  if (plan.refusal) return plan;

  // On a Wayland session, Xwayland where the compositor draws no frames
  // for Wayland clients, and the compositor's frame where it does.
  const auto chosen = ChooseQtPlatform(session, [&](const std::string& path) {
    const auto& answer = compositor(path);
    using Outcome = WaylandProbeResult::Outcome;
    return answer.outcome == Outcome::kAnswered ? std::optional(answer.globals)
                                                : std::nullopt;
  });
  std::optional<std::string> platform;
  for (const auto& [name, value] : chosen) {
    // One that the user set stays; an empty one counts as unset, as it
    // does for Qt.
    const auto* own = SessionValue(session, name);
    if (own && SetAndNotEmpty(*own)) continue;
    if (name == "QT_QPA_PLATFORM") platform = value;
    plan.changes.push_back({name, value});
  }
  if (const auto xAlone =
          WithoutDeadWaylandFallback(session, platform, outcome, wayland)) {
    std::erase_if(plan.changes, [](const EnvironmentChange& change) {
      return change.name == "QT_QPA_PLATFORM";
    });
    plan.changes.push_back({"QT_QPA_PLATFORM", *xAlone});
  }
  plan.ifQtFindsNone = CannotOpenWindowMessage(session, wayland);

  plan.scaleSettings = session;
  for (auto& [change, notice] : ScaleFallbacks(session)) {
    if (change.name == "QT_SCALE_FACTOR") plan.scaleSettings.scaleFactor = {};
    if (change.name == "QT_FONT_DPI") plan.scaleSettings.fontDpi = {};
    plan.changes.push_back(std::move(change));
    plan.notices.push_back(std::move(notice));
  }

  // Qt speaks for the window to screen readers. A GTK platform theme
  // (QT_QPA_PLATFORMTHEME=gtk3) starts GTK inside the program, and GTK
  // would register an accessibility application of its own, an empty one
  // beside Qt's; this keeps GTK's bridge unloaded.
  plan.changes.push_back({"NO_AT_BRIDGE", "1"});
  plan.ifNoFonts = NoFontsMessage(session);
  return plan;
}

StartupPlan PlanThisStart() {
  return PlanStartup(SessionVariables::FromEnvironment(),
                     [](const std::string& path) {
                       return ProbeWayland(path, kWaylandProbeTimeout);
                     });
}

}  // namespace calc
