// WebAssembly loads no libraries at run time: the library is linked into this
// program, and its ObjectEvaluate is the only one there is.
#include "gyrocap/host.h"
#include "library_loader.h"

namespace gyrocap::equality {
namespace {
constexpr char kLinkedLibrary[] = "the library linked into this module";
}

std::string DefaultLibraryPath() { return kLinkedLibrary; }

bool LoadLibraryAt(const std::string& path, std::string& error) {
  if (path != kLinkedLibrary) {
    error = "this build links the library and loads no other: " + path;
    return false;
  }
  return true;
}

std::int32_t Evaluate(void* record, void* options, std::int32_t scenarioIndex,
                      std::uint8_t* warningTally) {
  return ObjectEvaluate(record, options, scenarioIndex, nullptr, warningTally);
}

}  // namespace gyrocap::equality
