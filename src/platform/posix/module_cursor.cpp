#include "platform/platform.h"

namespace gyrocap::platform {

// The cursor images are not built into the POSIX library yet.
Cursor LoadModuleCursor(const char* /*name*/) { return nullptr; }

}  // namespace gyrocap::platform
