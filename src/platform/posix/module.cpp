// The POSIX stand-in for DllMain: when the dynamic loader maps the library,
// record where it lies and the full name of the file it came from.
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

#include "platform/platform.h"

namespace gyrocap::platform {

ModuleHandle moduleHandle = nullptr;

namespace {

// The loader keeps the name as the host gave it, which may be relative to the
// working folder of that moment; it is made absolute here, at load, the way
// GetModuleFileNameA always reports it. Empty when it cannot be had whole.
char moduleFileName[kMaxPath] = {};

bool AbsoluteName(const char* name, char* buffer, std::size_t size) {
  const std::size_t nameLength = std::strlen(name);
  if (name[0] == '/') {
    if (nameLength >= size) return false;
    std::memcpy(buffer, name, nameLength + 1);
    return true;
  }
  if (getcwd(buffer, size) == nullptr) return false;
  const std::size_t folderLength = std::strlen(buffer);
  if (folderLength + 1 + nameLength >= size) return false;
  buffer[folderLength] = '/';
  std::memcpy(buffer + folderLength + 1, name, nameLength + 1);
  return true;
}

[[gnu::constructor]] void RecordModuleHandle() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&RecordModuleHandle), &info) == 0) return;
  moduleHandle = info.dli_fbase;
  if (info.dli_fname == nullptr || info.dli_fname[0] == '\0' ||
      !AbsoluteName(info.dli_fname, moduleFileName, sizeof moduleFileName)) {
    moduleFileName[0] = '\0';
  }
}

}  // namespace

bool ModuleFileName(char* buffer, std::size_t size) {
  if (size == 0) return false;
  buffer[0] = '\0';
  const std::size_t length = std::strlen(moduleFileName);
  if (length == 0 || length >= size) return false;
  std::memcpy(buffer, moduleFileName, length + 1);
  return true;
}

}  // namespace gyrocap::platform
