// The echo of the run's lines into the host's status window: the host keeps a
// list of lines there and answers four private window messages.
#pragma once

#include <cstdint>

#include "gyrocap/host_contract.h"

namespace gyrocap::diagnostics {

// The messages and what they carry: gyrocap/host_contract.h.
inline constexpr std::uint32_t STATUS_GET_LINE_COUNT = GYROCAP_STATUS_GET_LINE_COUNT;
inline constexpr std::uint32_t STATUS_GET_LINE = GYROCAP_STATUS_GET_LINE;
inline constexpr std::uint32_t STATUS_APPEND_LINE = GYROCAP_STATUS_APPEND_LINE;
inline constexpr std::uint32_t STATUS_AFTER_APPEND = GYROCAP_STATUS_AFTER_APPEND;

// Appends `text` (at most 4095 characters) to the status window unless it is
// the list's last line, then lets the host's interface catch up.
void EchoStatus(const char* text);

// Dispatches every message waiting in the calling thread's queue.
void PumpMessages();

}  // namespace gyrocap::diagnostics
