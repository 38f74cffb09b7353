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

struct LocaleCase {
  const char* what;
  std::optional<std::string> all, numeric, lang;
  const char* separator;
};

TEST(UserLocale, SeparatorOfTheLocaleTheUserSet) {
  const auto none = std::nullopt;
  const LocaleCase cases[] = {
      {"German", "de_DE.UTF-8", none, none, ","},
      {"US English", "en_US.UTF-8", none, none, "."},
      {"Pashto, a two-byte separator", "ps_AF", none, none, "٫"},
      {"LC_NUMERIC apart from LANG", none, "de_DE.UTF-8", "en_US.UTF-8", ","},
      {"LANG alone", none, none, "de_DE.UTF-8", ","},
      {"LC_ALL over LC_NUMERIC", "en_US.UTF-8", "de_DE.UTF-8", none, "."},
      {"a locale that is not installed", "xx_YY.UTF-8", none, none, "."},
      {"not installed, under LANG", none, none, "xx_YY.UTF-8", "."},
      {"empty", "", "", "", "."},
      {"C", "C", none, none, "."},
      {"nothing set", none, none, none, "."},
  };
  for (const auto& c : cases) {
    test::LocaleVariables environment;
    environment.Apply(c.all, c.numeric, c.lang);
    EXPECT_EQ(NumberLocale::User().DecimalSeparator(), c.separator) << c.what;
  }
}

TEST(UserLocale, GlobalLocaleOfTheProcessIsNotUsed) {
  // The toolkit sets the process's locale at start; conversions must not
  // follow it. Under a German global locale the engine's own separator
  // still decides.
  test::LocaleVariables environment;
  environment.Apply("de_DE.UTF-8", std::nullopt, std::nullopt);
  ASSERT_NE(setlocale(LC_ALL, ""), nullptr);
  const NumberLocale point(".");
  EXPECT_EQ(point.ToText(2.5), "2.5");
  EXPECT_EQ(point.ToNumber("2.5"), 2.5);
  setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace calc
