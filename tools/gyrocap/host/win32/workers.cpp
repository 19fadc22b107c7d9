// Workers on Windows: this program again (its module's file), created with
// pipes as its standard input and output and our standard error.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "host/platform_workers.h"

namespace gyrocap::tool {
namespace {

// The pipe a worker writes its results into may hold this much, so that a
// worker runs ahead of the file whose results are written now.
constexpr DWORD kResultPipeBytes = 1 << 20;

// The parent's side of one worker: it owns the process handle and our two pipe ends. The parent
// writes, closes the input, reads until 0 and then waits; a null input or process handle marks
// that step as done, so CloseInput and Wait may be called again.
class Win32Worker : public WorkerProcess {
 public:
  Win32Worker(HANDLE process, HANDLE input, HANDLE output)
      : process_(process), input_(input), output_(output) {}
  // The pipes close before the wait, so that a worker blocked on reading or writing is released;
  // Wait has no time limit.
  ~Win32Worker() override {
    CloseInput();
    if (output_ != nullptr) CloseHandle(output_);
    Wait();
  }

  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD written = 0;
      // WriteFile counts in 32 bits, so 2.5 GiB goes out as 1, 1 and 0.5 GiB. A plain cast would
      // turn a size of exactly 4 GiB into 0.
      const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
      if (!WriteFile(input_, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
      bytes.remove_prefix(written);
    }
    return true;
  }

  void CloseInput() override {
    if (input_ != nullptr) CloseHandle(input_);
    input_ = nullptr;
  }

  std::size_t ReadSome(char* buffer, std::size_t capacity) override {
    DWORD count = 0;
    const DWORD chunk = capacity > (1u << 30) ? (1u << 30) : static_cast<DWORD>(capacity);
    // Once the worker has closed its end and the pipe is empty, ReadFile fails with a broken pipe:
    // the usual end of the results, given as 0 like any other failure.
    if (!ReadFile(output_, buffer, chunk, &count, nullptr)) return 0;
    return count;
  }

  int Wait() override {
    if (process_ == nullptr) return exitStatus_;
    WaitForSingleObject(process_, INFINITE);
    DWORD code = 0;
    // Asked only after the wait, since a process still running would report STILL_ACTIVE (259) as
    // its code.
    exitStatus_ = GetExitCodeProcess(process_, &code) ? static_cast<int>(code) : -1;
    CloseHandle(process_);
    process_ = nullptr;
    return exitStatus_;
  }

 private:
  HANDLE process_;
  HANDLE input_;
  HANDLE output_;
  int exitStatus_ = -1;
};

// Must be called straight after the failure: a later system call, such as a CloseHandle in
// closeAll, may replace the thread's last error.
std::string LastError(const char* what) {
  return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

}  // namespace

std::unique_ptr<WorkerProcess> WorkerProcess::Start(const std::string& argument,
                                                    std::string& error) {
  char program[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
  // A name that does not fit is cut and reported as MAX_PATH long, so a full buffer is refused
  // too.
  if (length == 0 || length >= MAX_PATH) {
    error = LastError("GetModuleFileName");
    return nullptr;
  }
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE inputRead = nullptr;
  HANDLE inputWrite = nullptr;
  HANDLE outputRead = nullptr;
  HANDLE outputWrite = nullptr;
  HANDLE errorHandle = nullptr;
  // Null marks a handle not made yet, so this one cleanup serves the failures of both the pipes
  // and CreateProcess.
  const auto closeAll = [&] {
    for (HANDLE handle : {inputRead, inputWrite, outputRead, outputWrite, errorHandle}) {
      if (handle != nullptr) CloseHandle(handle);
    }
  };
  if (!CreatePipe(&inputRead, &inputWrite, &inherited, 0) ||
      !CreatePipe(&outputRead, &outputWrite, &inherited, kResultPipeBytes)) {
    error = LastError("CreatePipe");
    closeAll();
    return nullptr;
  }
  // Our ends stay ours; the worker gets its ends and a copy of our standard error.
  SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);
  // Had the worker copies of our ends, it would hold its own pipes open: CloseInput would not end
  // its input, and its writes would not fail once we stop reading.
  SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
  const HANDLE ownError = GetStdHandle(STD_ERROR_HANDLE);
  if (ownError != nullptr && ownError != INVALID_HANDLE_VALUE) {
    // Our standard error may not be inheritable; the duplicate is, and closing it later leaves our
    // own open.
    DuplicateHandle(GetCurrentProcess(), ownError, GetCurrentProcess(), &errorHandle, 0, TRUE,
                    DUPLICATE_SAME_ACCESS);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inputRead;
  startup.hStdOutput = outputWrite;
  startup.hStdError = errorHandle;
  // The quotes keep a program path with spaces in one piece. The argument is added as it is, so
  // one with spaces would reach the worker as several.
  std::string commandLine = "\"" + std::string(program, length) + "\" " + argument;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    error = LastError("CreateProcess");
    closeAll();
    return nullptr;
  }
  // The process handle is kept for Wait; the thread's has no use here.
  CloseHandle(process.hThread);
  // The worker holds its own copies by now. With outputWrite still open here, ReadSome would block
  // for good after the worker exits.
  for (HANDLE handle : {inputRead, outputWrite, errorHandle}) {
    if (handle != nullptr) CloseHandle(handle);
  }
  return std::make_unique<Win32Worker>(process.hProcess, inputWrite, outputRead);
}

unsigned ProcessorCount() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  return system.dwNumberOfProcessors > 0 ? system.dwNumberOfProcessors : 1;
}

// Text mode would write each byte 10 as 13 10 and change what is read as well, so this has to come
// before any data passes through the streams.
void PrepareWorkerStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

std::size_t ReadFromParent(char* buffer, std::size_t capacity) {
  // The pipe's handle itself: ReadFile answers with what is there.
  DWORD count = 0;
  const DWORD chunk = capacity > (1u << 30) ? (1u << 30) : static_cast<DWORD>(capacity);
  // Gives 0 once the parent has closed the input and the pipe is empty, or on failure. It goes
  // past the C runtime, so bytes already buffered in stdin would not be seen here.
  if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, chunk, &count, nullptr)) return 0;
  return count;
}

}  // namespace gyrocap::tool
