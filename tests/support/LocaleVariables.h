// Sets the locale variables for one case and puts the old values back when it
// goes out of scope. Unset (nullopt) and empty are different.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace calc::test {

// The variables that name the user's numeric locale, and LC_CTYPE, which
// names another category and must not change the separator.
struct LocaleSetting {
  std::optional<std::string> all = {}, numeric = {}, lang = {}, ctype = {};
};

// A row of a locale table: the variables and the separator they give.
struct NamedLocale {
  const char* what;
  LocaleSetting setting;
  const char* separator;
};

class LocaleVariables {
 public:
  explicit LocaleVariables(const LocaleSetting& setting)
      : saved_{Get("LC_ALL"), Get("LC_NUMERIC"), Get("LANG"), Get("LC_CTYPE")} {
    Set(setting);
  }
  ~LocaleVariables() { Set(saved_); }
  LocaleVariables(const LocaleVariables&) = delete;
  LocaleVariables& operator=(const LocaleVariables&) = delete;

 private:
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return value;
  }
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  static void Set(const LocaleSetting& setting) {
    Put("LC_ALL", setting.all);
    Put("LC_NUMERIC", setting.numeric);
    Put("LANG", setting.lang);
    Put("LC_CTYPE", setting.ctype);
  }

  LocaleSetting saved_;
};

}  // namespace calc::test
