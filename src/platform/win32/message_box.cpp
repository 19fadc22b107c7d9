#include "platform/platform.h"

namespace gyrocap::platform {

void ShowMessageBox(Window owner, const char* text, const char* caption, std::uint32_t style) {
  MessageBoxA(owner, text, caption, style);
}

}  // namespace gyrocap::platform
