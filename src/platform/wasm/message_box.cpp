// Message boxes in the browser: handed to the page's box handler (see
// host_callbacks.js). Without one the box goes to standard error, as on POSIX
// by default.
#include <cstdio>

#include "platform/platform.h"

// -1 when the page has no box handler; otherwise the button pressed.
extern "C" int gyrocap_show_message_box(GyrocapWindow* owner, const char* text, const char* caption,
                                        std::uint32_t style);

namespace gyrocap::platform {

void ShowMessageBox(Window owner, const char* text, const char* caption, std::uint32_t style) {
  if (gyrocap_show_message_box(owner, text, caption, style) == -1) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
}

}  // namespace gyrocap::platform
