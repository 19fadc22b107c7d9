// The one function through which the capacity model and the run frame report
// doubtful input. message_log.cpp implements it (log, status window, count,
// translation); the model's own tests stand in for it with a recorder, so the
// model links nothing of the diagnostics.
#pragma once

namespace gyrocap::diagnostics {

// A level-1 warning: `key` is the message key of its translation (may be
// null: no translation is looked up), `format` the built-in text, a printf
// format whose directives the further arguments fill.
[[gnu::format(printf, 2, 3)]] void LogWarning(const char* key, const char* format, ...);

}  // namespace gyrocap::diagnostics
