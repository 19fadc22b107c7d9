// The tool on POSIX: libgyrocap.so is dlopened by path, and the status window
// is a GyrocapWindow whose procedure the library calls directly.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "gyrocap/host.h"
#include "host/log_lines.h"
#include "host/platform_host.h"
#include "host/status_lines.h"

namespace gyrocap::tool {

const char* const kLibraryFileName = "libgyrocap.so";

std::string ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // A name that fills the buffer may be cut; one not absolute is no place.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path || path[0] != '/') return "";
  const std::string name(path, static_cast<std::size_t>(length));
  return name.substr(0, name.find_last_of('/') + 1);
}

// dlopen never searches the working folder for a bare name (an empty entry
// in LD_LIBRARY_PATH aside, which is the user's own choice).
void RestrictLibrarySearch() {}

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  std::string result = folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
  if (result.back() != '/') result += '/';
  return result;
}

std::string MemoryFolder() {
  // The shared-memory file system, where the system mounts one as a folder
  // that anyone may write (Linux's /dev/shm is tmpfs).
  constexpr char kSharedMemory[] = "/dev/shm/";
  const char* chosen = std::getenv("TMPDIR");
  struct stat folder {};
  if ((chosen == nullptr || chosen[0] == '\0') && stat(kSharedMemory, &folder) == 0 &&
      S_ISDIR(folder.st_mode) && access(kSharedMemory, W_OK | X_OK) == 0) {
    return kSharedMemory;
  }
  return TemporaryFolder();
}

namespace {

// The log open for reading: its size by the descriptor, its bytes read at
// an offset, two calls of the system where opening it by its path takes six.
class OpenLog final : public LogReader {
 public:
  explicit OpenLog(int descriptor) : descriptor_(descriptor) {}
  ~OpenLog() override { close(descriptor_); }
  OpenLog(const OpenLog&) = delete;
  OpenLog& operator=(const OpenLog&) = delete;

  [[nodiscard]] std::uint64_t Size() const override {
    struct stat status {};
    return fstat(descriptor_, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
  }

  [[nodiscard]] std::optional<std::string> BytesFrom(std::uint64_t offset) const override {
    const std::uint64_t size = Size();
    if (size < offset) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size - offset), '\0');
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t read = pread(descriptor_, bytes.data() + done, bytes.size() - done,
                                 static_cast<off_t>(offset + done));
      if (read < 0 && errno == EINTR) continue;
      if (read <= 0) return std::nullopt;
      done += static_cast<std::size_t>(read);
    }
    return bytes;
  }

 private:
  int descriptor_;
};

}  // namespace

std::unique_ptr<LogReader> OpenLogReader(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  return std::make_unique<OpenLog>(descriptor);
}

void SetEnvironmentValue(const char* name, const char* value) { setenv(name, value, 1); }

void PrepareStandardOutput() {}

LanguageLookup LoadLanguageLibrary() {
  // RTLD_NODELETE: kept for the life of the process, as the library keeps it.
  void* handle = dlopen("WORDBANK.DLL", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) return nullptr;
  return reinterpret_cast<LanguageLookup>(dlsym(handle, "LoadLang"));
}

namespace {

struct StatusWindow {
  GyrocapWindow window;  // first, so that the library's pointer is ours
  StatusLines lines;
};

intptr_t StatusProcedure(GyrocapWindow* window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) {
  bool handled = false;
  return reinterpret_cast<StatusWindow*>(window)->lines.Handle(message, wParam, lParam, handled);
}

class PosixLibrary : public EvaluationLibrary {
 public:
  PosixLibrary(void* handle, GyrocapObjectEvaluateFunction evaluate)
      : handle_(handle), evaluate_(evaluate) {
    status_.window.procedure = &StatusProcedure;
  }
  ~PosixLibrary() override { dlclose(handle_); }

  std::int32_t Evaluate(void* record, void* options, std::int32_t scenarioIndex,
                        std::uint8_t* warningTally) override {
    return evaluate_(record, options, scenarioIndex, &status_.window, warningTally);
  }

 private:
  void* handle_;
  GyrocapObjectEvaluateFunction evaluate_;
  StatusWindow status_{};
};

}  // namespace

std::unique_ptr<EvaluationLibrary> EvaluationLibrary::Load(const std::string& path,
                                                           std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = dlerror();
    return nullptr;
  }
  auto evaluate = reinterpret_cast<GyrocapObjectEvaluateFunction>(dlsym(handle, "ObjectEvaluate"));
  if (evaluate == nullptr) {
    error = "no ObjectEvaluate in " + path;
    dlclose(handle);
    return nullptr;
  }
  return std::make_unique<PosixLibrary>(handle, evaluate);
}

}  // namespace gyrocap::tool
