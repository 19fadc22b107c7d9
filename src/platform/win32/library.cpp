#include "platform/platform.h"

namespace gyrocap::platform {

Library LoadLibraryFromPath(const char* path) { return LoadLibraryA(path); }

Library LoadLibraryByName(const char* name) { return LoadLibraryA(name); }

// A null handle would make GetProcAddress search the host's program.
EntryPoint FindEntryPoint(Library library, const char* name) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<EntryPoint>(
      reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)));
}

void UnloadLibrary(Library library) {
  if (library != nullptr) FreeLibrary(static_cast<HMODULE>(library));
}

}  // namespace gyrocap::platform
