// A host's status window for the POSIX tests: it keeps its list of lines,
// answers the four status messages as the host does, and writes every message
// it receives into an event list shared with a queue target, so a test sees
// the order of sends and dispatches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gyrocap/host.h"

namespace gyrocap::testing {

inline constexpr std::uint32_t kGetLineCount = GYROCAP_STATUS_GET_LINE_COUNT;
inline constexpr std::uint32_t kGetLine = GYROCAP_STATUS_GET_LINE;
inline constexpr std::uint32_t kAppendLine = GYROCAP_STATUS_APPEND_LINE;
inline constexpr std::uint32_t kAfterAppend = GYROCAP_STATUS_AFTER_APPEND;
inline constexpr std::size_t kLineBufferSize = GYROCAP_STATUS_LINE_BUFFER;

struct WindowEvent {
  std::string what;  // "send" to the status window, "dispatch" to a queue target
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;

  friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

struct StatusWindow : GyrocapWindow {
  explicit StatusWindow(std::vector<WindowEvent>& eventList) : events(eventList) {
    procedure = &Procedure;
  }

  std::vector<WindowEvent>& events;
  std::vector<std::string> lines;
  // Replaces the answer to STATUS_GET_LINE when set: gets the buffer.
  std::function<void(char*)> answerGetLine;

  // The messages of the events, in order.
  [[nodiscard]] std::vector<std::uint32_t> Messages() const {
    std::vector<std::uint32_t> messages;
    for (const WindowEvent& event : events) messages.push_back(event.message);
    return messages;
  }

 private:
  static std::intptr_t Procedure(GyrocapWindow* window, std::uint32_t message,
                                 std::uintptr_t wParam, std::intptr_t lParam) {
    auto& self = *static_cast<StatusWindow*>(window);
    self.events.push_back({"send", message, wParam, lParam});
    switch (message) {
      case kGetLineCount:
        return static_cast<std::intptr_t>(self.lines.size());
      case kGetLine: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (self.answerGetLine) {
          self.answerGetLine(buffer);
        } else if (wParam < self.lines.size()) {
          const std::string& line = self.lines[wParam];
          const std::size_t length = std::min(line.size(), kLineBufferSize - 1);
          std::memcpy(buffer, line.data(), length);
          buffer[length] = '\0';
        }
        return 0;
      }
      case kAppendLine:
        self.lines.emplace_back(reinterpret_cast<const char*>(lParam));
        return 0;
      default:
        return 0;
    }
  }
};

// A window that only notes the messages dispatched to it from the queue.
struct QueueTarget : GyrocapWindow {
  explicit QueueTarget(std::vector<WindowEvent>& eventList) : events(eventList) {
    procedure = &Procedure;
  }
  std::vector<WindowEvent>& events;

 private:
  static std::intptr_t Procedure(GyrocapWindow* window, std::uint32_t message,
                                 std::uintptr_t wParam, std::intptr_t lParam) {
    static_cast<QueueTarget*>(window)->events.push_back({"dispatch", message, wParam, lParam});
    return 0;
  }
};

}  // namespace gyrocap::testing
