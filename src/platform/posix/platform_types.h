#pragma once

#include <climits>
#include <cstddef>

#include "gyrocap/host.h"

namespace gyrocap::platform {
using Window = GyrocapWindow*;
using ModuleHandle = const void*;
inline constexpr char kFolderSeparator = '/';
inline constexpr std::size_t kMaxPath = PATH_MAX;
}  // namespace gyrocap::platform
