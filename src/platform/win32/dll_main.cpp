#include "platform/platform.h"

namespace gyrocap::platform {
ModuleHandle moduleHandle = nullptr;
}

// The load notification: whatever the reason, remember our own module.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/) {
  gyrocap::platform::moduleHandle = instance;
  return TRUE;
}
