// The test WORDBANK.DLL under Wine, found by the ordinary library search. The
// suites run as separate test runs: the Translation ones (these and those of
// tests/both_builds/translation_test.cpp) with the language library on PATH
// or in the program's folder, BuiltInTexts with none to be found,
// LanguageLibrary with one that appears mid-run.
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

// The program's own search for the language library.
class TranslationSearch : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_FALSE(folder.path().empty());
    records = PeriodWarningRecords(folder.File("run.log"));
  }
  std::int32_t Evaluate() { return Dll().Evaluate(records, 0, status.handle(), &tally); }

  TempFolder folder;
  Records records;
  StatusWindow status;
  std::uint8_t tally = 0;
};

// The test run says where the ordinary search should have found it.
TEST_F(TranslationSearch, TheLanguageLibraryIsTheOneTheOrdinarySearchFinds) {
  ASSERT_EQ(Evaluate(), 0);
  const std::string expected = FolderFromEnvironment("GYROCAP_EXPECTED_WORDBANK");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE,
                           LoadedFileName("WORDBANK.DLL").c_str(), -1, expected.c_str(), -1),
            CSTR_EQUAL)
      << LoadedFileName("WORDBANK.DLL") << " is not " << expected;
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
