// Message texts translated by the test WORDBANK.DLL under Wine, found by the
// ordinary library search. The suites run as separate test runs: Translation
// with the language library on PATH or in the program's folder, BuiltInTexts
// with none to be found, LanguageLibrary with one that appears mid-run.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "diagnostics_cases.h"
#include "host_fixture.h"
#include "windows_files.h"

namespace gyrocap::testing {
namespace {

Records PeriodWarningRecords(const std::string& logPath) {
  Records records;
  records.SetText(layout::logPath, logPath);
  records.SetUInt8(layout::warningLevel, 1);
  records.SetUInt16(layout::intersectionNumber, 12);
  records.SetDouble(layout::periodHours, 0, 0.5);
  return records;
}

std::string LoadedFileName(const char* moduleName) {
  HMODULE module = GetModuleHandleA(moduleName);
  if (module == nullptr) return "";
  char name[MAX_PATH];
  const DWORD length = GetModuleFileNameA(module, name, MAX_PATH);
  return {name, length};
}

class TranslationTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_FALSE(folder.path().empty());
    logPath = folder.File("run.log");
    tablePath = folder.File("table");
    recordPath = folder.File("wordbank.record");
    SetVariable("GYROCAP_TEST_WORDBANK_TABLE", tablePath);
    SetVariable("GYROCAP_TEST_WORDBANK_RECORD", recordPath);
    records = PeriodWarningRecords(logPath);
  }
  void TearDown() override {
    SetVariable("GYROCAP_TEST_WORDBANK_TABLE", "");
    SetVariable("GYROCAP_TEST_WORDBANK_RECORD", "");
    HostTest::TearDown();
  }

  // Answers for the period warning's key and the warning prefix.
  void Translate(const std::string& periodText, const std::string& prefix = "Achtung: ") {
    WriteFile(tablePath, "warning\t" + prefix + "\nround_timeperiod\t" + periodText + "\n");
  }
  std::int32_t Evaluate() { return Dll().Evaluate(records, 0, status.handle(), &tally); }

  TempFolder folder;
  std::string logPath, tablePath, recordPath;
  Records records;
  StatusWindow status;
  std::uint8_t tally = 0;
};

// The test run says where the ordinary search should have found it.
TEST_F(TranslationTest, TheLanguageLibraryIsTheOneTheOrdinarySearchFinds) {
  ASSERT_EQ(Evaluate(), 0);
  const std::string expected = FolderFromEnvironment("GYROCAP_EXPECTED_WORDBANK");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE,
                           LoadedFileName("WORDBANK.DLL").c_str(), -1, expected.c_str(), -1),
            CSTR_EQUAL)
      << LoadedFileName("WORDBANK.DLL") << " is not " << expected;
}

TEST_F(TranslationTest, AMatchingTranslationReplacesTheTextAndThePrefix) {
  Translate("Kreuzung %u: Zeitraum weicht ab.");
  ASSERT_EQ(Evaluate(), 0);
  EXPECT_EQ(ReadFile(logPath), "Achtung: Kreuzung 12: Zeitraum weicht ab.\r\n");
  EXPECT_EQ(status.lines, std::vector<std::string>{"Kreuzung 12: Zeitraum weicht ab."});
  EXPECT_EQ(tally, 1);
  // LoadLang gets the key first, the built-in text second; the prefix first.
  EXPECT_EQ(ReadFile(recordPath),
            std::string("warning\tWarning: \nround_timeperiod\t") + kPeriodFormat + "\n");
}

class RefusedTranslation : public TranslationTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTranslation, LeavesTheBuiltInTextInUse) {
  Translate(GetParam().translation);
  ASSERT_EQ(Evaluate(), 0);
  EXPECT_EQ(ReadFile(logPath), std::string("Achtung: ") + kPeriodWarning + "\r\n");
  EXPECT_EQ(status.lines, std::vector<std::string>{kPeriodWarning});
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTranslation, ::testing::ValuesIn(kRefusedTranslations),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TranslationTest, AnAddedLiteralPercentIsNoDirective) {
  Translate("Kreuzung %u: 100%% Abweichung");
  ASSERT_EQ(Evaluate(), 0);
  EXPECT_EQ(ReadFile(logPath), "Achtung: Kreuzung 12: 100% Abweichung\r\n");
}

// The bytes are the POSIX build's: a line break inside a translated message
// reaches the log as CR LF as well.
TEST_F(TranslationTest, LineBreaksInATranslationReachTheLogAsCrLf) {
  Translate("Zeile eins\\nKreuzung %u", "Achtung\\n");
  ASSERT_EQ(Evaluate(), 0);
  EXPECT_EQ(ReadFile(logPath), "Achtung\r\nZeile eins\r\nKreuzung 12\r\n");
  EXPECT_EQ(status.lines, std::vector<std::string>{"Zeile eins\nKreuzung 12"});
}

TEST_F(TranslationTest, ALongMessageIsLoggedWholeAndShownCutTo4095Characters) {
  const std::string text(5000, 'k');
  Translate(text + "%u");
  ASSERT_EQ(Evaluate(), 0);
  EXPECT_EQ(ReadFile(logPath), "Achtung: " + text + "12\r\n");
  ASSERT_EQ(status.lines.size(), 1u);
  EXPECT_EQ(status.lines[0], text.substr(0, 4095));
}

class BuiltInTexts : public HostTest {};

TEST_F(BuiltInTexts, WithoutALanguageLibraryTheBuiltInTextsAreUsed) {
  TempFolder folder;
  Records records = PeriodWarningRecords(folder.File("run.log"));
  ASSERT_EQ(Dll().Evaluate(records), 0);
  EXPECT_EQ(GetModuleHandleA("WORDBANK.DLL"), nullptr);
  EXPECT_EQ(ReadFile(folder.File("run.log")), std::string("Warning: ") + kPeriodWarning + "\r\n");
}

// Runs as its own test, in a current folder of its own into which it puts
// the language library between two calls.
class LanguageLibrary : public HostTest {};

TEST_F(LanguageLibrary, ALibraryThatAppearsBetweenTwoCallsIsUsedByTheSecond) {
  const std::string source = FolderFromEnvironment("GYROCAP_TEST_WORDBANK_PATH");
  if (source.empty()) GTEST_SKIP() << "needs GYROCAP_TEST_WORDBANK_PATH and a folder of its own";
  ASSERT_EQ(GetModuleHandleA("WORDBANK.DLL"), nullptr);
  const std::string installed = ".\\WORDBANK.DLL";
  DeleteFileA(installed.c_str());  // left by an earlier run, which still had it loaded

  TempFolder folder;
  WriteFile(folder.File("table"), "round_timeperiod\tKreuzung %u\n");
  SetVariable("GYROCAP_TEST_WORDBANK_TABLE", folder.File("table"));
  Records records = PeriodWarningRecords(folder.File("run.log"));
  ASSERT_EQ(Dll().Evaluate(records), 0);
  ASSERT_TRUE(CopyFileA(source.c_str(), installed.c_str(), FALSE)) << GetLastError();
  ASSERT_EQ(Dll().Evaluate(records), 0);
  SetVariable("GYROCAP_TEST_WORDBANK_TABLE", "");

  EXPECT_EQ(ReadFile(folder.File("run.log")),
            std::string("Warning: ") + kPeriodWarning + "\r\nWarning: Kreuzung 12\r\n");
}

}  // namespace
}  // namespace gyrocap::testing
