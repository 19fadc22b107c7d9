// The hand-off to the report writer, through the built library: Docemit.dll
// from the library's own folder, called once, unloaded; the "Missing File"
// box when it cannot be loaded; never a load from a cut path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "diagnostics_cases.h"
#include "gyrocap_library.h"
#include "status_window.h"
#include "temp_folder.h"

namespace gyrocap::testing {
namespace {

namespace fs = std::filesystem;

std::string Address(const void* pointer) {
  return std::to_string(reinterpret_cast<uintptr_t>(pointer));
}

class ReportHandOffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    recordPath = folder.File("docemit.record");
    setenv("GYROCAP_TEST_DOCEMIT_RECORD", recordPath.c_str(), 1);
    records.SetInt32(layout::writeReport, 1);
    GyrocapLibrary::Get().TakeMessageBoxes();
  }
  void TearDown() override { unsetenv("GYROCAP_TEST_DOCEMIT_RECORD"); }

  // A copy of libgyrocap.so as `folderPath`/`fileName`, with `reportWriter`
  // (a test Docemit.dll) beside it when given.
  std::unique_ptr<GyrocapLibrary> CopyOfLibrary(const fs::path& folderPath,
                                                const std::string& fileName,
                                                const char* reportWriter) {
    fs::create_directories(folderPath);
    fs::copy_file(GYROCAP_LIBRARY_PATH, folderPath / fileName);
    if (reportWriter != nullptr) fs::copy_file(reportWriter, folderPath / "Docemit.dll");
    return std::make_unique<GyrocapLibrary>((folderPath / fileName).string());
  }

  std::string CallLine(int32_t scenarioIndex, void* extraResults) {
    return "call record=" + Address(records.record.data()) +
           " options=" + Address(records.options.data()) +
           " scenarioIndex=" + std::to_string(scenarioIndex) +
           " analysisType=roundabout extraResults=" + Address(extraResults) + " extraByte=0";
  }

  // The extraResults address the writer saw, from its record line.
  void* RecordedExtraResults() {
    const std::string record = ReadFile(recordPath);
    const auto at = record.find("extraResults=");
    if (at == std::string::npos) return nullptr;
    return reinterpret_cast<void*>(std::stoull(record.substr(at + 13)));
  }

  TempFolder folder;
  std::string recordPath;
  Records records{2};
  std::vector<WindowEvent> events;
  StatusWindow window{events};
};

TEST_F(ReportHandOffTest, TheReportWriterIsLoadedCalledOnceAndUnloaded) {
  records.SetVolumes(0, 100, 200, 50, 1);
  ASSERT_EQ(GyrocapLibrary::Get().Evaluate(records, 257, &window), 0);
  void* extraResults = RecordedExtraResults();
  EXPECT_NE(extraResults, nullptr);
  EXPECT_EQ(ReadFile(recordPath), "load\n" + CallLine(257, extraResults) + "\nunload\n");
  // Scenario 1 was evaluated before the hand-off.
  EXPECT_NE(records.Double(layout::movementPce, 1, 1), 0.0);
  EXPECT_TRUE(GyrocapLibrary::Get().TakeMessageBoxes().empty());
}

TEST_F(ReportHandOffTest, WriteReportZeroLoadsNothingEvenWithoutAReportWriter) {
  records.SetInt32(layout::writeReport, 0);
  ASSERT_EQ(GyrocapLibrary::Get().Evaluate(records, 0, &window), 0);
  auto lonely = CopyOfLibrary(folder.path() / "lonely", "libgyrocap.so", nullptr);
  ASSERT_EQ(lonely->Evaluate(records, 0, &window), 0);
  EXPECT_FALSE(fs::exists(recordPath));
  EXPECT_TRUE(lonely->TakeMessageBoxes().empty());
}

TEST_F(ReportHandOffTest, AMissingReportWriterGivesOneBoxOwnedByTheStatusWindow) {
  auto lonely = CopyOfLibrary(folder.path() / "lonely", "libgyrocap.so", nullptr);
  const void* hostCursor = lonely->getCursor();
  ASSERT_EQ(lonely->Evaluate(records, 0, &window), 0);
  EXPECT_EQ(lonely->getCursor(), hostCursor);
  ASSERT_EQ(lonely->Evaluate(records, 0, nullptr), 0);
  const std::vector<MessageBoxCall> boxes = lonely->TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const MessageBoxCall& box : boxes) {
    EXPECT_EQ(box.text, kMissingFileText);
    EXPECT_EQ(box.caption, "Missing File");
    EXPECT_EQ(box.style, GYROCAP_MB_ICONERROR | GYROCAP_MB_OK);
  }
  EXPECT_EQ(boxes[0].owner, &window);
  EXPECT_EQ(boxes[1].owner, nullptr);
}

