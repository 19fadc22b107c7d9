// The POSIX stand-in for DllMain: when the dynamic loader maps the library,
// record where it lies, so that its file name can be asked for later.
#include <dlfcn.h>

#include <cstring>

#include "platform/platform.h"

namespace gyrocap::platform {

ModuleHandle moduleHandle = nullptr;

namespace {
[[gnu::constructor]] void RecordModuleHandle() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&RecordModuleHandle), &info) != 0) {
    moduleHandle = info.dli_fbase;
  }
}
}  // namespace

bool ModuleFileName(char* buffer, std::size_t size) {
  if (size == 0) return false;
  buffer[0] = '\0';
  Dl_info info{};
  if (moduleHandle == nullptr || dladdr(moduleHandle, &info) == 0 || info.dli_fname == nullptr) {
    return false;
  }
  const std::size_t length = std::strlen(info.dli_fname);
  if (length >= size) return false;
  std::memcpy(buffer, info.dli_fname, length + 1);
  return true;
}

}  // namespace gyrocap::platform
