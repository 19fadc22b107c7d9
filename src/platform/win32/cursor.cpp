#include "platform/platform.h"

namespace gyrocap::platform {

Cursor LoadWaitCursor() { return LoadCursorA(nullptr, IDC_WAIT); }

Cursor LoadModuleCursor(const char* name) { return LoadCursorA(moduleHandle, name); }

Cursor SetCurrentCursor(Cursor cursor) {
  return SetCursor(static_cast<HCURSOR>(const_cast<void*>(cursor)));
}

}  // namespace gyrocap::platform
