#include "commands/batch_jobs.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "host/platform_workers.h"

namespace gyrocap::tool {
namespace {

constexpr std::size_t kReadChunk = 1 << 16;
// The status frame of a worker whose evaluation failed; the next frame says why.
constexpr char kFailed[] = "failed";

void AppendNumber(std::string& message, std::size_t number) {
  AppendFrame(message, std::to_string(number));
}

std::string Encoded(const FileOutcome& outcome) {
  std::string message;
  AppendFrame(message, std::to_string(outcome.status));
  AppendNumber(message, outcome.evaluated ? 1 : 0);
  AppendNumber(message, outcome.tableShown ? 1 : 0);
  for (const std::string* text :
       {&outcome.out, &outcome.err, &outcome.json, &outcome.csv, &outcome.log}) {
    AppendFrame(message, *text);
  }
  AppendNumber(message, outcome.summary.size());
  for (const std::string& cell : outcome.summary) AppendFrame(message, cell);
  return message;
}

// One outcome; false when the worker's message ended early. Throws the
// worker's failure.
bool Decode(FrameReader& reader, FileOutcome& outcome) {
  std::string status;
  if (!reader.Next(status)) return false;
  if (status == kFailed) {
    std::string reason;
    if (!reader.Next(reason)) return false;
    throw std::runtime_error(reason);
  }
  outcome.status = std::atoi(status.c_str());
  std::size_t evaluated = 0;
  std::size_t tableShown = 0;
  std::size_t cells = 0;
  if (!reader.NextNumber(evaluated) || !reader.NextNumber(tableShown)) return false;
  outcome.evaluated = evaluated != 0;
  outcome.tableShown = tableShown != 0;
  for (std::string* text :
       {&outcome.out, &outcome.err, &outcome.json, &outcome.csv, &outcome.log}) {
    if (!reader.Next(*text)) return false;
  }
  if (!reader.NextNumber(cells)) return false;
  outcome.summary.resize(cells);
  for (std::string& cell : outcome.summary) {
    if (!reader.Next(cell)) return false;
  }
  return true;
}

struct Worker {
  std::unique_ptr<WorkerProcess> process;
  std::unique_ptr<FrameReader> reader;
};

// Standard output and standard error of a worker's evaluation, captured.
class CapturedStreams {
 public:
  CapturedStreams()
      : out_(std::cout.rdbuf(outText_.rdbuf())), err_(std::cerr.rdbuf(errText_.rdbuf())) {}
  ~CapturedStreams() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  CapturedStreams(const CapturedStreams&) = delete;
  CapturedStreams& operator=(const CapturedStreams&) = delete;
  std::string Out() const { return outText_.str(); }
  std::string Err() const { return errText_.str(); }

 private:
  std::ostringstream outText_;
  std::ostringstream errText_;
  std::streambuf* out_;
  std::streambuf* err_;
};

bool WriteToParent(const std::string& message) {
  return std::fwrite(message.data(), 1, message.size(), stdout) == message.size() &&
         std::fflush(stdout) == 0;
}

}  // namespace

void AppendFrame(std::string& message, std::string_view bytes) {
  message += std::to_string(bytes.size());
  message += '\n';
  message += bytes;
}

FrameReader::FrameReader(std::function<std::size_t(char*, std::size_t)> readSome)
    : readSome_(std::move(readSome)) {}

bool FrameReader::Fill() {
  if (position_ > 0) {
    buffer_.erase(0, position_);
    position_ = 0;
  }
  const std::size_t size = buffer_.size();
  buffer_.resize(size + kReadChunk);
  const std::size_t count = readSome_(buffer_.data() + size, kReadChunk);
  buffer_.resize(size + count);
  return count > 0;
}

bool FrameReader::Next(std::string& frame) {
  std::size_t lineBreak;
  while ((lineBreak = buffer_.find('\n', position_)) == std::string::npos) {
    if (buffer_.size() - position_ > 20 || !Fill()) return false;
  }
  std::size_t length = 0;
  for (std::size_t i = position_; i < lineBreak; ++i) {
    if (buffer_[i] < '0' || buffer_[i] > '9') return false;
    length = length * 10 + static_cast<std::size_t>(buffer_[i] - '0');
  }
  position_ = lineBreak + 1;
  while (buffer_.size() - position_ < length) {
    if (!Fill()) return false;
  }
  frame.assign(buffer_, position_, length);
  position_ += length;
  return true;
}

bool FrameReader::NextNumber(std::size_t& number) {
  std::string text;
  if (!Next(text) || text.empty() || text.size() > 19) return false;
  number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  return true;
}

WorkersEnd RunOnWorkers(std::size_t jobs, std::size_t fileCount, const std::string& setup,
                        const std::function<void(std::size_t file, FileOutcome& outcome)>& emit,
                        std::string& problem) {
  std::vector<Worker> workers(jobs);
  for (std::size_t w = 0; w < jobs; ++w) {
    workers[w].process = WorkerProcess::Start(kWorkerArgument, problem);
    if (!workers[w].process) return WorkersEnd::kCannotStart;
    WorkerProcess* process = workers[w].process.get();
    workers[w].reader =
        std::make_unique<FrameReader>([process](char* buffer, std::size_t capacity) {
          return process->ReadSome(buffer, capacity);
        });
  }
  // A worker reads all of its setup before it writes anything, so that
  // writing it all here cannot wait on a worker that waits on us.
  for (std::size_t w = 0; w < jobs; ++w) {
    std::string message;
    AppendNumber(message, w);
    AppendNumber(message, jobs);
    message += setup;
    workers[w].process->Write(message);
    workers[w].process->CloseInput();
  }
  for (std::size_t f = 0; f < fileCount; ++f) {
    FileOutcome outcome;
    if (!Decode(*workers[f % jobs].reader, outcome)) {
      return WorkersEnd::kWorkerEnded;
    }
    emit(f, outcome);
  }
  for (Worker& worker : workers) {
    if (worker.process->Wait() != 0) return WorkersEnd::kWorkerEnded;
  }
  return WorkersEnd::kDone;
}

int ServeAsWorker(const std::function<std::size_t(FrameReader& setup)>& begin,
                  const std::function<FileOutcome(std::size_t file)>& evaluate) {
  PrepareWorkerStreams();
  FrameReader setup(
      [](char* buffer, std::size_t capacity) { return std::fread(buffer, 1, capacity, stdin); });
  std::size_t worker = 0;
  std::size_t jobs = 0;
  if (!setup.NextNumber(worker) || !setup.NextNumber(jobs) || jobs == 0) return 1;
  const std::size_t fileCount = begin(setup);
  for (std::size_t f = worker; f < fileCount; f += jobs) {
    std::string message;
    try {
      FileOutcome outcome;
      {
        CapturedStreams captured;
        outcome = evaluate(f);
        std::cout.flush();
        std::cerr.flush();
        outcome.out = captured.Out();
        outcome.err = captured.Err();
      }
      message = Encoded(outcome);
    } catch (const std::exception& error) {
      AppendFrame(message, kFailed);
      AppendFrame(message, error.what());
      WriteToParent(message);
      return 1;
    }
    if (!WriteToParent(message)) return 1;
  }
  return 0;
}

}  // namespace gyrocap::tool
