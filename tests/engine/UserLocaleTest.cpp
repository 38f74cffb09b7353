// The separator read from the real locales installed on this machine (the
// test set-up installs Debian's locales-all, so none of these may skip),
// however the session names them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "FailedCases.h"
#include "LocaleVariables.h"
#include "engine/NumberLocale.h"

namespace calc {
namespace {

// The variables as a session sets them, in ordinary and in odd ways: names
// that are not installed, empty, path-like or absurdly long, and the
// variables in unusual combinations. A locale that does not load leaves
// the point.
TEST(UserLocale, SeparatorOfTheLocaleTheUserSet) {
  const auto unset = std::nullopt;
  const test::NamedLocale cases[] = {
      {"German", {"de_DE.UTF-8"}, ","},
      {"US English", {"en_US.UTF-8"}, "."},
      {"Pashto, a two-byte separator", {"ps_AF"}, "٫"},
      {"LC_NUMERIC apart from LANG",
       {unset, "de_DE.UTF-8", "en_US.UTF-8"},
       ","},
      {"LANG alone", {unset, unset, "de_DE.UTF-8"}, ","},
      {"LC_ALL over LC_NUMERIC", {"en_US.UTF-8", "de_DE.UTF-8"}, "."},
      // Only the numeric category is loaded: a LANG or LC_CTYPE that names
      // no installed locale leaves an installed LC_NUMERIC in force.
      {"LC_NUMERIC installed, LANG not",
       {unset, "de_DE.UTF-8", "xx_YY.UTF-8"},
       ","},
      {"LC_NUMERIC under a bogus LC_CTYPE",
       {unset, "de_DE.UTF-8", unset, "xx_YY.UTF-8"},
       ","},
      {"LANG under a bogus LC_CTYPE",
       {unset, unset, "de_DE.UTF-8", "bogus"},
       ","},
      {"LC_ALL not installed", {"xx_YY.UTF-8"}, "."},
      {"LANG not installed", {unset, unset, "xx_YY.UTF-8"}, "."},
      {"all three empty", {"", "", ""}, "."},
      {"LC_ALL and LANG empty", {"", unset, ""}, "."},
      {"C", {"C"}, "."},
      {"POSIX", {"POSIX"}, "."},
      {"nothing set", {}, "."},
      {"C.UTF-8 over a German LANG", {"C.UTF-8", unset, "de_DE.UTF-8"}, "."},
      {"an empty LC_ALL counts as unset", {"", unset, "de_DE.UTF-8"}, ","},
      {"LC_ALL not installed hides an installed LC_NUMERIC",
       {"xx_YY", "de_DE"},
       "."},
      {"LC_NUMERIC not installed is not replaced by LANG",
       {unset, "xx_YY.UTF-8", "de_DE.UTF-8"},
       "."},
      {"C numbers in a German session", {unset, "C", "de_DE.UTF-8"}, "."},
      {"a path out of the locale folder", {"../../de_DE.UTF-8"}, "."},
      {"a path inside the name", {"de_DE.UTF-8/../xx"}, "."},
      {"printf directives", {"%s%s%n%n"}, "."},
      {"ten thousand letters", {std::string(10'000, 'a')}, "."},
      {"an unknown character set", {"de_DE.ISO-8859-99"}, "."},
      {"the character set spelt the short way", {"de_DE.utf8"}, ","},
      {"an 8-bit character set", {"de_DE.ISO-8859-1"}, ","},
  };
  test::FailedCases failed;
  for (const auto& c : cases) {
    test::LocaleVariables environment(c.setting);
    const std::string separator = NumberLocale::User().DecimalSeparator();
    if (separator != c.separator) {
      failed.Add(c.what, "separator '" + separator + "', expected '" +
                             c.separator + "'");
    }
  }
  EXPECT_TRUE(failed.None()) << failed.Report(std::size(cases), "settings");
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
