// The hand-off to the report writer through the built library, one body for
// both builds: the test Docemit.dll from the folder of the library's own
// file, called once with the host's pointers, unloaded; the "Missing File"
// box when there is none, owned by the host's status window. Each build's
// host lays out its own decoys and copies of the library.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "diagnostics_cases.h"
#include "file_bytes.h"
#include "host_under_test.h"

namespace gyrocap::testing {
namespace {

std::string Address(const void* pointer) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(pointer));
}

class ReportHandOffTest : public HostUnderTest {
 protected:
  void SetUp() override {
    HostUnderTest::SetUp();
    ASSERT_FALSE(Folder().empty());
    SetEnvironment("GYROCAP_TEST_DOCEMIT_RECORD", recordPath);
    LayOutDecoyReportWriters();
    records.SetInt32(layout::writeReport, 1);
  }
  void TearDown() override {
    SetEnvironment("GYROCAP_TEST_DOCEMIT_RECORD", "");
    RemoveDecoyReportWriters();
    HostUnderTest::TearDown();
  }

  std::string CallLine(std::int32_t scenarioIndex, const std::string& extraResults) {
    return "call record=" + Address(records.record.data()) +
           " options=" + Address(records.options.data()) +
           " scenarioIndex=" + std::to_string(scenarioIndex) +
           " analysisType=roundabout extraResults=" + extraResults + " extraByte=0";
  }
  // The extraResults address the writer saw, from its record line.
  std::string RecordedExtraResults() {
    const std::string record = ReadFile(recordPath);
    const auto at = record.find("extraResults=");
    if (at == std::string::npos) return "";
    return record.substr(at + 13, record.find(' ', at) - at - 13);
  }

  const std::string recordPath = File("docemit.record");
  Records records{2};
};

// Loaded, called once with the host's pointers and the full scenario index,
// and unloaded: all from the library's own folder, so no decoy line appears.
TEST_F(ReportHandOffTest, TheReportWriterIsLoadedCalledOnceAndUnloaded) {
  records.SetVolumes(0, 100, 200, 50, 1);
  ASSERT_EQ(Evaluate(records, 257, true), 0);
  const std::string extraResults = RecordedExtraResults();
  EXPECT_NE(extraResults, "");
  EXPECT_NE(extraResults, "0");
  EXPECT_EQ(ReadFile(recordPath), "load\n" + CallLine(257, extraResults) + "\nunload\n");
  EXPECT_NE(records.Double(layout::movementPce, 1, 1), 0.0);  // scenario 1 was evaluated first
  EXPECT_FALSE(ReportWriterLoaded());
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ReportHandOffTest, WriteReportZeroLoadsNothingEvenWithoutAReportWriter) {
  records.SetInt32(layout::writeReport, 0);
  ASSERT_EQ(Evaluate(records, 0, true), 0);
  ASSERT_EQ(EvaluateWithoutReportWriter(records, true), 0);
  EXPECT_FALSE(std::filesystem::exists(recordPath));
  EXPECT_TRUE(TakeBoxes().empty());
}

// One box per call, owned by the status window when the host passes one;
// the decoys are not taken instead.
TEST_F(ReportHandOffTest, AMissingReportWriterGivesOneBoxPerCallOwnedByTheStatusWindow) {
  ASSERT_EQ(EvaluateWithoutReportWriter(records, true), 0);
  ASSERT_EQ(EvaluateWithoutReportWriter(records, false), 0);
  const std::vector<HostBox> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const HostBox& box : boxes) {
    EXPECT_EQ(box.caption, "Missing File");
    EXPECT_EQ(box.text, kMissingFileText);
    EXPECT_EQ(box.style, static_cast<std::uint32_t>(GYROCAP_MB_ICONERROR | GYROCAP_MB_OK));
  }
  EXPECT_TRUE(boxes[0].owned);
  EXPECT_FALSE(boxes[1].owned);
  EXPECT_FALSE(std::filesystem::exists(recordPath)) << ReadFile(recordPath);
}

TEST_F(ReportHandOffTest, AReportWriterWithoutTheEntryPointIsUnloadedSilently) {
  ASSERT_EQ(EvaluateBesideReportWriterWithoutEntry(records), 0);
  EXPECT_EQ(ReadFile(recordPath), "load\nunload\n");
  EXPECT_TRUE(TakeBoxes().empty());
}

// The library's own file name is taken whole: a name longer than 128
// characters in a short folder still finds its report writer.
TEST_F(ReportHandOffTest, ALongLibraryFileNameStillFindsTheReportWriter) {
  ASSERT_EQ(EvaluateCopyWithALongName(records), 0);
  EXPECT_NE(ReadFile(recordPath).find("call "), std::string::npos);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
}  // namespace gyrocap::testing
