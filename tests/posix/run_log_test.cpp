// The run log and the status window through the built library, what only the
// POSIX host sees: its message queue. What both builds must show is in
// tests/both_builds/run_log_test.cpp; the hostile log paths and status
// windows follow.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "diagnostics_cases.h"
#include "gyrocap_library.h"
#include "hostile_input.h"
#include "status_window.h"
#include "temp_folder.h"

namespace gyrocap::testing {
namespace {

GyrocapLibrary& Library() { return GyrocapLibrary::Get(); }

// A window that outlives every test, for messages left in the queue.
std::vector<WindowEvent> queueEvents;
QueueTarget queueTarget{queueEvents};

class RunLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    logPath = folder.File("run.log");
    records.SetText(layout::logPath, logPath);
    records.SetUInt8(layout::warningLevel, 1);
    records.SetUInt16(layout::intersectionNumber, 12);
    records.SetDouble(layout::periodHours, 0, 0.5);
    queueEvents.clear();
  }

  int32_t Evaluate(GyrocapWindow* statusWindow) {
    return Library().Evaluate(records, 0, statusWindow, &tally);
  }

  TempFolder folder;
  std::string logPath;
  Records records;
  std::vector<WindowEvent> events;
  StatusWindow window{events};
  uint8_t tally = 0;
};

TEST_F(RunLogTest, TheStatusLineIsAppendedInFourSendsAndThenTheQueueIsDrained) {
  Library().postMessage(&queueTarget, 0x0401, 1, 2);
  ASSERT_EQ(Evaluate(&window), 0);
  EXPECT_EQ(window.Messages(),
            (std::vector<uint32_t>{kGetLineCount, kGetLine, kAppendLine, kAfterAppend}));
  EXPECT_EQ(events[1].wParam, ~uintptr_t{0});  // an empty list: index -1
  EXPECT_EQ(queueEvents, (std::vector<WindowEvent>{{"dispatch", 0x0401, 1, 2}}));
}

// A repeated line costs two sends and leaves the host's queue alone.
TEST_F(RunLogTest, ARepeatedLineLeavesTheQueueAlone) {
  ASSERT_EQ(Evaluate(&window), 0);
  events.clear();
  Library().postMessage(&queueTarget, 0x0402, 0, 0);
  ASSERT_EQ(Evaluate(&window), 0);
  EXPECT_EQ(window.lines, std::vector<std::string>{kPeriodWarning});
  EXPECT_EQ(window.Messages(), (std::vector<uint32_t>{kGetLineCount, kGetLine}));
  EXPECT_TRUE(queueEvents.empty());
}

}  // namespace
}  // namespace gyrocap::testing

// ---- Hostile input: log paths and status windows ------------------------------

