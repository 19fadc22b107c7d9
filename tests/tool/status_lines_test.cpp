// The tool's status window as the library uses it: the count of lines, the
// last line, and the lines it appends, however many a run appends.
#include "host/status_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace gyrocap::tool {
namespace {

std::intptr_t Send(StatusLines& window, std::uint32_t message, std::uintptr_t wParam,
                   const void* lParam) {
  bool handled = false;
  const std::intptr_t result =
      window.Handle(message, wParam, reinterpret_cast<std::intptr_t>(lParam), handled);
  EXPECT_TRUE(handled);
  return result;
}

std::string LastLine(StatusLines& window) {
  char buffer[kStatusLineBuffer] = "untouched";
  const auto count = Send(window, GYROCAP_STATUS_GET_LINE_COUNT, 0, nullptr);
  Send(window, GYROCAP_STATUS_GET_LINE, static_cast<std::uintptr_t>(count - 1), buffer);
  return buffer;
}

TEST(StatusLinesTest, CountsEveryLineAndGivesTheLastOne) {
  StatusLines window;
  EXPECT_EQ(Send(window, GYROCAP_STATUS_GET_LINE_COUNT, 0, nullptr), 0);
  // An empty list: the index −1 leaves the buffer as it is.
  EXPECT_EQ(LastLine(window), "untouched");

  for (int i = 0; i < 100000; ++i) {
    const std::string line = "Warning: line " + std::to_string(i);
    Send(window, GYROCAP_STATUS_APPEND_LINE, 0, line.c_str());
  }
  EXPECT_EQ(Send(window, GYROCAP_STATUS_GET_LINE_COUNT, 0, nullptr), 100000);
  EXPECT_EQ(LastLine(window), "Warning: line 99999");

  // A line longer than the library's buffer is cut to fit, with its zero.
  const std::string longLine(kStatusLineBuffer + 10, 'x');
  Send(window, GYROCAP_STATUS_APPEND_LINE, 0, longLine.c_str());
  EXPECT_EQ(LastLine(window), std::string(kStatusLineBuffer - 1, 'x'));

  bool handled = true;
  window.Handle(0x400, 0, 0, handled);
  EXPECT_FALSE(handled);
}

}  // namespace
}  // namespace gyrocap::tool
