// The two platform services the shipped plug-ins need, with one
// implementation per platform (posix.cpp, win32.cpp, chosen by the build).
#pragma once

#include <string>

namespace gyrocap::plugin {

// The value of a variable of the process environment; empty when it is unset.
std::string EnvironmentValue(const char* name);

// The full file name of the loaded module that holds `address`; empty when
// it cannot be had.
std::string ModuleFileOf(const void* address);

// The folder part of a file name, with its trailing separator ('/' or '\\');
// empty for a bare name.
std::string FolderOf(const std::string& fileName);

}  // namespace gyrocap::plugin
