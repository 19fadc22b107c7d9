#include "host/log_lines.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace gyrocap::tool {

std::uint64_t FileSize(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

std::optional<std::string> BytesFrom(const std::string& path, std::uint64_t offset) {
  // Most calls append nothing: then the file need not be opened. Else the
  // size known here is what is read, with one seek: a run log is read back
  // after every call of the library.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size < offset) return std::nullopt;
  if (size == offset) return std::string();
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(static_cast<std::uint64_t>(size) - offset), '\0');
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) return std::nullopt;
  return bytes;
}

namespace {

std::optional<std::vector<std::string>> Lines(const std::optional<std::string>& bytes) {
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes->size();) {
    std::size_t end = bytes->find('\n', start);
    const std::size_t next = end == std::string::npos ? bytes->size() : end + 1;
    if (end == std::string::npos) end = bytes->size();
    std::string line = bytes->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = next;
  }
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> LinesFrom(const std::string& path, std::uint64_t offset) {
  return Lines(BytesFrom(path, offset));
}

std::optional<std::vector<std::string>> LinesFrom(const LogReader& log, std::uint64_t offset) {
  return Lines(log.BytesFrom(offset));
}

}  // namespace gyrocap::tool
