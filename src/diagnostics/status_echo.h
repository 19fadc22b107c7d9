// The echo of the run's lines into the host's status window: the host keeps a
// list of lines there and answers four private window messages.
#pragma once

#include <cstdint>

namespace gyrocap::diagnostics {

inline constexpr std::uint32_t STATUS_GET_LINE_COUNT = 1174;  // WM_USER + 150
inline constexpr std::uint32_t STATUS_GET_LINE = 1188;        // WM_USER + 164
inline constexpr std::uint32_t STATUS_APPEND_LINE = 1199;     // WM_USER + 175
inline constexpr std::uint32_t STATUS_AFTER_APPEND = 1257;    // WM_USER + 233

// Appends `text` (at most 4095 characters) to the status window unless it is
// the list's last line, then lets the host's interface catch up.
void EchoStatus(const char* text);

// Dispatches every message waiting in the calling thread's queue.
void PumpMessages();

}  // namespace gyrocap::diagnostics
