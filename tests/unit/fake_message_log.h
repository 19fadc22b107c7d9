// A stand-in for the run log in the model's unit tests: every LogWarning is
// kept, key and formatted text, in the order issued.
#pragma once

#include <string>
#include <vector>

namespace gyrocap::testing {

struct LoggedWarning {
  std::string key;
  std::string text;

  bool operator==(const LoggedWarning&) const = default;
};

// The warnings issued since the last call, oldest first.
std::vector<LoggedWarning> TakeWarnings();

}  // namespace gyrocap::testing
