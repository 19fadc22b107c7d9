// What the test plug-ins share: a line appended to the file that an
// environment variable names, so a test sees how the plug-in was called.
// Plain C text only: a plug-in that instantiates library templates can be
// kept mapped by the loader after dlclose, and its unloading would not show.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace gyrocap::testing {

inline void AppendRecordLine(const char* variable, const char* line) {
  const char* path = std::getenv(variable);
  if (path == nullptr || *path == '\0') return;
  // Binary, so the line's bytes are the same on both builds.
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fputs(line, file);
    std::fputc('\n', file);
    std::fclose(file);
  }
}

}  // namespace gyrocap::testing
