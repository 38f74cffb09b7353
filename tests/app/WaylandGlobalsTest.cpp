// Where the probe looks for the compositor. What it reads from real
// compositors and from broken ones is shown by wayland_probe_test.py.
#include <gtest/gtest.h>

#include "app/WaylandGlobals.h"

namespace calc {
namespace {

TEST(WaylandGlobals, SocketPathFromTheSessionVariables) {
  const auto unset = std::nullopt;
  struct Case {
    const char* what;
    std::optional<std::string> display, runtimeDir;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"a name in the runtime directory", "wayland-1", "/run/user/1000",
       "/run/user/1000/wayland-1"},
      {"no WAYLAND_DISPLAY: the default name", unset, "/run/user/1000",
       "/run/user/1000/wayland-0"},
      {"an absolute path stands for itself", "/tmp/compositor",
       "/run/user/1000", "/tmp/compositor"},
      {"an absolute path needs no runtime directory", "/tmp/compositor", unset,
       "/tmp/compositor"},
      {"a name without a runtime directory", "wayland-0", unset, unset},
      {"a name with an empty runtime directory", "wayland-0", "", unset},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WaylandSocketPath(c.display, c.runtimeDir), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace calc
