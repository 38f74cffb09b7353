// Sets LC_ALL, LC_NUMERIC and LANG for one case and puts the old values back
// when it goes out of scope. Unset (nullopt) and empty are different.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace calc::test {

class LocaleVariables {
 public:
  LocaleVariables() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value)
                             : std::nullopt);
    }
  }
  ~LocaleVariables() {
    for (std::size_t i = 0; i < saved_.size(); ++i) Set(kNames[i], saved_[i]);
  }
  LocaleVariables(const LocaleVariables&) = delete;
  LocaleVariables& operator=(const LocaleVariables&) = delete;

  void Apply(const std::optional<std::string>& all,
             const std::optional<std::string>& numeric,
             const std::optional<std::string>& lang) {
    Set("LC_ALL", all);
    Set("LC_NUMERIC", numeric);
    Set("LANG", lang);
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::vector<std::optional<std::string>> saved_;
};

}  // namespace calc::test
