// The user's locale as the environment names it, at its oddest: names that
// are not installed, empty, path-like or absurdly long, the variables in
// unusual combinations, and every locale installed on this machine.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "KeyPlayer.h"
#include "LocaleVariables.h"
#include "engine/NumberLocale.h"

namespace calc::test {
namespace {

TEST(OddLocaleNames, SeparatorIsThePointUnlessALocaleLoads) {
  const auto unset = std::nullopt;
  // A setting gives LC_ALL, LC_NUMERIC and LANG in that order, and the first one that is set and
  // not empty decides alone. So {"", unset, "de_DE.UTF-8"} reaches LANG and expects a comma, while
  // {"xx_YY", "de_DE"} stops at LC_ALL, which does not load, and expects the point.
  const NamedLocale cases[] = {
      {"LC_ALL not installed", {"xx_YY.UTF-8"}, "."},
      {"LANG not installed", {unset, unset, "xx_YY.UTF-8"}, "."},
      {"LC_ALL and LANG empty", {"", unset, ""}, "."},
      {"C", {"C"}, "."},
      {"POSIX", {"POSIX"}, "."},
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
  for (const auto& c : cases) {
    // Must stand before the call to User(), so that the lookup meets this row's variables.
    LocaleVariables variables(c.setting);
    EXPECT_EQ(NumberLocale::User().DecimalSeparator(), c.separator) << c.what;
  }
}

// A failed popen gives an empty list, which the size check in the test below turns into a failure.
std::vector<std::string> InstalledLocales() {
  std::vector<std::string> names;
  FILE* list = popen("locale -a", "r");
  if (list == nullptr) return names;
  char line[512];
  while (std::fgets(line, sizeof line, list) != nullptr) {
    std::string name(line);
    // fgets leaves the line end in the buffer, where it would become part of the locale name.
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
      name.pop_back();
    }
    if (!name.empty()) names.push_back(name);
  }
  pclose(list);
  return names;
}

TEST(InstalledLocales, EachOneCalculates) {
  const auto names = InstalledLocales();
  // The test set-up installs every locale Debian ships; a handful would mean
  // the list was not read.
  ASSERT_GT(names.size(), 100u) << "is locales-all installed?";
  for (const auto& name : names) {
    LocaleVariables variables({name});
    KeyPlayer presser(NumberLocale::User().DecimalSeparator());
    const std::string& sep = presser.Engine().DecimalSeparator();
    // An empty separator would vanish from the expected texts as well, so the test ends here
    // instead of comparing them.
    ASSERT_FALSE(sep.empty()) << name;
    // 12.5 + 1.25 gives 13.75, and percent shows a hundredth of it, 0.1375. X first multiplies
    // 13.75 by that share, giving 1.890625, and 200 times this is 378.125.
    EXPECT_EQ(
        presser.PlaySteps("1 2 | . 5 | + | 1 . 2 5 | = | % | X 2 0 0 ="),
        (std::vector<std::string>{
            "12" + sep, "12" + sep + "5", "12" + sep + "5", "1" + sep + "25",
            "13" + sep + "75", "0" + sep + "1375", "378" + sep + "125"}))
        << name;
  }
}

}  // namespace
}  // namespace calc::test
