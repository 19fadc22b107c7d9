#include <windows.h>

#include "plugin_platform.h"

namespace gyrocap::plugin {

// The process environment block: a variable the host set with
// SetEnvironmentVariable is seen even when the C runtime's copy predates it.
std::string EnvironmentValue(const char* name) {
  char small[MAX_PATH];
  DWORD length = GetEnvironmentVariableA(name, small, sizeof small);
  if (length == 0) return "";
  if (length < sizeof small) return std::string(small, length);
  std::string value(length, '\0');
  length = GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
  value.resize(length);
  return value;
}

std::string ModuleFileOf(const void* address) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<const char*>(address), &module)) {
    return "";
  }
  char name[MAX_PATH];
  const DWORD length = GetModuleFileNameA(module, name, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "";
  return std::string(name, length);
}

}  // namespace gyrocap::plugin
