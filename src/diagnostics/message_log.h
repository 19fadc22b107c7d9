// The run's reporting channel: messages and level 1..3 warnings written to
// the run log, echoed into the host's status window, texts translated through
// the language library. Every stage of the model reports through LogWarning.
#pragma once

#include <cstdint>

namespace gyrocap::diagnostics {

// The text to use for message `key` (never null): the language library's
// translation, or `defaultText` when there is none. The result is valid until
// the next call.
const char* TranslateText(const char* key, const char* defaultText);

// `key` may be null (no translation is looked up); `format` is the built-in
// text, a printf format whose directives the further arguments fill.
[[gnu::format(printf, 2, 3)]] void LogMessage(const char* key, const char* format, ...);
[[gnu::format(printf, 2, 3)]] void LogWarning(const char* key, const char* format, ...);
[[gnu::format(printf, 2, 3)]] void LogWarning2(const char* key, const char* format, ...);
[[gnu::format(printf, 2, 3)]] void LogWarning3(const char* key, const char* format, ...);

void ResetWarningCount();
std::uint8_t GetWarningCount();
void SetWarningCount(std::uint8_t value);

}  // namespace gyrocap::diagnostics
