#include "host/output_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "host/platform_files.h"
#include "messages/texts.h"

namespace gyrocap::tool {
namespace {

// Tries of a fresh temporary name before giving up; another writer in the
// same folder at the same moment is the only reason a name is taken.
constexpr int kNameTries = 16;
// A temporary name keeps at most this much of the target's name, so that it
// fits where the target's name fits.
constexpr std::size_t kKeptNameLength = 200;

std::size_t NameStart(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? 0 : separator + 1;
}

std::string FolderOf(const std::string& path) { return path.substr(0, NameStart(path)); }

// A name beside `target` that no file has yet: ".<name>.<random>.tmp".
std::string TemporaryNameBeside(const std::string& target) {
  static std::mt19937 generator{std::random_device{}()};
  const std::string name = target.substr(NameStart(target)).substr(0, kKeptNameLength);
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(generator()));
  return FolderOf(target) + "." + name + suffix;
}

// What keeps `path` from being replaced by a new file, in the system's
// words; empty when nothing does.
std::string ReplaceProblem(const std::string& path, FileKind kind) {
  if (kind == FileKind::kFolder) return std::strerror(EISDIR);
  if (kind == FileKind::kRegular && !MayWrite(path)) return std::strerror(EACCES);
  return "";
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  if (file_ != nullptr && file_ != stdout) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) RemoveFile(temporary_);
  temporary_.clear();
}

bool OutputFile::Open(const std::string& path, std::string& reason) {
  Discard();
  error_ = 0;
  if (path == kStandardOutput) {
    std::cout.flush();
    file_ = stdout;
    target_ = path;
    return true;
  }
  const FileKind kind = KindOfFile(path);
  if (reason = ReplaceProblem(path, kind); !reason.empty()) return false;
  if (kind == FileKind::kOther) {
    // A device or a pipe cannot be replaced: it is written as it is.
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) reason = LastErrorText();
    target_ = path;
    return file_ != nullptr;
  }
  // Through a link, the file it names is replaced, and the link stays.
  const std::string resolved = ResolvedPath(path);
  target_ = resolved.empty() ? path : resolved;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    const std::string temporary = TemporaryNameBeside(target_);
    file_ = CreateNewFile(temporary, reason);
    if (file_ != nullptr) {
      temporary_ = temporary;
      return true;
    }
    if (KindOfFile(temporary) == FileKind::kMissing) break;
  }
  return false;
}

void OutputFile::Write(std::string_view text) {
  if (file_ == nullptr || text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() && error_ == 0) {
    error_ = errno != 0 ? errno : EIO;
  }
}

bool OutputFile::Finish(std::string& reason) {
  if (file_ == nullptr) {
    reason = std::strerror(EBADF);
    return false;
  }
  if (file_ == stdout) {
    file_ = nullptr;
    return true;  // FinishStandardOutput says whether it arrived
  }
  // The first error is the one to name: a write that failed before, else
  // the flush's or the close's.
  errno = 0;
  const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  if (!flushed && error_ == 0) error_ = errno != 0 ? errno : EIO;
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  if (!closed && error_ == 0) error_ = errno != 0 ? errno : EIO;
  file_ = nullptr;
  const bool written = error_ == 0;
  if (!written) reason = std::strerror(error_);
  if (!written) {
    Discard();
    return false;
  }
  if (temporary_.empty()) return true;
  if (KindOfFile(target_) == FileKind::kRegular) CopyPermissions(target_, temporary_);
  if (!MoveFileOver(temporary_, target_, reason)) {
    Discard();
    return false;
  }
  temporary_.clear();
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view text, std::string& reason) {
  OutputFile file;
  if (!file.Open(path, reason)) return false;
  file.Write(text);
  return file.Finish(reason);
}

TemporaryTarget::TemporaryTarget(std::string target, const std::string& standardOutputFolder)
    : target_(std::move(target)) {
  std::string beside = target_;
  if (target_ == kStandardOutput) {
    beside = standardOutputFolder + "gyrocap-report.xml";
  } else {
    const FileKind kind = KindOfFile(target_);
    problem_ = ReplaceProblem(target_, kind);
    if (!problem_.empty()) return;
    if (kind == FileKind::kOther) {
      problem_ = "not a regular file";
      return;
    }
    beside = ResolvedPath(target_);
    if (beside.empty()) {
      problem_ = std::strerror(ENOENT);
      return;
    }
    target_ = beside;
  }
  for (int attempt = 0; attempt < kNameTries && temporary_.empty(); ++attempt) {
    const std::string name = TemporaryNameBeside(beside);
    if (KindOfFile(name) == FileKind::kMissing) temporary_ = name;
  }
}

TemporaryTarget::~TemporaryTarget() {
  if (!temporary_.empty()) RemoveFile(temporary_);
}

bool TemporaryTarget::Written() const {
  return !temporary_.empty() && KindOfFile(temporary_) == FileKind::kRegular;
}

