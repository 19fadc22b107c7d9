// Reading back what a run appended to its log: the library writes its
// warnings there, and the tool reads each call's lines from where the log
// ended before the call.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gyrocap::tool {

// A log the host keeps open to read it back, instead of finding it by its
// path and opening it again for every call of the library (a process that
// calls the library many times, the Python package). The library still
// opens the log by the path its record names.
class LogReader {
 public:
  virtual ~LogReader() = default;
  // The size of the file in bytes; 0 when it cannot be told.
  [[nodiscard]] virtual std::uint64_t Size() const = 0;
  // The bytes from byte `offset` on; none when they cannot be read or the
  // file is shorter than `offset`.
  [[nodiscard]] virtual std::optional<std::string> BytesFrom(std::uint64_t offset) const = 0;
};

// The file `path` kept open for reading back, where the platform keeps
// files open so (host/<platform>/host.cpp); null where it does not, or when
// the file cannot be opened: then read it by its path.
std::unique_ptr<LogReader> OpenLogReader(const std::string& path);

// The size of the file in bytes; 0 when it does not exist.
std::uint64_t FileSize(const std::string& path);
// The bytes of the file from byte `offset` on; none when it cannot be read
// or is shorter than `offset`.
std::optional<std::string> BytesFrom(const std::string& path, std::uint64_t offset);
// The lines of the file from byte `offset` on, each without its line break
// (LF or CR LF): what a run appended to its log. None when the file cannot
// be read or is shorter than `offset`.
std::optional<std::vector<std::string>> LinesFrom(const std::string& path, std::uint64_t offset);
// The same, of a log kept open.
std::optional<std::vector<std::string>> LinesFrom(const LogReader& log, std::uint64_t offset);

}  // namespace gyrocap::tool
