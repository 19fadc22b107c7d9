#include "commands/batch_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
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

// `outcome` appended to `message`, which is made room for at once: the
// file's texts are copied once, into the message that goes to the parent.
void AppendEncoded(std::string& message, const FileOutcome& outcome) {
  // A frame is its bytes and at most 21 more (the length and the line break).
  constexpr std::size_t kMostFrameOverhead = 21;
  std::size_t size = 4 * kMostFrameOverhead;
  for (const std::string* text :
       {&outcome.out, &outcome.err, &outcome.json, &outcome.csv, &outcome.log}) {
    size += text->size() + kMostFrameOverhead;
  }
  for (const std::string& cell : outcome.summary) size += cell.size() + kMostFrameOverhead;
  // Doubled when it grows, as appending would, so that a piece's files are not copied again.
  if (message.capacity() < message.size() + size) {
    message.reserve(std::max(message.size() + size, 2 * message.capacity()));
  }
  AppendFrame(message, std::to_string(outcome.status));
  AppendNumber(message, outcome.evaluated ? 1 : 0);
  AppendNumber(message, outcome.tableShown ? 1 : 0);
  for (const std::string* text :
       {&outcome.out, &outcome.err, &outcome.json, &outcome.csv, &outcome.log}) {
    AppendFrame(message, *text);
  }
  AppendNumber(message, outcome.summary.size());
  for (const std::string& cell : outcome.summary) AppendFrame(message, cell);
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
  // The bytes not yet taken moved to the front; the buffer grows only when
  // a frame does not fit, so that a read costs no clearing of its room.
  if (position_ > 0) {
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(position_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
    end_ -= position_;
    position_ = 0;
  }
  if (buffer_.size() < end_ + kReadChunk) buffer_.resize(end_ + kReadChunk);
  const std::size_t count = readSome_(buffer_.data() + end_, kReadChunk);
  end_ += count;
  return count > 0;
}

bool FrameReader::Next(std::string& frame) {
  std::size_t lineBreak;
  while ((lineBreak = Unread().find('\n')) == std::string_view::npos) {
    if (end_ - position_ > 20 || !Fill()) return false;
  }
  lineBreak += position_;
  std::size_t length = 0;
  for (std::size_t i = position_; i < lineBreak; ++i) {
    if (buffer_[i] < '0' || buffer_[i] > '9') return false;
    length = length * 10 + static_cast<std::size_t>(buffer_[i] - '0');
  }
  position_ = lineBreak + 1;
  while (end_ - position_ < length) {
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

namespace {

// The work is handed out in pieces of a few files, so that a worker that
// runs slower takes fewer of them; each worker has the next piece waiting
// while it evaluates one. A piece is evaluated and written back at once,
// one write for its files. The pieces handed out run at most this many a
// worker ahead of the oldest one not yet written, which bounds what waits
// in memory for an earlier file.
constexpr std::size_t kMostFilesPerPiece = 8;
constexpr std::size_t kPiecesPerWorker = 2;
constexpr std::size_t kPiecesAheadPerWorker = 8;

// Pieces small enough that every worker gets several, at most kMostFilesPerPiece.
std::size_t FilesPerPiece(std::size_t jobs, std::size_t fileCount) {
  return std::clamp<std::size_t>(fileCount / (jobs * 4 * kPiecesPerWorker), 1, kMostFilesPerPiece);
}

// A piece of the files and, once its worker answered, their outcomes.
struct Piece {
  std::vector<FileOutcome> outcomes;
  std::exception_ptr failure;  // the worker's failure, after the outcomes before it
  bool answered = false;
  bool cutShort = false;  // the worker ended before its last outcome
};

// The workers of one run, and the pieces between them and the run: one
// thread a worker reads its answers, the calling thread writes them in
// input order.
class WorkShare {
 public:
  WorkShare(std::vector<Worker>& workers, std::size_t fileCount)
      : workers_(workers),
        fileCount_(fileCount),
        filesPerPiece_(FilesPerPiece(workers.size(), fileCount)),
        pieceCount_((fileCount + filesPerPiece_ - 1) / filesPerPiece_),
        handedOut_(workers.size()),
        inputClosed_(workers.size(), false) {}
  WorkShare(const WorkShare&) = delete;
  WorkShare& operator=(const WorkShare&) = delete;
  ~WorkShare() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      for (std::size_t w = 0; w < workers_.size(); ++w) CloseInputLocked(w);
    }
    changed_.notify_all();
    for (std::thread& reader : readers_) reader.join();
  }

  // Hands every worker its first pieces and starts reading their answers.
  void Start() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      for (std::size_t w = 0; w < workers_.size(); ++w) HandOutLocked(w);
    }
    for (std::size_t w = 0; w < workers_.size(); ++w) {
      readers_.emplace_back([this, w] { ReadAnswers(w); });
    }
  }

  // Each file's outcome to `emit` in input order; false when a worker ended
  // before answering. Throws a worker's failure.
  bool Emit(const std::function<void(std::size_t file, FileOutcome& outcome)>& emit) {
    for (std::size_t p = 0; p < pieceCount_; ++p) {
      Piece piece;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !waiting_.empty() && waiting_.front().answered; });
        piece = std::move(waiting_.front());
        waiting_.pop_front();
        ++oldest_;
        for (std::size_t w = 0; w < workers_.size(); ++w) HandOutLocked(w);
      }
      changed_.notify_all();
      for (std::size_t i = 0; i < piece.outcomes.size(); ++i) {
        emit(p * filesPerPiece_ + i, piece.outcomes[i]);
      }
      if (piece.failure) std::rethrow_exception(piece.failure);
      if (piece.cutShort) return false;
    }
    return true;
  }

 private:
  [[nodiscard]] std::size_t FirstFile(std::size_t piece) const { return piece * filesPerPiece_; }
  [[nodiscard]] std::size_t FileCount(std::size_t piece) const {
    return std::min(filesPerPiece_, fileCount_ - FirstFile(piece));
  }

  // Gives worker `w` more pieces while it has fewer than kPiecesPerWorker
  // and the pieces are not too far ahead; ends its input when there are
  // none left for it.
  void HandOutLocked(std::size_t w) {
    const std::size_t ahead = kPiecesAheadPerWorker * workers_.size();
    while (!stopping_ && handedOut_[w].size() < kPiecesPerWorker && next_ < pieceCount_ &&
           next_ - oldest_ < ahead) {
      std::string message;
      AppendNumber(message, FirstFile(next_));
      AppendNumber(message, FileCount(next_));
      // A worker that has ended is found out by its reader.
      workers_[w].process->Write(message);
      handedOut_[w].push_back(next_);
      waiting_.emplace_back();
      ++next_;
    }
    if (next_ == pieceCount_ && handedOut_[w].empty()) CloseInputLocked(w);
  }

  void CloseInputLocked(std::size_t w) {
    if (inputClosed_[w]) return;
    workers_[w].process->CloseInput();
    inputClosed_[w] = true;
  }

  Piece& PieceLocked(std::size_t piece) { return waiting_[piece - oldest_]; }

  // The answers of worker `w`, piece by piece, until it has none to give.
  void ReadAnswers(std::size_t w) {
    for (;;) {
      std::size_t piece = 0;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this, w] { return !handedOut_[w].empty() || inputClosed_[w]; });
        if (handedOut_[w].empty()) return;
        piece = handedOut_[w].front();
      }
      Piece answer;
      answer.outcomes.resize(FileCount(piece));
      std::size_t decoded = 0;
      try {
        while (decoded < answer.outcomes.size() &&
               Decode(*workers_[w].reader, answer.outcomes[decoded])) {
          ++decoded;
        }
      } catch (...) {
        answer.failure = std::current_exception();
      }
      const bool ended = answer.failure || decoded < answer.outcomes.size();
      answer.outcomes.resize(decoded);
      answer.cutShort = decoded < FileCount(piece);
      answer.answered = true;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        PieceLocked(piece) = std::move(answer);
        handedOut_[w].pop_front();
        if (ended) {
          // Its later pieces will not come either; the run ends at the first.
          for (const std::size_t later : handedOut_[w]) {
            PieceLocked(later).answered = true;
            PieceLocked(later).cutShort = true;
          }
          handedOut_[w].clear();
          stopping_ = true;
        }
        HandOutLocked(w);
      }
      changed_.notify_all();
      if (ended) return;
    }
  }

  std::vector<Worker>& workers_;
  const std::size_t fileCount_;
  const std::size_t filesPerPiece_;
  const std::size_t pieceCount_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;                            // the next piece to hand out
  std::size_t oldest_ = 0;                          // the oldest piece not yet written
  std::deque<Piece> waiting_;                       // pieces oldest_ to next_ - 1
  std::vector<std::deque<std::size_t>> handedOut_;  // each worker's pieces, not yet answered
  std::vector<bool> inputClosed_;
  bool stopping_ = false;
  std::vector<std::thread> readers_;
};

}  // namespace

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
  for (Worker& worker : workers) worker.process->Write(setup);
  bool answered = false;
  {
    WorkShare share(workers, fileCount);
    share.Start();
    answered = share.Emit(emit);
  }
  if (!answered) return WorkersEnd::kWorkerEnded;
  for (Worker& worker : workers) {
    if (worker.process->Wait() != 0) return WorkersEnd::kWorkerEnded;
  }
  return WorkersEnd::kDone;
}

int ServeAsWorker(const std::function<std::size_t(FrameReader& setup)>& begin,
                  const std::function<FileOutcome(std::size_t file)>& evaluate) {
  PrepareWorkerStreams();
  FrameReader input(ReadFromParent);
  const std::size_t fileCount = begin(input);
  if (fileCount == 0) return 1;
  std::size_t first = 0;
  std::size_t count = 0;
  // Each piece handed out: its first file and how many; the input ends
  // when there are no more.
  while (input.NextNumber(first)) {
    if (!input.NextNumber(count) || first >= fileCount || count > fileCount - first) return 1;
    std::string message;
    for (std::size_t f = first; f < first + count; ++f) {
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
        AppendEncoded(message, outcome);
      } catch (const std::exception& error) {
        AppendFrame(message, kFailed);
        AppendFrame(message, error.what());
        WriteToParent(message);
        return 1;
      }
    }
    if (!WriteToParent(message)) return 1;
  }
  return 0;
}

}  // namespace gyrocap::tool
