// Reading back what a run appended to its log: the library writes its
// warnings there, and the tool reads each call's lines from where the log
// ended before the call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gyrocap::tool {

// The size of the file in bytes; 0 when it does not exist.
std::uint64_t FileSize(const std::string& path);
// The bytes of the file from byte `offset` on; none when it cannot be read
// or is shorter than `offset`.
std::optional<std::string> BytesFrom(const std::string& path, std::uint64_t offset);
// The lines of the file from byte `offset` on, each without its line break
// (LF or CR LF): what a run appended to its log. None when the file cannot
// be read or is shorter than `offset`.
std::optional<std::vector<std::string>> LinesFrom(const std::string& path, std::uint64_t offset);

}  // namespace gyrocap::tool
