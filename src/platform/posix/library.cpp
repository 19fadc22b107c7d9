#include <dlfcn.h>

#include "platform/platform.h"

namespace gyrocap::platform {

// dlopen searches the ordinary library path only for a name without a slash,
// and takes a name with one as a path: the same split as LoadLibraryA's.
Library LoadLibraryFromPath(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }

Library LoadLibraryByName(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

EntryPoint FindEntryPoint(Library library, const char* name) {
  return reinterpret_cast<EntryPoint>(dlsym(library, name));
}

void UnloadLibrary(Library library) { dlclose(library); }

}  // namespace gyrocap::platform
