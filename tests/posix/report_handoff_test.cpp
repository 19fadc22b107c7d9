// The hand-off to the report writer through the built library, what only the
// POSIX build shows: the hand-off buffer's length, a library loaded by a
// relative path, the cursor stand-in after the box. What both builds must
// show is in tests/both_builds/report_handoff_test.cpp.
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

class ReportHandOffPaths : public ::testing::Test {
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

  TempFolder folder;
  std::string recordPath;
  Records records{2};
  std::vector<WindowEvent> events;
  StatusWindow window{events};
};

// The host's cursor comes back after the "Missing File" box too.
TEST_F(ReportHandOffPaths, TheCursorIsRestoredAfterTheMissingFileBox) {
  auto lonely = CopyOfLibrary(folder.path() / "lonely", "libgyrocap.so", nullptr);
  static const char hostCursor[] = "host cursor";
  lonely->setCursor(hostCursor);
  ASSERT_EQ(lonely->Evaluate(records, 0, &window), 0);
  EXPECT_EQ(lonely->getCursor(), hostCursor);
  lonely->setCursor(nullptr);
  EXPECT_EQ(lonely->TakeMessageBoxes().size(), 1u);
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

class ReportWriterPath : public ReportHandOffPaths,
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

// A host that loads the library by a relative path and then changes its
// working folder: the library's own file name was taken whole at load.
TEST_F(ReportHandOffPaths, ALibraryLoadedByARelativePathFindsItsFolderAfterAChangeOfFolder) {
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
