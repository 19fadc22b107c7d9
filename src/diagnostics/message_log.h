// The run's reporting channel: messages and level 1..3 warnings written to
// the run log, echoed into the host's status window, texts translated through
// the language library. Every stage of the model reports through LogWarning.
#pragma once

#include <cstdint>

#include "diagnostics/warning_hook.h"
#include "platform/platform.h"

namespace gyrocap::diagnostics {

// The text to use for message `key` (never null): the language library's
// translation, or `defaultText` when there is none. The result is valid until
// the next call.
const char* TranslateText(const char* key, const char* defaultText);

// `key` may be null (no translation is looked up); `format` is the built-in
// text, a printf format whose directives the further arguments fill.
[[gnu::format(printf, 2, 3)]] void LogMessage(const char* key, const char* format, ...);
// LogWarning, the level-1 warning, is declared in warning_hook.h.
[[gnu::format(printf, 2, 3)]] void LogWarning2(const char* key, const char* format, ...);
[[gnu::format(printf, 2, 3)]] void LogWarning3(const char* key, const char* format, ...);

// ---- The run's start and end, called by the run frame ----

// The run's log, opened for appending when `logPath` is not null (a failed
// open leaves none), and the run's warning level, taken either way.
void OpenRunLog(const char* logPath, std::uint8_t warningLevel);

// Arms the diagnostics for one run: lines go to `statusWindow` (may be null)
// and the warning count starts at 0.
void BeginRunDiagnostics(platform::Window statusWindow);

// Disarms them: the log is closed, the status window forgotten. Returns the
// number of warnings the run wrote.
[[nodiscard]] std::uint8_t EndRunDiagnostics();

void ResetWarningCount();
std::uint8_t GetWarningCount();
void SetWarningCount(std::uint8_t value);

}  // namespace gyrocap::diagnostics
