// The hand-off to the report writer under Wine: the test Docemit.dll is
// loaded from the folder of Gyrocap.dll's own file, never from the current
// folder or the search path, where decoys lie; without it the "Missing File"
// box appears, owned by the host's status window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "diagnostics_cases.h"
#include "host_fixture.h"
#include "windows_files.h"

namespace gyrocap::testing {
namespace {

std::string Address(const void* pointer) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(pointer));
}

// The folder names come from the test run: a copy of Gyrocap.dll with no
// report writer beside it, one beside a report writer without the entry
// point, and a folder with a decoy Docemit.dll, which goes on PATH. The runs
// also put the decoy in the current folder, and run the tests from a program
// in another folder than the DLL, so that a load by the bare name (program
// folder, current folder, PATH) would meet a decoy.
class ReportHandOffTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_FALSE(folder.path().empty());
    recordPath = folder.File("docemit.record");
    SetVariable("GYROCAP_TEST_DOCEMIT_RECORD", recordPath);
    const std::string decoys = FolderFromEnvironment("GYROCAP_DECOY_FOLDER");
    ASSERT_TRUE(std::filesystem::exists(decoys + "\\Docemit.dll"))
        << "no decoy report writer in GYROCAP_DECOY_FOLDER " << decoys;
    char path[32767];
    const DWORD length = GetEnvironmentVariableA("PATH", path, sizeof path);
    previousPath = std::string(path, length);
    SetEnvironmentVariableA("PATH", (decoys + ";" + previousPath).c_str());
    records.SetInt32(layout::writeReport, 1);
  }
  void TearDown() override {
    SetVariable("GYROCAP_TEST_DOCEMIT_RECORD", "");
    SetEnvironmentVariableA("PATH", previousPath.c_str());
    HostTest::TearDown();
  }

  std::string CallLine(std::int32_t scenarioIndex, const std::string& extraResults) {
    return "call record=" + Address(records.record.data()) +
           " options=" + Address(records.options.data()) +
           " scenarioIndex=" + std::to_string(scenarioIndex) +
           " analysisType=roundabout extraResults=" + extraResults + " extraByte=0";
  }
  std::string RecordedExtraResults() {
    const std::string record = ReadFile(recordPath);
    const auto at = record.find("extraResults=");
    if (at == std::string::npos) return "";
    return record.substr(at + 13, record.find(' ', at) - at - 13);
  }

  static GyrocapDll& CopyIn(const char* variable) {
    const std::string folderName = FolderFromEnvironment(variable);
    EXPECT_FALSE(folderName.empty()) << variable << " is not set";
    return *new GyrocapDll(folderName + "\\Gyrocap.dll");  // kept loaded, as a host would
  }

  TempFolder folder;
  std::string recordPath;
  std::string previousPath;
  Records records{2};
  StatusWindow status;
};

// Loaded, called once with the host's pointers and the full scenario index,
// and unloaded: all from the DLL's own folder, so no decoy line appears.
TEST_F(ReportHandOffTest, TheReportWriterBesideTheDllIsCalledOnceAndUnloaded) {
  records.SetVolumes(0, 100, 200, 50, 1);
  ASSERT_EQ(Dll().Evaluate(records, 257, status.handle()), 0);
  const std::string extraResults = RecordedExtraResults();
  EXPECT_NE(extraResults, "0");
  EXPECT_EQ(ReadFile(recordPath), "load\n" + CallLine(257, extraResults) + "\nunload\n");
  EXPECT_NE(records.Double(layout::movementPce, 1, 1), 0.0);  // scenario 1 was evaluated first
  EXPECT_EQ(GetModuleHandleA("Docemit.dll"), nullptr);
}

TEST_F(ReportHandOffTest, WriteReportZeroLoadsNothingEvenWithoutAReportWriter) {
  records.SetInt32(layout::writeReport, 0);
  static GyrocapDll& lonely = CopyIn("GYROCAP_DLL_WITHOUT_REPORT_WRITER");
  ASSERT_EQ(Dll().Evaluate(records, 0, status.handle()), 0);
  ASSERT_EQ(lonely.Evaluate(records, 0, status.handle()), 0);
  EXPECT_FALSE(std::filesystem::exists(recordPath));
}

// The decoys in the current folder and on PATH are not taken instead.
TEST_F(ReportHandOffTest, AMissingReportWriterGivesOneBoxPerCallOwnedByTheStatusWindow) {
  static GyrocapDll& lonely = CopyIn("GYROCAP_DLL_WITHOUT_REPORT_WRITER");
  ASSERT_EQ(lonely.Evaluate(records, 0, status.handle()), 0);
  ASSERT_EQ(lonely.Evaluate(records, 0, nullptr), 0);
  const std::vector<CapturedBox> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const CapturedBox& box : boxes) {
    EXPECT_EQ(box.caption, "Missing File");
    EXPECT_EQ(box.text, kMissingFileText);
    EXPECT_EQ(box.observedStyle, static_cast<UINT>(MB_ICONERROR | MB_OK));
  }
  EXPECT_EQ(boxes[0].owner, status.handle());
  EXPECT_EQ(boxes[1].owner, nullptr);
  EXPECT_FALSE(std::filesystem::exists(recordPath)) << ReadFile(recordPath);
}

TEST_F(ReportHandOffTest, AReportWriterWithoutTheEntryPointIsUnloadedSilently) {
  static GyrocapDll& withoutEntry = CopyIn("GYROCAP_DLL_BESIDE_DOCEMIT_WITHOUT_ENTRY");
  ASSERT_EQ(withoutEntry.Evaluate(records, 0, status.handle()), 0);
  EXPECT_EQ(ReadFile(recordPath), "load\nunload\n");
}

// The DLL's own file name is taken whole: a name longer than 128 characters
// in a short folder still finds its report writer.
TEST_F(ReportHandOffTest, ALongDllFileNameStillFindsTheReportWriter) {
  const std::filesystem::path copyFolder = folder.path() / "short";
  std::filesystem::create_directory(copyFolder);
  const std::filesystem::path copy = copyFolder / ("Gyrocap-" + std::string(150, 'n') + ".dll");
  std::filesystem::copy_file(Dll().path, copy);
  std::filesystem::copy_file(DllFolder() + "Docemit.dll", copyFolder / "Docemit.dll");
  GyrocapDll longName(copy.string());
  ASSERT_EQ(longName.Evaluate(records, 0, status.handle()), 0);
  EXPECT_NE(ReadFile(recordPath).find("call "), std::string::npos);
  FreeLibrary(longName.module);  // so that the folder can go
}

}  // namespace
}  // namespace gyrocap::testing
