// Every locale installed on this machine, each as the user's locale: the
// engine calculates in each with its separator. (Odd names for the locale
// are in the engine's UserLocaleTest.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FailedCases.h"
#include "KeyPlayer.h"
#include "LocaleVariables.h"
#include "engine/NumberLocale.h"

namespace calc::test {
namespace {

std::vector<std::string> InstalledLocales() {
  std::vector<std::string> names;
  FILE* list = popen("locale -a", "r");
  if (list == nullptr) return names;
  char line[512];
  while (std::fgets(line, sizeof line, list) != nullptr) {
    std::string name(line);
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
  FailedCases failed;
  for (const auto& name : names) {
    LocaleVariables variables({name});
    KeyPlayer presser(NumberLocale::User().DecimalSeparator());
    const std::string& sep = presser.Engine().DecimalSeparator();
    if (sep.empty()) {
      failed.Add(name, "no separator");
      continue;
    }
    const std::vector<std::string> shown =
        presser.PlaySteps("1 2 | . 5 | + | 1 . 2 5 | = | % | X 2 0 0 =");
    const std::vector<std::string> expected{
        "12" + sep,         "12" + sep + "5",  "12" + sep + "5",
        "1" + sep + "25",   "13" + sep + "75", "0" + sep + "1375",
        "378" + sep + "125"};
    if (shown != expected) {
      failed.Add(name,
                 "showed " + Quoted(shown) + "; expected " + Quoted(expected));
    }
  }
  EXPECT_TRUE(failed.None()) << failed.Report(names.size(), "locales");
}

}  // namespace
}  // namespace calc::test
