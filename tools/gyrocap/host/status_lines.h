// The tool's status window, shared by both platforms' windows: the library
// asks for the line count and the last line, and appends lines. The window
// drops a line that repeats the last one; the tool shows the run log's lines
// instead, which keep every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gyrocap/host_contract.h"

namespace gyrocap::tool {

// The status window's private messages: gyrocap/host_contract.h.
inline constexpr std::size_t kStatusLineBuffer = GYROCAP_STATUS_LINE_BUFFER;

// The window keeps the count of its lines but only the last line's text:
// the library asks for no other, and a run over many files appends lines
// without end.
class StatusLines {
 public:
  // Answers one status message; `handled` is false for any other message.
  std::intptr_t Handle(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                       bool& handled);

 private:
  std::uintptr_t count_ = 0;
  std::string last_;
};

}  // namespace gyrocap::tool
