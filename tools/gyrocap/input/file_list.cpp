#include "input/file_list.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>

#include "input/input.h"
#include "messages/texts.h"

namespace gyrocap::tool {
namespace {

std::vector<std::string> ListedPaths(std::istream& list) {
  std::vector<std::string> paths;
  std::string line;
  while (std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) paths.push_back(line);
  }
  return paths;
}

}  // namespace

std::vector<std::string> ReadFileList(const std::string& listFile) {
  if (listFile == kStandardInput) return ListedPaths(std::cin);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(listFile, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    throw InputError(Say(Text::kErrorFileListMissing, {listFile}));
  }
  std::ifstream list(listFile, std::ios::binary);
  if (!list || status.type() == std::filesystem::file_type::directory) {
    throw InputError(Say(Text::kErrorFileListUnreadable, {listFile}));
  }
  std::vector<std::string> paths = ListedPaths(list);
  if (list.bad()) throw InputError(Say(Text::kErrorFileListUnreadable, {listFile}));
  return paths;
}

}  // namespace gyrocap::tool
