// Message texts translated by the language library through the built
// library, what only the POSIX build shows: a library that appears on the
// library path between two calls is used by the second; then the hostile
// language libraries. What both builds must show is in
// tests/both_builds/translation_test.cpp.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "diagnostics_cases.h"
#include "gyrocap_library.h"
#include "hostile_input.h"
#include "status_window.h"
#include "temp_folder.h"

namespace gyrocap::testing {
namespace {

// Runs only as its own test, with a library path folder that starts empty.
TEST(LanguageLibrary, ALibraryThatAppearsBetweenTwoCallsIsUsedByTheSecond) {
  const char* lateFolder = std::getenv("GYROCAP_TEST_LATE_LANGUAGE_DIR");
  if (lateFolder == nullptr) GTEST_SKIP() << "needs its own library path folder";
  const std::filesystem::path installed = std::filesystem::path(lateFolder) / "WORDBANK.DLL";
  ASSERT_TRUE(std::filesystem::is_directory(lateFolder)) << lateFolder;
  std::filesystem::remove(installed);
  ASSERT_EQ(dlopen("WORDBANK.DLL", RTLD_NOW | RTLD_NOLOAD), nullptr);

  TempFolder folder;
  const std::string logPath = folder.File("run.log");
  const std::string tablePath = folder.File("table");
  WriteFile(tablePath, "round_timeperiod\tKreuzung %u\n");
  setenv("GYROCAP_TEST_WORDBANK_TABLE", tablePath.c_str(), 1);
  Records records;
  records.SetText(layout::logPath, logPath);
  records.SetUInt8(layout::warningLevel, 1);
  records.SetUInt16(layout::intersectionNumber, 12);
  records.SetDouble(layout::periodHours, 0, 2.0);

  ASSERT_EQ(GyrocapLibrary::Get().Evaluate(records), 0);
  std::filesystem::copy_file(GYROCAP_TEST_WORDBANK_PATH, installed);
  ASSERT_EQ(GyrocapLibrary::Get().Evaluate(records), 0);
  std::filesystem::remove(installed);
  unsetenv("GYROCAP_TEST_WORDBANK_TABLE");

  EXPECT_EQ(ReadFile(logPath),
            std::string("Warning: ") + kPeriodWarning + "\r\nWarning: Kreuzung 12\r\n");
}

}  // namespace
}  // namespace gyrocap::testing

// ---- Hostile input: language libraries ----------------------------------------

namespace gyrocap::testing::hostile {
namespace {

// ---- Language libraries that answer nothing or a megabyte --------------------

class HostileTranslation : public HostileInputTest {
 protected:
  void SetUp() override {
    HostileInputTest::SetUp();
    tablePath = folder.File("table");
    setenv("GYROCAP_TEST_WORDBANK_TABLE", tablePath.c_str(), 1);
    Period(records, 0.5);
  }
  void TearDown() override { unsetenv("GYROCAP_TEST_WORDBANK_TABLE"); }

  // Compared without printing a megabyte on a mismatch.
  void ExpectLog(const std::string& want) {
    const std::string log = ReadFile(logPath);
    const auto difference = std::mismatch(log.begin(), log.end(), want.begin(), want.end());
    EXPECT_TRUE(log == want) << "log of " << log.size() << " bytes, expected " << want.size()
                             << ", first difference at " << (difference.first - log.begin());
  }

  std::string tablePath;
};

// NULL for the prefix and the message: the built-in texts.
TEST_F(HostileTranslation, ANullAnswerLeavesTheBuiltInText) {
  WriteFile(tablePath, "warning\t(null)\nround_timeperiod\t(null)\n");
  Evaluate(&window);
  ExpectLog(std::string("Warning: ") + kPeriodWarning + "\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{kPeriodWarning});
  EXPECT_EQ(tally, 1);
}

const std::string kMegabyte(std::size_t{1} << 20, 'k');

// A megabyte with the built-in text's "%u": used, logged whole, shown cut to
// 4095 characters.
TEST_F(HostileTranslation, AMegabyteWithTheRightDirectiveIsLoggedWholeAndShownCut) {
  WriteFile(tablePath, "round_timeperiod\t" + kMegabyte + "%u\n");
  Evaluate(&window);
  ExpectLog("Warning: " + kMegabyte + "31\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{kMegabyte.substr(0, 4095)});
  EXPECT_EQ(tally, 1);
}

// A megabyte without the directive is refused: the built-in text.
TEST_F(HostileTranslation, AMegabyteWithoutTheDirectiveIsRefused) {
  WriteFile(tablePath, "round_timeperiod\t" + kMegabyte + "%s%n\n");
  Evaluate(&window);
  ExpectLog(std::string("Warning: ") + kPeriodWarning + "\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{kPeriodWarning});
}

// A megabyte of prefix is plain text: written as it is, "%" and all, and not
// shown in the status window.
TEST_F(HostileTranslation, AMegabyteOfPrefixIsWrittenAsPlainText) {
  WriteFile(tablePath, "warning\t%n%s" + kMegabyte + "\n");
  Evaluate(&window);
  ExpectLog("%n%s" + kMegabyte + kPeriodWarning + "\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{kPeriodWarning});
}

// A window that fills all 4096 bytes with the start of a 4095-character
// line: with its last byte zeroed the buffer is that line, which is then not
// appended again.
TEST_F(HostileTranslation, AFullBufferIsComparedAsItsFirst4095Bytes) {
  WriteFile(tablePath, "round_timeperiod\t" + kMegabyte + "%u\n");
  window.answerGetLine = [](char* buffer) { std::memset(buffer, 'k', kLineBufferSize); };
  Evaluate(&window);
  ExpectLog("Warning: " + kMegabyte + "31\r\n");
  EXPECT_TRUE(window.lines.empty());
  EXPECT_EQ(window.Messages(), (std::vector<uint32_t>{kGetLineCount, kGetLine}));
  EXPECT_EQ(tally, 1);
}

}  // namespace
}  // namespace gyrocap::testing::hostile
