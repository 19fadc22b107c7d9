// The lines of the tool's status window, shared by both platforms' windows:
// the library asks for the line count and the last line, and appends lines,
// each of which the tool writes to standard error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gyrocap::tool {

// The status window's private messages.
inline constexpr std::uint32_t kStatusGetLineCount = 1174;
inline constexpr std::uint32_t kStatusGetLine = 1188;
inline constexpr std::uint32_t kStatusAppendLine = 1199;
inline constexpr std::uint32_t kStatusAfterAppend = 1257;
// The library's line buffer, its terminating zero included.
inline constexpr std::size_t kStatusLineBuffer = 4096;

class StatusLines {
 public:
  // Answers one status message; `handled` is false for any other message.
  std::intptr_t Handle(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                       bool& handled);

 private:
  std::vector<std::string> lines_;
};

}  // namespace gyrocap::tool
