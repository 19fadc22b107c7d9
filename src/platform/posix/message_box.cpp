#include <cstdio>

#include "platform/platform.h"

namespace gyrocap::platform {
namespace {
int DefaultMessageBox(GyrocapWindow* /*owner*/, const char* text, const char* caption,
                      std::uint32_t /*style*/) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  return 1;  // IDOK
}
GyrocapMessageBoxHandler messageBoxHandler = DefaultMessageBox;
}  // namespace

void ShowMessageBox(Window owner, const char* text, const char* caption, std::uint32_t style) {
  messageBoxHandler(owner, text, caption, style);
}

}  // namespace gyrocap::platform

extern "C" void GyrocapSetMessageBoxHandler(GyrocapMessageBoxHandler handler) {
  gyrocap::platform::messageBoxHandler =
      handler != nullptr ? handler : gyrocap::platform::DefaultMessageBox;
}
