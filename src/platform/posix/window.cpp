// Window messages on POSIX: a window is a GyrocapWindow whose procedure
// handles its messages; the thread's queue is what GyrocapPostMessage fills.
#include <deque>

#include "platform/platform.h"

namespace gyrocap::platform {
namespace {
struct QueuedMessage {
  GyrocapWindow* window;
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
};
thread_local std::deque<QueuedMessage> threadQueue;
}  // namespace

std::intptr_t SendWindowMessage(Window window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
  if (window == nullptr || window->procedure == nullptr) return 0;
  return window->procedure(window, message, wParam, lParam);
}

bool DispatchNextMessage() {
  if (threadQueue.empty()) return false;
  const QueuedMessage next = threadQueue.front();
  threadQueue.pop_front();
  // A message posted to no window is a thread message: nothing to dispatch it to.
  if (next.window != nullptr && next.window->procedure != nullptr) {
    next.window->procedure(next.window, next.message, next.wParam, next.lParam);
  }
  return true;
}

}  // namespace gyrocap::platform

extern "C" void GyrocapPostMessage(GyrocapWindow* window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
  gyrocap::platform::threadQueue.push_back({window, message, wParam, lParam});
}
