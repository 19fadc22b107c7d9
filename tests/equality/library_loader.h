// The one platform-specific piece of the equality program: loading the
// library and calling its entry point as a host without a status window
// does. library_loader_posix.cpp uses dlopen, library_loader_win32.cpp
// LoadLibrary, library_loader_wasm.cpp the library linked in; CMake builds
// the one that fits.
#pragma once

#include <cstdint>
#include <string>

namespace gyrocap::equality {

// The library this build of the program was built with.
std::string DefaultLibraryPath();

// Loads the library at `path` and looks up ObjectEvaluate; on failure
// returns false with the reason in `error`.
bool LoadLibraryAt(const std::string& path, std::string& error);

// ObjectEvaluate of the loaded library, with no status window.
std::int32_t Evaluate(void* record, void* options, std::int32_t scenarioIndex,
                      std::uint8_t* warningTally);

}  // namespace gyrocap::equality
