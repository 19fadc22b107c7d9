// The run log on Windows: a text stream, which writes every "\n" as CR LF.
#include "platform/platform.h"

namespace gyrocap::platform {

std::FILE* OpenTextForAppend(const char* path) { return std::fopen(path, "a"); }

void WriteText(std::FILE* file, const char* text) { std::fputs(text, file); }

void FlushText(std::FILE* file) { std::fflush(file); }

void CloseText(std::FILE* file) { std::fclose(file); }

}  // namespace gyrocap::platform
