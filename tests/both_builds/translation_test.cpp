// Message texts translated by the test language library through the built
// library, one body for both builds: a translation is used only when its
// directives are the built-in text's, and its bytes reach the log as the
// built-in text's would. Where the library is found, and a library that
// appears between two calls, are each platform's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics_cases.h"
#include "file_bytes.h"
#include "host_under_test.h"

namespace gyrocap::testing {
namespace {

class TranslationTest : public HostUnderTest {
 protected:
  void SetUp() override {
    HostUnderTest::SetUp();
    ASSERT_FALSE(Folder().empty());
    SetEnvironment("GYROCAP_TEST_WORDBANK_TABLE", tablePath);
    SetEnvironment("GYROCAP_TEST_WORDBANK_RECORD", recordPath);
    records.SetText(layout::logPath, logPath);
    records.SetUInt8(layout::warningLevel, 1);
    records.SetUInt16(layout::intersectionNumber, 12);
    records.SetDouble(layout::periodHours, 0, 0.5);
  }
  void TearDown() override {
    SetEnvironment("GYROCAP_TEST_WORDBANK_TABLE", "");
    SetEnvironment("GYROCAP_TEST_WORDBANK_RECORD", "");
    HostUnderTest::TearDown();
  }

  // Answers for the period warning's key and the warning prefix.
  void Translate(const std::string& periodText, const std::string& prefix = "Achtung: ") {
    WriteFile(tablePath, "warning\t" + prefix + "\nround_timeperiod\t" + periodText + "\n");
  }
  std::int32_t EvaluateRun() { return Evaluate(records, 0, true, &tally); }

  const std::string logPath = File("run.log");
  const std::string tablePath = File("table");
  const std::string recordPath = File("wordbank.record");
  Records records;
  std::uint8_t tally = 0;
};

TEST_F(TranslationTest, AMatchingTranslationReplacesTheTextAndThePrefix) {
  Translate("Kreuzung %u: Zeitraum weicht ab.");
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_EQ(ReadFile(logPath), "Achtung: Kreuzung 12: Zeitraum weicht ab.\r\n");
  EXPECT_EQ(StatusLines(), std::vector<std::string>{"Kreuzung 12: Zeitraum weicht ab."});
  EXPECT_EQ(tally, 1);
  // LoadLang gets the key first, the built-in text second; the prefix first.
  EXPECT_EQ(ReadFile(recordPath),
            std::string("warning\tWarning: \nround_timeperiod\t") + kPeriodFormat + "\n");
}

class RefusedTranslation : public TranslationTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTranslation, LeavesTheBuiltInTextInUse) {
  Translate(GetParam().translation);
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_EQ(ReadFile(logPath), std::string("Achtung: ") + kPeriodWarning + "\r\n");
  EXPECT_EQ(StatusLines(), std::vector<std::string>{kPeriodWarning});
  EXPECT_EQ(tally, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTranslation, ::testing::ValuesIn(kRefusedTranslations),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TranslationTest, AnAddedLiteralPercentIsNoDirective) {
  Translate("Kreuzung %u: 100%% Abweichung");
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_EQ(ReadFile(logPath), "Achtung: Kreuzung 12: 100% Abweichung\r\n");
}

// A line break inside a translated message reaches the log as CR LF, on
// both builds.
TEST_F(TranslationTest, LineBreaksInATranslationReachTheLogAsCrLf) {
  Translate("Zeile eins\\nKreuzung %u", "Achtung\\n");
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_EQ(ReadFile(logPath), "Achtung\r\nZeile eins\r\nKreuzung 12\r\n");
  EXPECT_EQ(StatusLines(), std::vector<std::string>{"Zeile eins\nKreuzung 12"});
}

TEST_F(TranslationTest, ALongMessageIsLoggedWholeAndShownCutTo4095Characters) {
  const std::string text(5000, 'k');
  Translate(text + "%u");
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_EQ(ReadFile(logPath), "Achtung: " + text + "12\r\n");
  ASSERT_EQ(StatusLines().size(), 1u);
  EXPECT_EQ(StatusLines()[0], text.substr(0, 4095));
}

}  // namespace
}  // namespace gyrocap::testing
