// A host status window for the tests: a real, hidden top-level window of a
// class of our own, so that it can own message boxes, whose procedure keeps
// the list of lines the way the host's status list does. It answers the four
// status messages and records every one of them, and every test message
// posted to it, in the order its procedure saw them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gyrocap/host_contract.h"

namespace gyrocap::testing {

inline constexpr UINT kStatusGetLineCount = GYROCAP_STATUS_GET_LINE_COUNT;
inline constexpr UINT kStatusGetLine = GYROCAP_STATUS_GET_LINE;
inline constexpr UINT kStatusAppendLine = GYROCAP_STATUS_APPEND_LINE;
inline constexpr UINT kStatusAfterAppend = GYROCAP_STATUS_AFTER_APPEND;
// Posted by the tests to see whether the library drains the queue.
inline constexpr UINT kTestMessage = WM_APP + 17;

// One message as the status window's procedure received it.
struct StatusEvent {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::string text;  // the appended text for kStatusAppendLine

  friend bool operator==(const StatusEvent&, const StatusEvent&) = default;
};

class StatusWindow {
 public:
  explicit StatusWindow(std::vector<std::string> initialLines = {});
  ~StatusWindow();
  StatusWindow(const StatusWindow&) = delete;
  StatusWindow& operator=(const StatusWindow&) = delete;

  [[nodiscard]] HWND handle() const { return window_; }

  // Queues a test message for this window; `tag` comes back in the event.
  void PostTestMessage(WPARAM tag) const;
  // Takes the waiting test messages off the queue without dispatching them
  // and returns their tags: what the library left behind.
  std::vector<WPARAM> TakeWaitingTestMessages() const;

  // The messages of the four status numbers alone, in order.
  [[nodiscard]] std::vector<UINT> StatusMessageNumbers() const;

  std::vector<std::string> lines;
  std::vector<StatusEvent> events;
  std::vector<HCURSOR> cursors;  // current when each status message arrived

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
};

}  // namespace gyrocap::testing
