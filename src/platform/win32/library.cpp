#include "platform/platform.h"

namespace gyrocap::platform {

Library LoadLibraryFromPath(const char* path) { return LoadLibraryA(path); }

Library LoadLibraryByName(const char* name) { return LoadLibraryA(name); }

EntryPoint FindEntryPoint(Library library, const char* name) {
  return reinterpret_cast<EntryPoint>(
      reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)));
}

void UnloadLibrary(Library library) { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace gyrocap::platform
