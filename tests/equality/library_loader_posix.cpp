#include <dlfcn.h>

#include "gyrocap/host.h"
#include "library_loader.h"

namespace gyrocap::equality {
namespace {
GyrocapObjectEvaluateFunction objectEvaluate = nullptr;
}

std::string DefaultLibraryPath() { return GYROCAP_LIBRARY_PATH; }

bool LoadLibraryAt(const std::string& path, std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = dlerror();
    return false;
  }
  objectEvaluate = reinterpret_cast<GyrocapObjectEvaluateFunction>(dlsym(handle, "ObjectEvaluate"));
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