bool TemporaryTarget::MoveIntoPlace(std::string& reason) {
  if (!Written()) {
    reason = std::strerror(ENOENT);
    return false;
  }
  if (target_ == kStandardOutput) {
    std::ifstream written(temporary_, std::ios::binary);
    std::cout << written.rdbuf();
    RemoveFile(temporary_);
    temporary_.clear();
    return static_cast<bool>(written);
  }
  if (!MoveFileOver(temporary_, target_, reason)) return false;
  temporary_.clear();
  return true;
}

bool FinishStandardOutput() {
  std::cout.flush();
  const bool written =
      static_cast<bool>(std::cout) && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  return written;
}

namespace {

// One file of the run as the file system knows it.
struct RunFile {
  std::string description;  // how the messages name it
  std::optional<FileIdentity> identity;
  std::string resolved;  // for a file that does not exist yet
};

RunFile OutputFileOf(const NamedOutput& output) {
  return {output.option + " " + output.path, IdentifyFile(output.path), ResolvedPath(output.path)};
}

bool SameFile(const RunFile& a, const RunFile& b) {
  if (a.identity || b.identity) return a.identity && b.identity && *a.identity == *b.identity;
  return !a.resolved.empty() && a.resolved == b.resolved;
}

// Whether `name` is `base` with one or two "-<n>" before its extension, as
// the run numbers the files of several scenarios and several input files.
bool IsNumberedName(const std::string& base, const std::string& name) {
  const std::size_t dot = base.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = hasExtension ? base.substr(0, dot) : base;
  const std::string extension = hasExtension ? base.substr(dot) : "";
  if (name.size() <= stem.size() + extension.size() || name.compare(0, stem.size(), stem) != 0 ||
      name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
    return false;
  }
  const std::string numbers =
      name.substr(stem.size(), name.size() - stem.size() - extension.size());
  int groups = 0;
  for (std::size_t i = 0; i < numbers.size();) {
    if (numbers[i] != '-' || i + 1 >= numbers.size()) return false;
    std::size_t j = i + 1;
    while (j < numbers.size() && numbers[j] >= '0' && numbers[j] <= '9') ++j;
    if (j == i + 1) return false;
    ++groups;
    i = j;
  }
  return groups >= 1 && groups <= 2;
}

// The existing files whose names the numbered output `output` may write.
std::vector<RunFile> NumberedFiles(const NamedOutput& output) {
  std::vector<RunFile> files;
  const std::string folder = FolderOf(output.path);
  const std::string base = output.path.substr(NameStart(output.path));
  for (const std::string& name : FolderEntries(folder.empty() ? "." : folder)) {
    if (!IsNumberedName(base, name)) continue;
    const std::string path = folder + name;
    files.push_back({output.option + " " + path, IdentifyFile(path), ResolvedPath(path)});
  }
  return files;
}

}  // namespace

std::string FindFileClash(const PathList& inputs, const std::vector<NamedOutput>& outputs) {
  // Each input by its place in the list, not a copy of its name: a study
  // lists many thousands.
  std::vector<std::pair<std::size_t, FileIdentity>> inputFiles;
  inputFiles.reserve(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string input(inputs[i]);
    const std::optional<FileIdentity> identity =
        input == "-" ? IdentifyStandardInput() : IdentifyFile(input);
    if (identity) inputFiles.emplace_back(i, *identity);
  }
  const auto inputOf = [&](const RunFile& file) -> std::optional<std::string> {
    if (!file.identity) return std::nullopt;
    for (const auto& [index, identity] : inputFiles) {
      if (identity == *file.identity) return std::string(inputs[index]);
    }
    return std::nullopt;
  };

  std::vector<std::pair<const NamedOutput*, RunFile>> files;
  for (const NamedOutput& output : outputs) {
    if (output.path.empty() || output.path == kStandardOutput) continue;
    const RunFile file = OutputFileOf(output);
    if (const std::optional<std::string> input = inputOf(file)) {
      return Say(Text::kErrorOutputIsInput, {output.option, output.path, *input});
    }
    for (const auto& [other, otherFile] : files) {
      if (SameFile(file, otherFile)) {
        return Say(Text::kErrorOutputsClash, {file.description, otherFile.description});
      }
    }
    files.emplace_back(&output, file);
  }
  // The numbered files an output may write: those that exist, against the
  // inputs and the other outputs, and the other outputs' names.
  for (const auto& [output, file] : files) {
    if (!output->numbered) continue;
    for (const RunFile& numbered : NumberedFiles(*output)) {
      if (const std::optional<std::string> input = inputOf(numbered)) {
        return Say(
            Text::kErrorOutputIsInput,
            {output->option, numbered.description.substr(output->option.size() + 1), *input});
      }
    }
    for (const auto& [other, otherFile] : files) {
      if (other == output || otherFile.resolved.empty() || file.resolved.empty()) continue;
      const std::string& name = otherFile.resolved;
      if (FolderOf(name) == FolderOf(file.resolved) &&
          IsNumberedName(file.resolved.substr(NameStart(file.resolved)),
                         name.substr(NameStart(name)))) {
        return Say(Text::kErrorOutputsClash, {file.description, otherFile.description});
      }
    }
  }
  return "";
}

}  // namespace gyrocap::tool