namespace gyrocap::testing::hostile {
namespace {

// ---- Log paths that name no writable file ------------------------------------

// The period warning is due; with no log it is neither written, nor shown,
// nor counted, and the evaluation runs as usual.
class UnusableLogPath : public HostileInputTest {
 protected:
  void SetUp() override {
    HostileInputTest::SetUp();
    Period(records, 0.5);
  }
  void ExpectNoLog() {
    EXPECT_EQ(tally, 0);
    EXPECT_TRUE(window.lines.empty());
    EXPECT_TRUE(events.empty());
    ExpectOutcome(records, kAllFinite);
  }
};

// No zero in its 256 bytes: no log is opened. Read on past the field, the
// bytes would name a file in our folder; none appears.

TEST_F(UnusableLogPath, NamingAFolderOpensNoLog) {
  const fs::path logFolder = folder.path() / "logs";
  fs::create_directory(logFolder);
  records.SetText(layout::logPath, logFolder.string());
  Evaluate(&window);
  ExpectNoLog();
  EXPECT_TRUE(fs::is_directory(logFolder));
  EXPECT_TRUE(fs::is_empty(logFolder));
}

TEST_F(UnusableLogPath, InAMissingFolderCreatesNothing) {
  records.SetText(layout::logPath, folder.File("missing/run.log"));
  Evaluate(&window);
  ExpectNoLog();
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

// What a child process sends back after its evaluation.
struct ChildReport {
  int cannotWrite = 0;  // access(W_OK) failed with EACCES before the call
  int32_t result = -1;
  uint8_t tally = 0;
  uint32_t statusLines = 0;
};

bool WriteAll(int descriptor, const void* bytes, std::size_t size) {
  const auto* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t written = write(descriptor, at, size);
    if (written <= 0) return false;
    at += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool ReadAll(int descriptor, void* bytes, std::size_t size) {
  auto* at = static_cast<char*>(bytes);
  while (size > 0) {
    const ssize_t got = read(descriptor, at, size);
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// A file the caller may not write. The superuser ignores file permissions,
// so the call runs in a child process that first gives up the superuser's
// identity for an ordinary one; the child sends its record back.
TEST_F(UnusableLogPath, AFileWithoutWritePermissionIsLeftAsItWas) {
  const std::string earlier = "an earlier run\r\n";
  WriteFile(logPath, earlier);
  fs::permissions(logPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  GyrocapLibrary& library = GyrocapLibrary::Get();  // loaded before the fork
  const Records before = records;

  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(channel[0]);
    ChildReport report;
    constexpr uid_t kNobody = 65534;
    const bool dropped = geteuid() != 0 ||
                         (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
                          setresuid(kNobody, kNobody, kNobody) == 0);
    report.cannotWrite = dropped && access(logPath.c_str(), W_OK) != 0 && errno == EACCES &&
                         access(logPath.c_str(), R_OK) == 0;
    report.result = library.Evaluate(records, kScenarioIndex, &window, &report.tally);
    report.statusLines = static_cast<uint32_t>(window.lines.size());
    const bool sent = WriteAll(channel[1], &report, sizeof report) &&
                      WriteAll(channel[1], records.record.data(), records.record.size()) &&
                      WriteAll(channel[1], records.options.data(), records.options.size());
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  ChildReport report;
  const bool received = ReadAll(channel[0], &report, sizeof report) &&
                        ReadAll(channel[0], records.record.data(), records.record.size()) &&
                        ReadAll(channel[0], records.options.data(), records.options.size());
  close(channel[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_TRUE(received);

  ASSERT_TRUE(report.cannotWrite) << "the child could write the log: the case tests nothing";
  EXPECT_EQ(report.result, 0);
  EXPECT_EQ(report.tally, 0);
  EXPECT_EQ(report.statusLines, 0u);
  EXPECT_EQ(ReadFile(logPath), earlier);
  ExpectOnlyResultFieldsChanged(records, before);
  ExpectOutcome(records, kAllFinite);
}

// ---- Status windows that misbehave -------------------------------------------

// The run writes three warnings: the period, then two identical lane
// warnings (northbound and eastbound coded alike). A window that keeps its
// lines shows the repeated one once.
class MisbehavingWindow : public HostileInputTest {
 protected:
  void SetUp() override {
    HostileInputTest::SetUp();
    Period(records, 0.5);
    records.SetLanes(0, {0, 1, 0, 0, 0, 0});
    records.SetLanes(1, {0, 1, 0, 0, 0, 0});
  }
  void ExpectLogged() {
    const std::string prefix = "Warning: ";
    EXPECT_EQ(ReadFile(logPath), prefix + kPeriodWarning + "\r\n" + prefix + kTurnLanesWarning +
                                     "\r\n" + prefix + kTurnLanesWarning + "\r\n");
    EXPECT_EQ(tally, 3);
    ExpectOutcome(records, kAllFinite);
  }
  // The get-line messages' line indexes.
  std::vector<uintptr_t> GetLineIndexes() const {
    std::vector<uintptr_t> indexes;
    for (const WindowEvent& event : events) {
      if (event.message == kGetLine) indexes.push_back(event.wParam);
    }
    return indexes;
  }
};

TEST_F(MisbehavingWindow, AWindowThatKeepsItsLinesShowsTheRepeatOnce) {
  Evaluate(&window);
  ExpectLogged();
  EXPECT_EQ(window.lines, (std::vector<std::string>{kPeriodWarning, kTurnLanesWarning}));
}

// A window whose count is garbage: the count is taken as a signed 32-bit
// number, minus 1 gives the index asked for; no line is found there, so the
// buffer stays empty and every line is appended, the repeat too.
struct GarbageCount {
  const char* label;
  intptr_t count;
};

class GarbageLineCount : public MisbehavingWindow,
                         public ::testing::WithParamInterface<GarbageCount> {};

struct GarbageWindow : StatusWindow {
  GarbageWindow(std::vector<WindowEvent>& eventList, intptr_t answer)
      : StatusWindow(eventList), count(answer), inner(procedure) {
    procedure = &Procedure;
  }
  intptr_t count;
  GyrocapWindowProc inner;

  static intptr_t Procedure(GyrocapWindow* window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
    auto& self = *static_cast<GarbageWindow*>(window);
    const intptr_t answer = self.inner(window, message, wParam, lParam);
    return message == kGetLineCount ? self.count : answer;
  }
};

TEST_P(GarbageLineCount, AppendsEveryLine) {
  const intptr_t count = GetParam().count;
  GarbageWindow garbage(events, count);
  Evaluate(&garbage);
  ExpectLogged();
  EXPECT_EQ(garbage.lines,
            (std::vector<std::string>{kPeriodWarning, kTurnLanesWarning, kTurnLanesWarning}));
  const auto index =
      static_cast<uintptr_t>(static_cast<intptr_t>(static_cast<int32_t>(count))) - 1u;
  EXPECT_EQ(GetLineIndexes(), std::vector<uintptr_t>(3, index));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, GarbageLineCount,
    ::testing::Values(GarbageCount{"minus_five", -5},
                      GarbageCount{"int32_min", std::numeric_limits<int32_t>::min()},
                      GarbageCount{"int32_max", std::numeric_limits<int32_t>::max()},
                      GarbageCount{"beyond_32_bits", static_cast<intptr_t>(0x123456789ABCDEF0)},
                      GarbageCount{"intptr_max", std::numeric_limits<intptr_t>::max()}),
    [](const auto& info) { return std::string(info.param.label); });

// A window that never writes the buffer: it stays empty, so every line is
// appended, the repeat too.
TEST_F(MisbehavingWindow, AWindowThatNeverWritesTheBufferGetsEveryLine) {
  window.answerGetLine = [](char*) {};
  Evaluate(&window);
  ExpectLogged();
  EXPECT_EQ(window.lines,
            (std::vector<std::string>{kPeriodWarning, kTurnLanesWarning, kTurnLanesWarning}));
}

// A window that fills all 4096 bytes without a zero: the last byte is zeroed
// before comparing, so the buffer reads as its first 4095 bytes; 'x's match
// no line, and every line is appended.
TEST_F(MisbehavingWindow, AWindowThatFillsTheBufferWithoutAZeroGetsEveryLine) {
  window.answerGetLine = [](char* buffer) { std::memset(buffer, 'x', kLineBufferSize); };
  Evaluate(&window);
  ExpectLogged();
  EXPECT_EQ(window.lines,
            (std::vector<std::string>{kPeriodWarning, kTurnLanesWarning, kTurnLanesWarning}));
}

}  // namespace
}  // namespace gyrocap::testing::hostile
