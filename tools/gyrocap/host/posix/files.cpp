// The tool's file system on POSIX, and in the WebAssembly build's file system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/platform_files.h"

namespace gyrocap::tool {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// The device and inode numbers together name one file, so two hard links to it compare equal.
std::optional<FileIdentity> IdentityOf(const struct stat& status) {
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

FileKind KindOfFile(const std::string& path) {
  struct stat status {};
  // A failed stat of whatever cause counts as missing, a dangling link included; OutputFile::Open
  // then learns the real reason from CreateNewFile.
  if (stat(path.c_str(), &status) != 0) return FileKind::kMissing;
  if (S_ISREG(status.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(status.st_mode)) return FileKind::kFolder;
  return FileKind::kOther;
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return IdentityOf(status);
}

std::optional<FileIdentity> IdentifyStandardInput() {
  struct stat status {};
  // A pipe or terminal gets no identity, so FindFileClash leaves it out of the comparison.
  if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return IdentityOf(status);
}

std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) return resolved;
  // Not there yet: its folder resolved, its own name kept.
  const std::size_t slash = path.find_last_of('/');
  // Keeping the slash makes the folder of "/new.txt" the root "/" rather than an empty string.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return "";
  if (realpath(folder.c_str(), resolved) == nullptr) return "";
  std::string result = resolved;
  // realpath ends only the root with a slash: "/tmp" needs one added, "/" does not.
  if (result.back() != '/') result += '/';
  return result + name;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = readdir(listing)) names.emplace_back(entry->d_name);
  closedir(listing);
  return names;
}

// Renaming over a file needs rights on its folder only, so without this check a read-only target
// would be replaced.
bool MayWrite(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

std::FILE* CreateNewFile(const std::string& path, std::string& reason) {
  // O_EXCL fails when the name exists, even as a dangling link, so two writers never share a
  // temporary file.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    reason = ErrorText(errno);
    return nullptr;
  }
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    // The error is read before close and unlink, which may overwrite errno.
    reason = ErrorText(errno);
    close(descriptor);
    unlink(path.c_str());
  }
  return file;
}

bool CopyPermissions(const std::string& from, const std::string& to) {
  struct stat status {};
  if (stat(from.c_str(), &status) != 0) return false;
  // The mask drops the file type bits: 0100644 becomes 0644.
  return chmod(to.c_str(), status.st_mode & 07777) == 0;
}

bool MoveFileOver(const std::string& from, const std::string& to, std::string& reason) {
  // rename works only within one file system, hence temporary files beside their target.
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  reason = ErrorText(errno);
  return false;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

std::string LastErrorText() { return ErrorText(errno); }

}  // namespace gyrocap::tool
