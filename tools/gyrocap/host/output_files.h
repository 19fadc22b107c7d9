// Writing the tool's outputs so that nothing is lost: a file is written
// whole or not at all, the way editors and git save, and no output of a run
// may land on one of its inputs or on another of its outputs.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "input/file_list.h"

namespace gyrocap::tool {

// "-" as an output file: standard output.
inline constexpr char kStandardOutput[] = "-";

// An output file being written. A regular file (or one that does not exist
// yet) is written to a temporary file beside it that only Finish() moves
// over it, so that a run that fails or is refused leaves the old file as it
// was; a device or a pipe is written in place.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False with `reason` set (the system's words) when `path` cannot be
  // written: no such folder, a folder, no right to write.
  bool Open(const std::string& path, std::string& reason);
  void Write(std::string_view text);
  // Flushes and closes the file and moves it into place; false with
  // `reason` set when any write, the close or the move failed, and then the
  // target is as it was.
  bool Finish(std::string& reason);

 private:
  void Discard();

  std::FILE* file_ = nullptr;
  int error_ = 0;  // the first failed write's
  std::string target_;
  std::string temporary_;  // empty when written in place
};

// Writes `text` into `path` whole or not at all; standard output for
// kStandardOutput, whose errors show when it is finished
// (FinishStandardOutput). False with `reason` set when it could not.
bool WriteWholeFile(const std::string& path, std::string_view text, std::string& reason);

// A name for a file that a plug-in writes for us, beside `target`, to be
// moved over `target` once it is complete. Removed when it was not moved.
class TemporaryTarget {
 public:
  // `standardOutputFolder`: where the file is written when `target` is
  // kStandardOutput, which it is copied to.
  TemporaryTarget(std::string target, const std::string& standardOutputFolder);
  ~TemporaryTarget();
  TemporaryTarget(const TemporaryTarget&) = delete;
  TemporaryTarget& operator=(const TemporaryTarget&) = delete;

  // Empty when `target` cannot be written (`reason` of Problem()).
  [[nodiscard]] const std::string& path() const { return temporary_; }
  [[nodiscard]] const std::string& problem() const { return problem_; }
  // Whether the plug-in left a file there.
  [[nodiscard]] bool Written() const;
  // Moves the finished file over the target, or copies it to standard output
  // for kStandardOutput; false with `reason` set when it could not.
  bool MoveIntoPlace(std::string& reason);

 private:
  std::string target_;
  std::string temporary_;
  std::string problem_;
};

// Flushes standard output; false when anything written to it was lost.
bool FinishStandardOutput();

// One output file of a run, as the command line names it: `option` and its
// path, and whether the run may write more files by that name, with
// "-<n>" before the extension (one per scenario or per input file).
struct NamedOutput {
  std::string option;
  std::string path;
  bool numbered = false;
};

// Whether any output of the run is the same file as one of its inputs or as
// another output (after following links, so that a link or a second name
// of a file counts): the problem in a sentence naming both, or empty. A file
// that does not exist yet is the same as an output of the same name only.
// "-" as an input is standard input, as an output standard output.
std::string FindFileClash(const PathList& inputs, const std::vector<NamedOutput>& outputs);

}  // namespace gyrocap::tool
