// The message log and the warning routines, driven directly: levels, the cap
// of 100, the prefix, line breaks and the copy that reaches the status window.
#include "diagnostics/message_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "diagnostics/diagnostics_state.h"
#include "platform/platform.h"
#include "status_window.h"
#include "temp_folder.h"

namespace gyrocap::diagnostics {
namespace {

using testing::ReadFile;
using testing::StatusWindow;
using testing::TempFolder;
using testing::WindowEvent;

class MessageLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logPath = folder.File("run.log");
    OpenRunLog(logPath.c_str(), 1);
    ASSERT_NE(diagnosticsState.logFile, nullptr);
    BeginRunDiagnostics(&window);
  }
  void TearDown() override {
    CloseLog();
    unsetenv("GYROCAP_TEST_WORDBANK_RECORD");
  }
  // Ends the run: the log closed, the status window forgotten.
  void CloseLog() { static_cast<void>(EndRunDiagnostics()); }
  std::string Log() {
    if (diagnosticsState.logFile != nullptr) platform::FlushText(diagnosticsState.logFile);
    return ReadFile(logPath);
  }

  TempFolder folder;
  std::string logPath;
  std::vector<WindowEvent> events;
  StatusWindow window{events};
};

struct LevelCase {
  std::uint8_t warningLevel;
  bool level1, level2, level3;
};

class WarningLevels : public MessageLogTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(WarningLevels, AWarningIsWrittenWhenTheRunsLevelReachesItsOwn) {
  const LevelCase c = GetParam();
  diagnosticsState.warningLevel = c.warningLevel;
  LogWarning("k1", "one");
  LogWarning2("k2", "two");
  LogWarning3("k3", "three");
  std::string expected;
  std::vector<std::string> lines;
  for (auto [written, text] :
       {std::pair{c.level1, "one"}, {c.level2, "two"}, {c.level3, "three"}}) {
    if (!written) continue;
    expected += std::string("Warning: ") + text + "\r\n";
    lines.emplace_back(text);
  }
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(window.lines, lines);
  EXPECT_EQ(GetWarningCount(), lines.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, WarningLevels,
    ::testing::Values(LevelCase{0, false, false, false}, LevelCase{1, true, false, false},
                      LevelCase{2, true, true, false}, LevelCase{3, true, true, true},
                      LevelCase{255, true, true, true}),
    [](const auto& info) { return "level" + std::to_string(info.param.warningLevel); });

TEST_F(MessageLogTest, AMessageIgnoresTheLevelAndTheCount) {
  diagnosticsState.warningLevel = 0;
  SetWarningCount(100);
  LogMessage("some_key", "Intersection #%u: %s", 7u, "text");
  EXPECT_EQ(Log(), "Intersection #7: text\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{"Intersection #7: text"});
  EXPECT_EQ(GetWarningCount(), 100);
}

TEST_F(MessageLogTest, TheHundredthWarningIsFollowedByTheCapAndTheRestAreDropped) {
  for (unsigned i = 1; i <= 101; ++i) LogWarning("round_test", "Number %u", i);
  std::string expected;
  for (unsigned i = 1; i <= 100; ++i) expected += "Warning: Number " + std::to_string(i) + "\r\n";
  expected += "Warning: Too many warnings. Warning messages turned off.\r\n";
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(GetWarningCount(), 100);
  ASSERT_EQ(window.lines.size(), 101u);
  EXPECT_EQ(window.lines.back(), "Warning: Too many warnings. Warning messages turned off.");
  // A count set beyond the cap writes nothing either.
  SetWarningCount(200);
  LogWarning(nullptr, "more");
  EXPECT_EQ(Log(), expected);
}

TEST_F(MessageLogTest, WithoutALogNothingIsWrittenShownOrCounted) {
  CloseLog();
  BeginRunDiagnostics(&window);  // a run whose log failed to open
  LogWarning("k", "lost %u", 1u);
  LogMessage("k", "lost too");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(GetWarningCount(), 0);
}

TEST_F(MessageLogTest, IdenticalWarningsAreBothLoggedAndCountedButShownOnce) {
  LogWarning("k", "same");
  LogWarning("k", "same");
  EXPECT_EQ(Log(), "Warning: same\r\nWarning: same\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{"same"});
  EXPECT_EQ(GetWarningCount(), 2);
}

TEST_F(MessageLogTest, ALineBreakInsideAMessageIsWrittenAsCrLf) {
  LogWarning("k", "first\nsecond %s", "end\n");
  EXPECT_EQ(Log(), "Warning: first\r\nsecond end\r\n\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{"first\nsecond end\n"});
}

TEST_F(MessageLogTest, ALongMessageIsLoggedWholeAndShownCut) {
  const std::string text(5000, 'x');
  LogMessage(nullptr, "%s", text.c_str());
  EXPECT_EQ(Log(), text + "\r\n");
  ASSERT_EQ(window.lines.size(), 1u);
  EXPECT_EQ(window.lines[0], text.substr(0, 4095));
}

TEST_F(MessageLogTest, ANullKeyConsultsTheLanguageLibraryOnlyForThePrefix) {
  const std::string record = folder.File("wordbank.record");
  setenv("GYROCAP_TEST_WORDBANK_RECORD", record.c_str(), 1);
  LogWarning(nullptr, "Plain %u", 5u);
  LogWarning("round_key", "Keyed %u", 6u);
  EXPECT_EQ(Log(), "Warning: Plain 5\r\nWarning: Keyed 6\r\n");
  EXPECT_EQ(ReadFile(record), "warning\tWarning: \nwarning\tWarning: \nround_key\tKeyed %u\n");
}

}  // namespace
}  // namespace gyrocap::diagnostics
