// The files around one run of the tool: the run log the library appends to,
// and the per-scenario files the tool writes (reports, pictures).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/log_lines.h"

namespace gyrocap::tool {

// The record's log path field holds 255 bytes and the terminating zero.
inline constexpr std::size_t kMaxLogPath = 255;

// Without --log the run still needs a log: the library shows its warnings in
// the status window only while one is open. This one is made anew by the
// tool, so that it is known to be writable, and removed afterwards; its
// path is empty when it could not be made. A run over many files uses one
// for all of them, reading each call's lines back from where the log ended
// before the call.
class TemporaryLog {
 public:
  // In the temporary folder, or in `folder` (with its trailing separator).
  TemporaryLog();
  explicit TemporaryLog(const std::string& folder);
  ~TemporaryLog();
  TemporaryLog(const TemporaryLog&) = delete;
  TemporaryLog& operator=(const TemporaryLog&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }
  // How messages name it: its path, or the names it would have had.
  [[nodiscard]] std::string description() const;
  // Empties it once it has grown past a size worth keeping, between calls.
  void TrimWhenLarge();

 private:
  std::string folder_;
  std::string path_;
};

// What is wrong with `path` as the --log file, the option named; empty when
// it is fine (an empty path included: no log asked for). The tool reads the
// warnings back from the log, so it must be a regular file it can append to.
std::string LogFileProblem(const std::string& path);

// The file of scenario `scenario` of `count`: `file` itself for a single
// scenario, else `file` with "-<scenario+1>" before its extension.
std::string ScenarioFileName(const std::string& file, std::size_t scenario, std::size_t count);

// The file of scenario `scenario` of `count` from input file `file` of `files`:
// "-<file>" before the scenario's suffix when the run has several files.
std::string OutputFileName(const std::string& name, std::size_t file, std::size_t files,
                           std::size_t scenario, std::size_t count);

}  // namespace gyrocap::tool
