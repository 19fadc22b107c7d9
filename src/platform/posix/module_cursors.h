// The cursor resources built into libgyrocap.so: the same 308-byte cursors,
// under the same names, that Gyrocap.dll carries as Windows resources.
#pragma once

#include <cstddef>

namespace gyrocap::platform {

// Hotspot, bitmap header, colour table, colour mask, transparency mask.
inline constexpr std::size_t kModuleCursorSize = 308;

struct ModuleCursorResource {
  const char* name;            // upper case, as the resource script names it
  const unsigned char* image;  // kModuleCursorSize bytes
};

extern const ModuleCursorResource kModuleCursors[];
extern const std::size_t kModuleCursorCount;

}  // namespace gyrocap::platform
