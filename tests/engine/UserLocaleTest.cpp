// The separator read from the real locales installed on this machine (the
// test set-up installs Debian's locales-all, so none of these may skip).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "LocaleVariables.h"
#include "engine/NumberLocale.h"

namespace calc {
namespace {

TEST(UserLocale, SeparatorOfTheLocaleTheUserSet) {
  const auto none = std::nullopt;
  const test::NamedLocale cases[] = {
      {"German", {"de_DE.UTF-8"}, ","},
      {"US English", {"en_US.UTF-8"}, "."},
      {"Pashto, a two-byte separator", {"ps_AF"}, "٫"},
      {"LC_NUMERIC apart from LANG", {none, "de_DE.UTF-8", "en_US.UTF-8"}, ","},
      {"LANG alone", {none, none, "de_DE.UTF-8"}, ","},
      {"LC_ALL over LC_NUMERIC", {"en_US.UTF-8", "de_DE.UTF-8"}, "."},
      // Only the numeric category is loaded: a LANG or LC_CTYPE that names
      // no installed locale leaves an installed LC_NUMERIC in force.
      {"LC_NUMERIC installed, LANG not",
       {none, "de_DE.UTF-8", "xx_YY.UTF-8"},
       ","},
      {"LC_NUMERIC under a bogus LC_CTYPE",
       {none, "de_DE.UTF-8", none, "xx_YY.UTF-8"},
       ","},
      {"LANG under a bogus LC_CTYPE",
       {none, none, "de_DE.UTF-8", "bogus"},
       ","},
      {"a locale that is not installed", {"xx_YY.UTF-8"}, "."},
      {"not installed, under LANG", {none, none, "xx_YY.UTF-8"}, "."},
      {"empty", {"", "", ""}, "."},
      {"C", {"C"}, "."},
      {"nothing set", {}, "."},
  };
  for (const auto& c : cases) {
    test::LocaleVariables environment(c.setting);
    EXPECT_EQ(NumberLocale::User().DecimalSeparator(), c.separator) << c.what;
  }
}

TEST(UserLocale, GlobalLocaleOfTheProcessIsNotUsed) {
  // The toolkit sets the process's locale at start; conversions must not
  // follow it. Under a German global locale the engine's own separator
  // still decides.
  test::LocaleVariables environment({"de_DE.UTF-8"});
  ASSERT_NE(setlocale(LC_ALL, ""), nullptr);
  const NumberLocale point(".");
  EXPECT_EQ(point.ToText(2.5), "2.5");
  EXPECT_EQ(point.ToNumber("2.5"), 2.5);
  setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace calc
