// The lines of the tool's status window, shared by both platforms' windows:
// the library asks for the line count and the last line, and appends lines.
// The window drops a line that repeats the last one; the tool shows the run
// log's lines instead, which keep every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gyrocap/host_contract.h"

namespace gyrocap::tool {

// The status window's private messages: gyrocap/host_contract.h.
inline constexpr std::size_t kStatusLineBuffer = GYROCAP_STATUS_LINE_BUFFER;

class StatusLines {
 public:
  // Answers one status message; `handled` is false for any other message.
  std::intptr_t Handle(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                       bool& handled);

 private:
  std::vector<std::string> lines_;
};

}  // namespace gyrocap::tool
