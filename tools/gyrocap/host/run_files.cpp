#include "host/run_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "host/platform_files.h"
#include "host/platform_host.h"
#include "messages/texts.h"

namespace gyrocap::tool {

TemporaryLog::TemporaryLog() : TemporaryLog(TemporaryFolder()) {}

TemporaryLog::TemporaryLog(const std::string& folder) : folder_(folder) {
  // A few tries, in case another run picked the same name.
  constexpr int kTries = 8;
  std::random_device random;
  for (int attempt = 0; attempt < kTries && path_.empty(); ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "gyrocap-%08x.log", static_cast<unsigned>(random()));
    const std::string path = folder_ + name;
    if (path.size() > kMaxLogPath) return;
    std::string reason;
    if (std::FILE* log = CreateNewFile(path, reason)) {
      if (std::fclose(log) == 0) {
        path_ = path;
      } else {
        RemoveFile(path);
      }
    } else if (KindOfFile(path) == FileKind::kMissing) {
      return;  // the folder cannot be written
    }
  }
}

TemporaryLog::~TemporaryLog() {
  if (!path_.empty()) RemoveFile(path_);
}

std::string TemporaryLog::description() const {
  return path_.empty() ? folder_ + "gyrocap-*.log" : path_;
}

void TemporaryLog::TrimWhenLarge() {
  // A few warnings a file over thousands of files; reading back only ever
  // seeks past what is there, so the size costs nothing but the disk.
  constexpr std::uint64_t kKeptBytes = 1 << 20;
  if (path_.empty() || FileSize(path_) < kKeptBytes) return;
  if (std::FILE* log = std::fopen(path_.c_str(), "wb")) std::fclose(log);
}

std::string LogFileProblem(const std::string& path) {
  if (path.size() > kMaxLogPath) {
    return Say(Text::kErrorLogPathTooLong, {std::to_string(path.size())});
  }
  // The library gives no word when it cannot open its log; the tool does.
  if (!path.empty()) {
    const FileKind kind = KindOfFile(path);
    if (path == "-" || (kind != FileKind::kMissing && kind != FileKind::kRegular)) {
      return Say(Text::kErrorLogNotRegular, {path});
    }
    std::FILE* log = std::fopen(path.c_str(), "a");
    if (log == nullptr) {
      return Say(Text::kErrorLogNotWritable, {path});
    }
    std::fclose(log);
  }
  return "";
}

std::string ScenarioFileName(const std::string& file, std::size_t scenario, std::size_t count) {
  if (count == 1) return file;
  const std::size_t separator = file.find_last_of("/\\");
  const std::size_t dot = file.find_last_of('.');
  const bool hasExtension =
      dot != std::string::npos && (separator == std::string::npos || dot > separator + 1);
  std::string suffix = "-";
  suffix += std::to_string(scenario + 1);
  return hasExtension ? file.substr(0, dot) + suffix + file.substr(dot) : file + suffix;
}

std::string OutputFileName(const std::string& name, std::size_t file, std::size_t files,
                           std::size_t scenario, std::size_t count) {
  return ScenarioFileName(ScenarioFileName(name, file, files), scenario, count);
}

}  // namespace gyrocap::tool
