#include "platform/platform.h"

namespace gyrocap::platform {

bool ModuleFileName(char* buffer, std::size_t size) {
  if (size == 0) return false;
  buffer[0] = '\0';
  const DWORD limit = static_cast<DWORD>(size);
  const DWORD length = GetModuleFileNameA(moduleHandle, buffer, limit);
  // A name that fills the whole buffer was cut short.
  if (length == 0 || length >= limit) {
    buffer[0] = '\0';
    return false;
  }
  return true;
}

}  // namespace gyrocap::platform
