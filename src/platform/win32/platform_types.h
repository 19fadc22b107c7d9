#pragma once

#include <windows.h>

#include <cstddef>

namespace gyrocap::platform {
using Window = HWND;
using ModuleHandle = HMODULE;
inline constexpr char kFolderSeparator = '\\';
// The longest name GetModuleFileNameA gives.
inline constexpr std::size_t kMaxPath = 32768;
}  // namespace gyrocap::platform
