// A run over many files shared among worker processes (--jobs N): each
// worker is this program again, is handed a few files at a time, the next
// ones whenever it is nearly done with those it has, and hands back what
// each file gives the run's outputs; the run writes those in input order,
// so that its output is the same byte for byte as that of one process. A
// worker that runs slower (a busy processor) takes fewer files rather than
// holding up the others.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gyrocap::tool {

// The one argument that starts the program as a worker.
inline constexpr char kWorkerArgument[] = "--internal-batch-worker";

// What one input file gives the run's outputs beyond the files it writes
// itself.
struct FileOutcome {
  int status = 0;  // the file's exit status
  bool evaluated = false;
  bool tableShown = false;           // whether `out` holds its table
  std::string out;                   // what it wrote to standard output (in a worker)
  std::string err;                   // what it wrote to standard error (in a worker)
  std::string json;                  // its JSON document as the run writes it; empty when none
  std::string csv;                   // its CSV rows
  std::vector<std::string> summary;  // its summary rows' cells
  std::string log;  // what the library appended to the run log (in a worker, with --log)
};

// A message of byte strings: each its length in decimal, a line break and
// its bytes.
void AppendFrame(std::string& message, std::string_view bytes);

// The frames of a message, one after the other, read as they arrive.
class FrameReader {
 public:
  // `readSome` reads up to `capacity` bytes into `buffer`: how many, 0 at the end.
  explicit FrameReader(std::function<std::size_t(char* buffer, std::size_t capacity)> readSome);
  // The next frame; false at the end or on a malformed message.
  bool Next(std::string& frame);
  // The next frame as a number; false as Next.
  bool NextNumber(std::size_t& number);

 private:
  bool Fill();
  [[nodiscard]] std::string_view Unread() const {
    return std::string_view(buffer_).substr(position_, end_ - position_);
  }
  std::function<std::size_t(char*, std::size_t)> readSome_;
  std::string buffer_;  // bytes position_ to end_ read and not yet taken
  std::size_t position_ = 0;
  std::size_t end_ = 0;
};

// Evaluates files 0 to fileCount - 1 on `jobs` workers, each started with
// `setup` (frames that the worker's `begin` reads), and hands each file's
// outcome to `emit` in input order, on the calling thread. A worker's
// failure (an exception) ends the run with that failure. The outcomes
// held, waiting for an earlier file, are at most a few dozen files' a
// worker, whatever the number of files.
enum class WorkersEnd { kDone, kCannotStart, kWorkerEnded };
// kCannotStart with `problem` set to the system's reason.
WorkersEnd RunOnWorkers(std::size_t jobs, std::size_t fileCount, const std::string& setup,
                        const std::function<void(std::size_t file, FileOutcome& outcome)>& emit,
                        std::string& problem);

// The worker's side: reads its setup from standard input, hands it to
// `begin`, which answers the number of files, then evaluates the files it
// is handed with `evaluate`, whose standard output and standard error it
// captures, and writes their outcomes to standard output, until its input
// ends. The worker's exit status.
int ServeAsWorker(const std::function<std::size_t(FrameReader& setup)>& begin,
                  const std::function<FileOutcome(std::size_t file)>& evaluate);

}  // namespace gyrocap::tool
