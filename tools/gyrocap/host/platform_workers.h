// Copies of this program that share the work of a run over many files, with
// one implementation per platform (host/posix/workers.cpp,
// host/win32/workers.cpp). A worker reads its work from its standard
// input, writes its results to its standard output, and shares our standard
// error. Each is a process of its own, so each loads its own copy of the
// evaluation library, whose module-wide state then serves one caller.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace gyrocap::tool {

class WorkerProcess {
 public:
  // Starts this program with `argument` as its only argument; null with
  // `error` set when it cannot be started.
  static std::unique_ptr<WorkerProcess> Start(const std::string& argument, std::string& error);
  // Ends its standard input and output and waits for it.
  virtual ~WorkerProcess() = default;

  // Writes all of `bytes` to its standard input; false when it could not.
  virtual bool Write(std::string_view bytes) = 0;
  // Ends its standard input.
  virtual void CloseInput() = 0;
  // Reads up to `capacity` bytes of its standard output into `buffer`: how
  // many, 0 at its end or on an error.
  virtual std::size_t ReadSome(char* buffer, std::size_t capacity) = 0;
  // Waits for it to end: its exit status, -1 when it did not exit normally.
  virtual int Wait() = 0;
};

// How many processors this process may run on; at least 1.
unsigned ProcessorCount();

// In a worker: standard input and standard output as plain bytes.
void PrepareWorkerStreams();

// In a worker: reads up to `capacity` bytes of its standard input into
// `buffer` as soon as some are there (the parent hands out work while the
// worker runs): how many, 0 at its end or on an error.
std::size_t ReadFromParent(char* buffer, std::size_t capacity);

}  // namespace gyrocap::tool
