#include "host_status_window.h"

#include <algorithm>
#include <cstring>

namespace gyrocap::testing {
namespace {

constexpr char kClassName[] = "GyrocapTestStatusWindow";

void RegisterOnce(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    return RegisterClassA(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace

StatusWindow::StatusWindow(std::vector<std::string> initialLines) : lines(std::move(initialLines)) {
  RegisterOnce(&StatusWindow::Procedure);
  // Top-level and never shown: a window that can own a message box.
  window_ =
      CreateWindowExA(0, kClassName, "Status", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                      300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), this);
}

StatusWindow::~StatusWindow() {
  TakeWaitingTestMessages();
  if (window_ != nullptr) DestroyWindow(window_);
}

void StatusWindow::PostTestMessage(WPARAM tag) const {
  PostMessageA(window_, kTestMessage, tag, 0);
}

std::vector<WPARAM> StatusWindow::TakeWaitingTestMessages() const {
  std::vector<WPARAM> tags;
  MSG message;
  while (PeekMessageA(&message, window_, kTestMessage, kTestMessage, PM_REMOVE)) {
    tags.push_back(message.wParam);
  }
  return tags;
}

std::vector<UINT> StatusWindow::StatusMessageNumbers() const {
  std::vector<UINT> numbers;
  for (const StatusEvent& event : events) {
    if (event.message != kTestMessage) numbers.push_back(event.message);
  }
  return numbers;
}

LRESULT CALLBACK StatusWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<StatusWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case kStatusGetLineCount:
    case kStatusGetLine:
    case kStatusAppendLine:
    case kStatusAfterAppend:
    case kTestMessage:
      return self->Handle(message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT StatusWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  StatusEvent event{message, wParam, lParam, {}};
  if (message != kTestMessage) cursors.push_back(GetCursor());
  LRESULT result = 0;
  switch (message) {
    case kStatusGetLineCount:
      result = static_cast<LRESULT>(lines.size());
      break;
    case kStatusGetLine: {
      // An index outside the list leaves the caller's buffer alone.
      const std::size_t index = wParam;
      if (index < lines.size()) {
        const std::string& line = lines[index];
        const std::size_t length =
            std::min<std::size_t>(line.size(), GYROCAP_STATUS_LINE_BUFFER - 1);
        char* buffer = reinterpret_cast<char*>(lParam);
        std::memcpy(buffer, line.data(), length);
        buffer[length] = '\0';
      }
      break;
    }
    case kStatusAppendLine:
      event.text = reinterpret_cast<const char*>(lParam);
      lines.push_back(event.text);
      break;
    default:
      break;
  }
  events.push_back(std::move(event));
  return result;
}

}  // namespace gyrocap::testing
