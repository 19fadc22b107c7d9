// The end of a run: the warning count reaches the host's tally modulo 256,
// and the diagnostics are disarmed.
#include "interface/run_frame.h"

#include <gtest/gtest.h>

#include "diagnostics/diagnostics_state.h"
#include "diagnostics/message_log.h"

namespace gyrocap::frame {
namespace {

struct TallyCase {
  std::uint8_t tally;
  std::uint8_t warnings;
  std::uint8_t after;
};

class TallyTest : public ::testing::TestWithParam<TallyCase> {};

TEST_P(TallyTest, TheRunsWarningsAreAddedModulo256) {
  const TallyCase c = GetParam();
  GyrocapWindow window{};
  diagnostics::diagnosticsState.statusWindow = &window;
  diagnostics::SetWarningCount(c.warnings);
  std::uint8_t tally = c.tally;
  EndRun(&tally);
  EXPECT_EQ(tally, c.after);
  EXPECT_EQ(diagnostics::diagnosticsState.statusWindow, nullptr);
  EXPECT_EQ(diagnostics::diagnosticsState.logFile, nullptr);
  EXPECT_EQ(diagnostics::GetWarningCount(), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Cases, TallyTest,
                         ::testing::Values(TallyCase{0, 0, 0}, TallyCase{250, 9, 3},
                                           TallyCase{255, 1, 0}, TallyCase{200, 100, 44},
                                           TallyCase{7, 0, 7}),
                         [](const auto& info) {
                           return std::to_string(info.param.tally) + "_plus_" +
                                  std::to_string(info.param.warnings);
                         });

}  // namespace
}  // namespace gyrocap::frame
