#pragma once

#include <climits>
#include <cstddef>

#include "gyrocap/host.h"

namespace gyrocap::platform {
// A window is a handle that the page picks and its window handler knows; the
// library passes it on and never reads through it.
using Window = GyrocapWindow*;
using ModuleHandle = const void*;
inline constexpr char kFolderSeparator = '/';
inline constexpr std::size_t kMaxPath = PATH_MAX;
}  // namespace gyrocap::platform
