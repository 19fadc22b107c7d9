#include <windows.h>

#include "library_loader.h"

namespace gyrocap::equality {
namespace {
using ObjectEvaluateFunction = std::int32_t (*)(void* record, void* options,
                                                std::int32_t scenarioIndex, HWND statusWindow,
                                                std::uint8_t* warningTally);
ObjectEvaluateFunction objectEvaluate = nullptr;
}  // namespace

// Gyrocap.dll beside the program.
std::string DefaultLibraryPath() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, length);
  return name.substr(0, name.find_last_of('\\') + 1) + "Gyrocap.dll";
}

bool LoadLibraryAt(const std::string& path, std::string& error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) {
    error = "LoadLibrary failed for " + path + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  objectEvaluate = reinterpret_cast<ObjectEvaluateFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "ObjectEvaluate")));
  if (objectEvaluate == nullptr) {
    error = "no ObjectEvaluate in " + path;
    return false;
  }
  return true;
}

std::int32_t Evaluate(void* record, void* options, std::int32_t scenarioIndex,
                      std::uint8_t* warningTally) {
  return objectEvaluate(record, options, scenarioIndex, nullptr, warningTally);
}

}  // namespace gyrocap::equality
