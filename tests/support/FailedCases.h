// The failures of a sweep over many cases (every installed locale, a long
// table), gathered into one message: how many cases failed, the first few
// of them with what went wrong, and a count of the rest. One fault in the
// engine then reads in a few lines rather than in a page for each case.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace calc::test {

class FailedCases {
 public:
  explicit FailedCases(std::size_t listed = 5) : listed_(listed) {}

  void Add(std::string name, std::string what) {
    if (failures_.size() < listed_) {
      failures_.push_back(std::move(name) + ": " + std::move(what));
    }
    ++count_;
  }

  bool None() const { return count_ == 0; }

  // "3 of 500 locales failed:" and one line for each listed failure, then
  // "... and N more" for those left out.
  std::string Report(std::size_t cases, const std::string& what) const {
    std::string report = std::to_string(count_) + " of " +
                         std::to_string(cases) + " " + what + " failed:";
    for (const std::string& failure : failures_) report += "\n  " + failure;
    if (count_ > failures_.size()) {
      report +=
          "\n  ... and " + std::to_string(count_ - failures_.size()) + " more";
    }
    return report;
  }

 private:
  std::size_t listed_;
  std::size_t count_ = 0;
  std::vector<std::string> failures_;
};

// "'a', 'b', 'c'": texts quoted and joined, for a failure's message.
inline std::string Quoted(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += ", ";
    joined += "'" + text + "'";
  }
  return joined;
}

}  // namespace calc::test
