// Workers on POSIX: this program again (/proc/self/exe), spawned with a
// socket as its standard input, so that writing to a worker that has died
// is an error rather than a SIGPIPE, and a pipe as its standard output.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "host/platform_workers.h"

// Runs copies of this program as worker processes and carries bytes to and from them. Start finds
// the program's path, makes a socket pair and a pipe, spawns the child on one end of each, and
// gives the other ends to a PosixWorker, which closes them. The parent sends with Write, ends the
// input with CloseInput, reads with ReadSome until it returns 0 and collects the exit status with
// Wait. In the worker, ReadFromParent reads the other end of that socket.
extern char** environ;

namespace gyrocap::tool {
namespace {

// The pipe a worker writes its results into may hold this much, so that a
// worker runs ahead of the file whose results are written now.
constexpr int kResultPipeBytes = 1 << 20;

class PosixWorker : public WorkerProcess {
 public:
  PosixWorker(pid_t process, int input, int output)
      : process_(process), input_(input), output_(output) {}
  // Both channels close before the wait: a worker blocked on reading then sees the end of its
  // input, and one blocked on a full pipe has its write fail. Waiting first could leave both
  // processes waiting for each other.
  ~PosixWorker() override {
    CloseInput();
    if (output_ >= 0) close(output_);
    Wait();
  }

  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = send(input_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      // send may take only part of the bytes: if it takes 60000 of 100000, the view keeps the last
      // 40000 for the next round.
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  void CloseInput() override {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }

  std::size_t ReadSome(char* buffer, std::size_t capacity) override {
    for (;;) {
      const ssize_t count = read(output_, buffer, capacity);
      if (count < 0 && errno == EINTR) continue;
      // The end of the results and a failed read both give 0; how the worker ended is told by
      // Wait.
      return count > 0 ? static_cast<std::size_t>(count) : 0;
    }
  }

  int Wait() override {
    if (process_ <= 0) return exitStatus_;
    int status = 0;
    while (waitpid(process_, &status, 0) < 0 && errno == EINTR) {
    }
    // Zero marks the child as collected, so a later call, such as the destructor's, returns the
    // stored status and does not wait on a process id that may be in use again.
    process_ = 0;
    // A worker that exits with 3 gives 3; one ended by a signal has no exit code and gives -1.
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitStatus_;
  }

 private:
  pid_t process_;
  int input_;
  int output_;
  int exitStatus_ = -1;
};

std::string OwnProgram() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no terminating zero, so the string takes its length from the result.
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

std::unique_ptr<WorkerProcess> WorkerProcess::Start(const std::string& argument,
                                                    std::string& error) {
  const std::string program = OwnProgram();
  if (program.empty()) {
    error = std::strerror(errno);
    return nullptr;
  }
  int input[2];
  int output[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  if (pipe2(output, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    close(input[0]);
    close(input[1]);
    return nullptr;
  }
  // Only a request: if the system refuses this size, the pipe keeps its default one and still
  // works, with less room to run ahead.
  fcntl(output[0], F_SETPIPE_SZ, kResultPipeBytes);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::string programArgument = program;
  std::string workerArgument = argument;
  char* arguments[] = {programArgument.data(), workerArgument.data(), nullptr};
  pid_t process = 0;
  const int spawned = posix_spawn(&process, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The worker has its own copies of these ends. Were output[1] left open here, ReadSome would
  // never see the end of the results after the worker exits.
  close(input[1]);
  close(output[1]);
  if (spawned != 0) {
    // posix_spawn returns its error number and need not set errno.
    error = std::strerror(spawned);
    close(input[0]);
    close(output[0]);
    return nullptr;
  }
  return std::make_unique<PosixWorker>(process, input[0], output[0]);
}

unsigned ProcessorCount() {
  cpu_set_t processors;
  // The affinity mask counts the processors this process may run on: bound to 4 of 16, it gives 4.
  // The online count serves only when the mask cannot be read.
  if (sched_getaffinity(0, sizeof processors, &processors) == 0) {
    const int count = CPU_COUNT(&processors);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1;
}

void PrepareWorkerStreams() {}

std::size_t ReadFromParent(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = read(STDIN_FILENO, buffer, capacity);
    if (count < 0 && errno == EINTR) continue;
    return count > 0 ? static_cast<std::size_t>(count) : 0;
  }
}

}  // namespace gyrocap::tool
