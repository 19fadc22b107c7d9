// LoadCursorA on POSIX: the module's cursors by name, without regard to case.
// The handle is the address of the cursor's resource bytes, so a host (or a
// test) can see which picture is current.
#include "module_cursors.h"
#include "platform/platform.h"

namespace gyrocap::platform {
namespace {

// Resource names are plain ASCII; the comparison ignores the locale.
char UpperCase(char letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

bool SameName(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (UpperCase(*a) != UpperCase(*b)) return false;
  }
  return *a == *b;
}

}  // namespace

Cursor LoadModuleCursor(const char* name) {
  if (name == nullptr) return nullptr;
  for (std::size_t i = 0; i < kModuleCursorCount; ++i) {
    if (SameName(name, kModuleCursors[i].name)) return kModuleCursors[i].image;
  }
  return nullptr;
}

}  // namespace gyrocap::platform
