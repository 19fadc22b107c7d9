// A list of input files in a file of its own (--files-from LIST), one path a
// line, as archivers and copy tools take it: for a run over more files than
// a command line holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gyrocap::tool {

// The input files of a run, in order. A run over a study holds the names of
// all its files for its whole length, so they are kept packed in one text
// with a table of where each ends: about the bytes of the names, where a
// string each would cost a heap block of its own besides.
class PathList {
 public:
  PathList() = default;
  explicit PathList(const std::vector<std::string>& paths);

  void Add(std::string_view path);
  // Each line of `lines` a path, as ReadFileList takes them; in place, so
  // that a long list costs the room of its text once.
  void AddLines(std::string lines);
  void RemoveLast();
  // Gives back the room kept for more where it is worth a copy.
  void ShrinkToFit();

  [[nodiscard]] std::size_t size() const { return ends_.size(); }
  [[nodiscard]] bool empty() const { return ends_.empty(); }
  [[nodiscard]] std::string_view operator[](std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(start, ends_[index] - start);
  }
  // The first place of `path`; size() when it is not listed.
  [[nodiscard]] std::size_t Find(std::string_view path) const;

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// The paths listed in `listFile` ("-": standard input), in order, appended
// to `paths`: one a line, a line break LF or CR LF, empty lines skipped,
// every other byte part of the path. Throws InputError when the list cannot
// be read.
void ReadFileList(const std::string& listFile, PathList& paths);

}  // namespace gyrocap::tool
