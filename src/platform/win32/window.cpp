#include "platform/platform.h"

namespace gyrocap::platform {

std::intptr_t SendWindowMessage(Window window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
  return SendMessageA(window, message, wParam, lParam);
}

bool DispatchNextMessage() {
  MSG message;
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return true;
}

}  // namespace gyrocap::platform
