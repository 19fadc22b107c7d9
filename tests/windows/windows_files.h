// Files and the environment for the Windows tests: a fresh folder per test
// under the user's temporary folder, file helpers, and environment variables
// set so that the test plug-ins' C runtime sees them.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "file_bytes.h"

namespace gyrocap::testing {

class TempFolder {
 public:
  TempFolder() {
    static unsigned counter = 0;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const std::filesystem::path candidate =
          base /
          ("gyrocap-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter));
      if (CreateDirectoryA(candidate.string().c_str(), nullptr)) path_ = candidate;
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The plug-ins read their settings with getenv, from the C runtime's copy
// of the environment, which SetEnvironmentVariable does not reach.
inline void SetVariable(const char* name, const std::string& value) {
  _putenv_s(name, value.c_str());
}

// A folder the test run names in an environment variable; empty when unset.
inline std::string FolderFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace gyrocap::testing
