// What the tool needs of the file system to write its outputs safely, with
// one implementation per platform (host/posix/files.cpp, also used by the
// WebAssembly build, and host/win32/files.cpp): telling files apart
// as files rather than as names, creating a file that did not exist, and
// moving a finished file over its target in one step.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace gyrocap::tool {

// A file as the file system knows it, whatever name or link reaches it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

enum class FileKind { kMissing, kRegular, kFolder, kOther };

// The kind of what `path` names, after following links.
FileKind KindOfFile(const std::string& path);
// The file `path` names, after following links; none when it does not exist.
std::optional<FileIdentity> IdentifyFile(const std::string& path);
// The file standard input reads, when it is one.
std::optional<FileIdentity> IdentifyStandardInput();
// `path` as an absolute path with every link and "." or ".." resolved, as
// far as it exists: a file that does not exist yet keeps its own name under
// its resolved folder. Empty when not even the folder can be resolved.
std::string ResolvedPath(const std::string& path);
// The names in `folder`; empty when it cannot be listed.
std::vector<std::string> FolderEntries(const std::string& folder);

// Whether the running user may write the existing file `path`.
bool MayWrite(const std::string& path);
// Creates `path`, which must not exist yet, for writing bytes; null with
// `reason` set when it cannot.
std::FILE* CreateNewFile(const std::string& path, std::string& reason);
// Gives the new file `to` the permissions of the existing file `from`, as an
// editor keeps them when it saves; false where it cannot.
bool CopyPermissions(const std::string& from, const std::string& to);
// Moves the file `from` over `to` in one step: `to` is either the old file
// or the new one, never a part. False with `reason` set when it cannot.
bool MoveFileOver(const std::string& from, const std::string& to, std::string& reason);
bool RemoveFile(const std::string& path);

// The system's words for the error of the last failed call of the C library.
std::string LastErrorText();

}  // namespace gyrocap::tool
