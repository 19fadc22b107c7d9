// Whole files as bytes, for the tests of both builds.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace gyrocap::testing {

// The file's bytes; empty when it does not exist.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace gyrocap::testing
