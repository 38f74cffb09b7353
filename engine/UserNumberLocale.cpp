// Reads the user's numeric locale from the operating system without touching
// the process's global locale, which the window toolkit owns.
#include <langinfo.h>
#include <locale.h>

#include <string>
#include <utility>

#include "engine/NumberLocale.h"

namespace calc {

NumberLocale NumberLocale::User() {
  // "" asks for the locale named by LC_ALL, then LC_NUMERIC, then LANG.
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return NumberLocale(".");
  const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
  std::string separator = radix != nullptr ? radix : "";
  freelocale(numeric);
  return NumberLocale(std::move(separator));
}

}  // namespace calc
