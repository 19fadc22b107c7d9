// The run log on POSIX. A Windows text stream turns every "\n" into CR LF;
// the log's bytes are the same on both builds, so this one does it by hand.
#include <cstring>

#include "platform/platform.h"

namespace gyrocap::platform {

std::FILE* OpenTextForAppend(const char* path) { return std::fopen(path, "a"); }

void WriteText(std::FILE* file, const char* text) {
  for (const char* rest = text; *rest != '\0';) {
    const char* lineBreak = std::strchr(rest, '\n');
    if (lineBreak == nullptr) {
      std::fputs(rest, file);
      return;
    }
    std::fwrite(rest, 1, static_cast<std::size_t>(lineBreak - rest), file);
    std::fputs("\r\n", file);
    rest = lineBreak + 1;
  }
}

void FlushText(std::FILE* file) { std::fflush(file); }

void CloseText(std::FILE* file) { std::fclose(file); }

}  // namespace gyrocap::platform
