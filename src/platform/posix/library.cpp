#include <dlfcn.h>

#include "platform/platform.h"

namespace gyrocap::platform {

// dlopen searches the ordinary library path only for a name without a slash,
// and takes a name with one as a path: the same split as LoadLibraryA's.
Library LoadLibraryFromPath(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }

Library LoadLibraryByName(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

// A null handle would make dlsym search every loaded object and dlclose
// fail; neither is asked of a library that was not loaded.
EntryPoint FindEntryPoint(Library library, const char* name) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<EntryPoint>(dlsym(library, name));
}

void UnloadLibrary(Library library) {
  if (library != nullptr) dlclose(library);
}

}  // namespace gyrocap::platform
