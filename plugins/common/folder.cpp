#include "plugin_platform.h"

namespace gyrocap::plugin {

std::string FolderOf(const std::string& fileName) {
  const std::size_t separator = fileName.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : fileName.substr(0, separator + 1);
}

}  // namespace gyrocap::plugin
