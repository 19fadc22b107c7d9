#include "fake_message_log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "diagnostics/warning_hook.h"

namespace gyrocap::testing {
namespace {

std::vector<LoggedWarning>& warnings() {
  static std::vector<LoggedWarning> issued;
  return issued;
}

}  // namespace

std::vector<LoggedWarning> TakeWarnings() { return std::exchange(warnings(), {}); }

}  // namespace gyrocap::testing

namespace gyrocap::diagnostics {

void LogWarning(const char* key, const char* format, ...) {
  char text[4096];
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  testing::warnings().push_back({key != nullptr ? key : "", text});
}

}  // namespace gyrocap::diagnostics
