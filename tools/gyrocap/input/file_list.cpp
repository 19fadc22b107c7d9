#include "input/file_list.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>
#include <utility>

#include "input/input.h"
#include "messages/texts.h"

namespace gyrocap::tool {
namespace {

// The whole of `list`, in one piece: a list of a study's files is read
// into the one text that then holds their names.
std::string WholeText(std::istream& list, std::streamoff sizeHint) {
  std::string text;
  if (sizeHint > 0) text.reserve(static_cast<std::size_t>(sizeHint));
  char buffer[1 << 16];
  while (list.read(buffer, sizeof buffer) || list.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(list.gcount()));
  }
  return text;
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

void PathList::AddLines(std::string lines) {
  std::size_t count = 0;
  for (const char c : lines) count += c == '\n' ? 1 : 0;
  ends_.reserve(ends_.size() + count + 1);
  // The paths are moved down over the line breaks, in place.
  const std::size_t base = text_.size();
  std::size_t kept = 0;
  for (std::size_t start = 0; start < lines.size();) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    std::size_t pathEnd = end;
    if (pathEnd > start && lines[pathEnd - 1] == '\r') --pathEnd;
    if (pathEnd > start) {
      std::memmove(lines.data() + kept, lines.data() + start, pathEnd - start);
      kept += pathEnd - start;
      ends_.push_back(base + kept);
    }
    start = end + 1;
  }
  lines.resize(kept);
  if (text_.empty()) {
    text_ = std::move(lines);
  } else {
    text_ += lines;
  }
}

void PathList::ShrinkToFit() {
  // A copy costs the room twice while it is made: not for the few bytes of
  // line breaks that a list read whole leaves.
  const auto worthACopy = [](std::size_t size, std::size_t capacity) {
    return capacity - size > size / 8;
  };
  if (worthACopy(text_.size(), text_.capacity())) text_.shrink_to_fit();
  if (worthACopy(ends_.size(), ends_.capacity())) ends_.shrink_to_fit();
}

std::size_t PathList::Find(std::string_view path) const {
  for (std::size_t i = 0; i < size(); ++i) {
    if ((*this)[i] == path) return i;
  }
  return size();
}

void ReadFileList(const std::string& listFile, PathList& paths) {
  if (listFile == kStandardInput) {
    paths.AddLines(WholeText(std::cin, 0));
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
  std::uintmax_t size = 0;
  if (status.type() == std::filesystem::file_type::regular) {
    size = std::filesystem::file_size(listFile, error);
    if (error) size = 0;
  }
  std::string text = WholeText(list, static_cast<std::streamoff>(size));
  if (list.bad()) throw InputError(Say(Text::kErrorFileListUnreadable, {listFile}));
  paths.AddLines(std::move(text));
}

}  // namespace gyrocap::tool
