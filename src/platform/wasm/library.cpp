// Libraries in the browser: a WebAssembly module links everything it runs,
// so there is no library to load. Every load fails as for a file that is not
// there, and the library goes on as it does without the language library
// and the report writer.
#include "platform/platform.h"

namespace gyrocap::platform {

Library LoadLibraryFromPath(const char* /*path*/) { return nullptr; }

Library LoadLibraryByName(const char* /*name*/) { return nullptr; }

EntryPoint FindEntryPoint(Library /*library*/, const char* /*name*/) { return nullptr; }

void UnloadLibrary(Library /*library*/) {}

}  // namespace gyrocap::platform
