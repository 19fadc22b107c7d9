// The files around one run of the tool: the run log the library appends to,
// and the per-scenario files the tool writes (reports, pictures).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gyrocap::tool {

// The record's log path field holds 255 bytes and the terminating zero.
inline constexpr std::size_t kMaxLogPath = 255;

// Without --log the run still needs a log: the library shows its warnings in
// the status window only while one is open. This one is removed afterwards.
class TemporaryLog {
 public:
  TemporaryLog();
  ~TemporaryLog();
  TemporaryLog(const TemporaryLog&) = delete;
  TemporaryLog& operator=(const TemporaryLog&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// What is wrong with `path` as the --log file, the option named; empty when
// it is fine (an empty path included: no log asked for).
std::string LogFileProblem(const std::string& path);

// The log's size in bytes now: where the next call's lines will begin; 0
// when there is no such file.
std::uintmax_t LogSize(const std::string& path);
// The lines of the log `path` from byte `offset` on, without their line
// ends (CR LF, or a bare LF).
std::vector<std::string> LogLinesFrom(const std::string& path, std::uintmax_t offset);

// The file of scenario `scenario` of `count`: `file` itself for a single
// scenario, else `file` with "-<scenario+1>" before its extension.
std::string ScenarioFileName(const std::string& file, std::size_t scenario, std::size_t count);

}  // namespace gyrocap::tool
