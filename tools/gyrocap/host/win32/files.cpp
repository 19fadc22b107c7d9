// The tool's file system on Windows. Names are 8-bit, in the process's code
// page, as the tool opens its input files.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "host/platform_files.h"

namespace gyrocap::tool {
namespace {

// Looks up, lists, creates, replaces and removes files through the Win32 API and the C runtime.
// Lookups tell of failure in their result alone (kMissing, an empty optional, string or list),
// while CreateNewFile and MoveFileOver also give a reason in words. Files named by path and the
// one on standard input are identified by the same helper, so the two results can be compared.
// Nothing is kept between calls.
std::string SystemErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  // A code the system has no text for still gives a message, such as "error 123456".
  std::string result = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  // The system allocated this text, so it is freed here, after the copy; on failure the pointer is
  // still null, which LocalFree accepts.
  LocalFree(text);
  // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
  // is denied", fit to stand within a longer message.
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                             result.back() == '.' || result.back() == ' ')) {
    result.pop_back();
  }
  return result;
}

// The volume's serial number and the file's index depend on the file and not on the path used, so
// two hard links to one file give equal identities. The index comes in halves: high 1 and low 5
// make 0x100000005.
std::optional<FileIdentity> IdentityOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file, &information)) return std::nullopt;
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace

FileKind KindOfFile(const std::string& path) {
  struct _stati64 status {};
  // Any failure to read the status counts as missing, not just an absent name.
  if (_stati64(path.c_str(), &status) != 0) return FileKind::kMissing;
  if ((status.st_mode & _S_IFMT) == _S_IFREG) return FileKind::kRegular;
  if ((status.st_mode & _S_IFMT) == _S_IFDIR) return FileKind::kFolder;
  return FileKind::kOther;
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
  // Opening with no access asks only for the file's information; the
  // backup flag lets a folder be opened too.
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileIdentity> identity = IdentityOf(file);
  CloseHandle(file);
  return identity;
}

std::optional<FileIdentity> IdentifyStandardInput() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  // Only input redirected from a disk file has an identity to compare; a console or a pipe gives
  // none.
  if (input == nullptr || input == INVALID_HANDLE_VALUE || GetFileType(input) != FILE_TYPE_DISK) {
    return std::nullopt;
  }
  return IdentityOf(input);
}

std::string ResolvedPath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  // On success the length leaves out the terminating zero; for a path that does not fit it is the
  // size needed. So 259 characters still pass, and 260 or more mean the buffer holds no usable
  // path.
  if (length == 0 || length >= sizeof full) return "";
  return std::string(full, length);
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry{};
  std::string pattern = folder;
  // "C:\data" is searched as "C:\data\*", and an empty folder as "*", the working folder.
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  HANDLE search = FindFirstFileA((pattern + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // Bare names without the folder, with subfolders and the "." and ".." entries among them.
    names.emplace_back(entry.cFileName);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return names;
}

bool MayWrite(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // Looks at the read-only attribute alone, not at access rights; a path whose attributes cannot
  // be read counts as not writable.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

std::FILE* CreateNewFile(const std::string& path, std::string& reason) {
  // _O_EXCL makes the check and the creation one step: a name already taken fails, and the file
  // there is left untouched.
  const int descriptor =
      _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) {
    reason = std::strerror(errno);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) {
    reason = std::strerror(errno);
    // The reason is saved first, as closing may change errno, and the descriptor is closed before
    // the delete, as Windows will not delete a file the runtime holds open.
    _close(descriptor);
    DeleteFileA(path.c_str());
  }
  return file;
}

// A read-only target is refused before it is replaced, and a new file has
// the folder's inherited rights: nothing to copy.
bool CopyPermissions(const std::string& /*from*/, const std::string& /*to*/) { return true; }

bool MoveFileOver(const std::string& from, const std::string& to, std::string& reason) {
  // Without the flag that allows copying, a move to another volume fails; write-through holds the
  // return until the move is on the disk.
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  reason = SystemErrorText(GetLastError());
  return false;
}

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

std::string LastErrorText() { return std::strerror(errno); }

}  // namespace gyrocap::tool
