// A warning end to end under Wine: the log written with CR LF by the
// Windows text stream, the status window answering the four messages in a
// real window procedure, the queue drained; and the report writer called.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gyrocap_dll.h"

namespace gyrocap::testing {
namespace {

constexpr UINT kGetLineCount = 1174;
constexpr UINT kGetLine = 1188;
constexpr UINT kAppendLine = 1199;
constexpr UINT kAfterAppend = 1257;
constexpr UINT kQueued = WM_USER + 7;

constexpr char kPeriodWarning[] =
    "Intersection #12: Non-standard time period. Expected 1.00 or 0.25.  Calculation will still "
    "run.";

std::vector<std::string> statusLines;
std::vector<UINT> statusMessages;
std::vector<WPARAM> getLineIndexes;

LRESULT CALLBACK StatusProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kGetLineCount:
      statusMessages.push_back(message);
      return static_cast<LRESULT>(statusLines.size());
    case kGetLine:
      statusMessages.push_back(message);
      getLineIndexes.push_back(wParam);
      if (wParam < statusLines.size()) {
        lstrcpynA(reinterpret_cast<char*>(lParam), statusLines[wParam].c_str(), 4096);
      }
      return 0;
    case kAppendLine:
      statusMessages.push_back(message);
      statusLines.emplace_back(reinterpret_cast<const char*>(lParam));
      return 0;
    case kAfterAppend:
    case kQueued:
      statusMessages.push_back(message);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

HWND CreateStatusWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = StatusProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "GyrocapTestStatus";
  RegisterClassA(&windowClass);
  return CreateWindowA("GyrocapTestStatus", "status", 0, 0, 0, 100, 100, HWND_MESSAGE, nullptr,
                       windowClass.hInstance, nullptr);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowsDiagnostics : public ::testing::Test {
 protected:
  void SetUp() override {
    logPath = ProgramFolder() + "diagnostics_test.log";
    DeleteFileA(logPath.c_str());
    records.SetText(layout::logPath, logPath);
    records.SetUInt8(layout::warningLevel, 1);
    records.SetUInt16(layout::intersectionNumber, 12);
    records.SetDouble(layout::periodHours, 0, 0.5);
    statusLines.clear();
    statusMessages.clear();
    getLineIndexes.clear();
    window = CreateStatusWindow();
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    DestroyWindow(window);
    DeleteFileA(logPath.c_str());
    _putenv_s("GYROCAP_TEST_WORDBANK_TABLE", "");
    _putenv_s("GYROCAP_TEST_DOCEMIT_RECORD", "");
  }

  std::string logPath;
  Records records{2};
  HWND window = nullptr;
  std::uint8_t tally = 0;
};

TEST_F(WindowsDiagnostics, ATimePeriodWarningReachesTheLogTheWindowAndTheTally) {
  GyrocapDll& dll = GyrocapDll::Get();
  ASSERT_NE(dll.evaluate, nullptr);
  PostMessageA(window, kQueued, 0, 0);
  ASSERT_EQ(dll.Evaluate(records, 0, window, &tally), 0);
  EXPECT_EQ(ReadFile(logPath), std::string("Warning: ") + kPeriodWarning + "\r\n");
  EXPECT_EQ(statusLines, std::vector<std::string>{kPeriodWarning});
  EXPECT_EQ(statusMessages,
            (std::vector<UINT>{kGetLineCount, kGetLine, kAppendLine, kAfterAppend, kQueued}));
  EXPECT_EQ(getLineIndexes, std::vector<WPARAM>{~WPARAM{0}});
  EXPECT_EQ(tally, 1);

  // The same warning again: logged and counted, not shown, queue left alone.
  statusMessages.clear();
  PostMessageA(window, kQueued, 0, 0);
  ASSERT_EQ(dll.Evaluate(records, 0, window, &tally), 0);
  EXPECT_EQ(ReadFile(logPath),
            std::string("Warning: ") + kPeriodWarning + "\r\nWarning: " + kPeriodWarning + "\r\n");
  EXPECT_EQ(statusMessages, (std::vector<UINT>{kGetLineCount, kGetLine}));
  EXPECT_EQ(tally, 2);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// The bytes are the POSIX build's: a line break inside a translated message
// is CR LF as well.
TEST_F(WindowsDiagnostics, ATranslationWithALineBreakIsWrittenWithCrLf) {
  const std::string table = ProgramFolder() + "diagnostics_test.table";
  std::ofstream(table, std::ios::binary)
      << "warning\tAchtung\\n\nround_timeperiod\tZeile eins\\nKreuzung %u\n";
  _putenv_s("GYROCAP_TEST_WORDBANK_TABLE", table.c_str());
  ASSERT_EQ(GyrocapDll::Get().Evaluate(records, 0, window, &tally), 0);
  EXPECT_EQ(ReadFile(logPath), "Achtung\r\nZeile eins\r\nKreuzung 12\r\n");
  EXPECT_EQ(statusLines, std::vector<std::string>{"Zeile eins\nKreuzung 12"});
  DeleteFileA(table.c_str());
}

TEST_F(WindowsDiagnostics, ALongMessageIsLoggedWholeAndShownCutTo4095Characters) {
  const std::string text(5000, 'k');
  const std::string table = ProgramFolder() + "diagnostics_test.table";
  std::ofstream(table, std::ios::binary) << "round_timeperiod\t" << text << "%u\n";
  _putenv_s("GYROCAP_TEST_WORDBANK_TABLE", table.c_str());
  ASSERT_EQ(GyrocapDll::Get().Evaluate(records, 0, window, &tally), 0);
  EXPECT_EQ(ReadFile(logPath), "Warning: " + text + "12\r\n");
  ASSERT_EQ(statusLines.size(), 1u);
  EXPECT_EQ(statusLines[0], text.substr(0, 4095));
  DeleteFileA(table.c_str());
}

TEST_F(WindowsDiagnostics, TheReportWriterBesideTheDllIsCalledOnceAndUnloaded) {
  const std::string record = ProgramFolder() + "diagnostics_test.docemit";
  DeleteFileA(record.c_str());
  _putenv_s("GYROCAP_TEST_DOCEMIT_RECORD", record.c_str());
  records.SetInt32(layout::writeReport, 1);
  ASSERT_EQ(GyrocapDll::Get().Evaluate(records, 257, window, &tally), 0);
  const std::string calls = ReadFile(record);
  EXPECT_EQ(calls.rfind("load\ncall record=", 0), 0u) << calls;
  EXPECT_NE(calls.find(" scenarioIndex=257 analysisType=roundabout "), std::string::npos);
  EXPECT_NE(calls.find(" extraByte=0\nunload\n"), std::string::npos) << calls;
  DeleteFileA(record.c_str());
}

}  // namespace
}  // namespace gyrocap::testing
