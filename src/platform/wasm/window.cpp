// Window messages in the browser: a message to a window is a call of the
// page's window handler (see host_callbacks.js), answered 0 when the page has
// none, as by a window that shows nothing.
//
// The page's events wait in the browser's event loop, which runs only once
// the call has returned: there is no queue the library could drain in the
// middle of a call.
#include "platform/platform.h"

extern "C" std::intptr_t gyrocap_send_window_message(GyrocapWindow* window, std::uint32_t message,
                                                     std::uintptr_t wParam, std::intptr_t lParam);

namespace gyrocap::platform {

std::intptr_t SendWindowMessage(Window window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
  if (window == nullptr) return 0;
  return gyrocap_send_window_message(window, message, wParam, lParam);
}

bool DispatchNextMessage() { return false; }

}  // namespace gyrocap::platform
