#include "input/file_list.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>

#include "input/input.h"
#include "messages/texts.h"

namespace gyrocap::tool {
namespace {

void AddListedPaths(std::istream& list, PathList& paths) {
  std::string line;
  while (std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) paths.Add(line);
  }
}

}  // namespace

PathList::PathList(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) Add(path);
}

void PathList::Add(std::string_view path) {
  text_ += path;
  ends_.push_back(text_.size());
}

void PathList::RemoveLast() {
  ends_.pop_back();
  text_.resize(ends_.empty() ? 0 : ends_.back());
}

void PathList::ShrinkToFit() {
  text_.shrink_to_fit();
  ends_.shrink_to_fit();
}

std::size_t PathList::Find(std::string_view path) const {
  for (std::size_t i = 0; i < size(); ++i) {
    if ((*this)[i] == path) return i;
  }
  return size();
}

void ReadFileList(const std::string& listFile, PathList& paths) {
  if (listFile == kStandardInput) {
    AddListedPaths(std::cin, paths);
    return;
  }
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(listFile, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    throw InputError(Say(Text::kErrorFileListMissing, {listFile}));
  }
  std::ifstream list(listFile, std::ios::binary);
  if (!list || status.type() == std::filesystem::file_type::directory) {
    throw InputError(Say(Text::kErrorFileListUnreadable, {listFile}));
  }
  AddListedPaths(list, paths);
  if (list.bad()) throw InputError(Say(Text::kErrorFileListUnreadable, {listFile}));
}

}  // namespace gyrocap::tool