TEST_F(ReportHandOffTest, AReportWriterWithoutTheEntryPointIsUnloadedSilently) {
  auto library = CopyOfLibrary(folder.path() / "without_entry", "libgyrocap.so",
                               GYROCAP_TEST_DOCEMIT_WITHOUT_ENTRY_PATH);
  ASSERT_EQ(library->Evaluate(records, 0, &window), 0);
  EXPECT_EQ(ReadFile(recordPath), "load\nunload\n");
  EXPECT_TRUE(library->TakeMessageBoxes().empty());
}

// The report writer's path is built in a buffer of 260 characters: a folder
// whose path with "Docemit.dll" fills it to the last character still works,
// one character more gives the "Missing File" box and loads nothing, even
// though a report writer lies there.
struct PathCase {
  const char* label;
  std::size_t pathLength;  // folder with separator, plus "Docemit.dll"
  bool loaded;
};

class ReportWriterPath : public ReportHandOffTest,
                         public ::testing::WithParamInterface<PathCase> {};

fs::path FolderOfLength(const fs::path& base, std::size_t length) {
  std::string folderPath = base.string();
  while (folderPath.size() + 1 < length) {
    const std::size_t remaining = length - folderPath.size() - 1;  // after the next '/'
    const std::size_t segment = remaining - 1 > 200 ? 100 : remaining - 1;
    folderPath += '/';
    folderPath.append(segment, 'd');
  }
  return folderPath;
}

TEST_P(ReportWriterPath, IsUsedOnlyWhenItFitsTheHandOffBuffer) {
  const PathCase c = GetParam();
  const std::size_t folderLength = c.pathLength - std::string("Docemit.dll").size();
  const fs::path deep = FolderOfLength(folder.path(), folderLength);
  ASSERT_EQ(deep.string().size() + 1, folderLength);
  auto library = CopyOfLibrary(deep, "libgyrocap.so", GYROCAP_TEST_DOCEMIT_PATH);
  ASSERT_EQ(library->Evaluate(records, 257, &window), 0);
  const std::vector<MessageBoxCall> boxes = library->TakeMessageBoxes();
  if (c.loaded) {
    EXPECT_NE(ReadFile(recordPath).find("scenarioIndex=257 "), std::string::npos);
    EXPECT_TRUE(boxes.empty());
  } else {
    EXPECT_FALSE(fs::exists(recordPath));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Missing File");
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReportWriterPath,
                         ::testing::Values(PathCase{"fills_the_buffer", 259, true},
                                           PathCase{"one_too_long", 260, false},
                                           PathCase{"far_too_long", 400, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The library's own file name is taken whole: a name longer than 128
// characters in a short folder still finds its report writer.
TEST_F(ReportHandOffTest, ALongLibraryFileNameStillFindsTheReportWriter) {
  const std::string fileName = "libgyrocap-" + std::string(150, 'n') + ".so";
  auto library = CopyOfLibrary(folder.path() / "short", fileName, GYROCAP_TEST_DOCEMIT_PATH);
  ASSERT_EQ(library->Evaluate(records, 0, &window), 0);
  EXPECT_NE(ReadFile(recordPath).find("call "), std::string::npos);
  EXPECT_TRUE(library->TakeMessageBoxes().empty());
}

// A host that loads the library by a relative path and then changes its
// working folder: the library's own file name was taken whole at load.
TEST_F(ReportHandOffTest, ALibraryLoadedByARelativePathFindsItsFolderAfterAChangeOfFolder) {
  const fs::path libraryFolder = folder.path() / "relative";
  fs::create_directories(libraryFolder);
  fs::copy_file(GYROCAP_LIBRARY_PATH, libraryFolder / "libgyrocap.so");
  fs::copy_file(GYROCAP_TEST_DOCEMIT_PATH, libraryFolder / "Docemit.dll");
  const fs::path hostFolder = fs::current_path();
  fs::current_path(folder.path());
  auto library = std::make_unique<GyrocapLibrary>("./relative/libgyrocap.so");
  fs::current_path("/");
  const int32_t result = library->Evaluate(records, 0, &window);
  fs::current_path(hostFolder);
  ASSERT_EQ(result, 0);
  EXPECT_NE(ReadFile(recordPath).find("call "), std::string::npos);
  EXPECT_TRUE(library->TakeMessageBoxes().empty());
}

}  // namespace
}  // namespace gyrocap::testing
