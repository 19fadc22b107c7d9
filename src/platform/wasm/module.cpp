// The module in the browser: linked into the page's WebAssembly module, it
// has no file of its own, so it has no folder to find a report writer in.
#include "platform/platform.h"

namespace gyrocap::platform {
namespace {
// Stands for the module; only its address matters.
constexpr char kModule = 0;
}  // namespace

ModuleHandle moduleHandle = &kModule;

bool ModuleFileName(char* buffer, std::size_t size) {
  if (size != 0) buffer[0] = '\0';
  return false;
}

}  // namespace gyrocap::platform
