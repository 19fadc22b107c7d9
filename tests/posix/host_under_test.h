// The POSIX suite's host for the test bodies both builds share: the built
// libgyrocap.so loaded by path, a status window of our own, the boxes the
// library's handler saw, and a fresh folder for the run's files.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gyrocap_library.h"
#include "host_box.h"
#include "status_window.h"
#include "temp_folder.h"

namespace gyrocap::testing {

class HostUnderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(GyrocapLibrary::Get().evaluate, nullptr); }
  // This suite does not fail on boxes nobody took; a test that expects none
  // says so.
  void TearDown() override { GyrocapLibrary::Get().TakeMessageBoxes(); }

  // One call as the host makes it, with this host's status window or none.
  std::int32_t Evaluate(Records& records, std::int32_t scenarioIndex = 0,
                        bool withStatusWindow = false, std::uint8_t* tally = nullptr) {
    return GyrocapLibrary::Get().Evaluate(records, scenarioIndex,
                                          withStatusWindow ? &status_ : nullptr, tally);
  }

  std::vector<HostBox> TakeBoxes() {
    std::vector<HostBox> boxes;
    for (const MessageBoxCall& box : GyrocapLibrary::Get().TakeMessageBoxes()) {
      boxes.push_back({box.caption, box.text, box.owner != nullptr, box.style});
    }
    return boxes;
  }

  // The lines of the status window, and how many of the four status
  // messages it received.
  [[nodiscard]] const std::vector<std::string>& StatusLines() const { return status_.lines; }
  [[nodiscard]] std::size_t StatusMessageCount() const {
    std::size_t count = 0;
    for (const WindowEvent& event : events_) count += event.what == "send" ? 1 : 0;
    return count;
  }

  // The test's own folder, empty when the test starts, and a file in it.
  [[nodiscard]] const std::filesystem::path& Folder() const { return folder_.path(); }
  [[nodiscard]] std::string File(const std::string& name) const { return folder_.File(name); }

  // Sets an environment variable the test plug-ins read; an empty value
  // removes it.
  static void SetEnvironment(const char* name, const std::string& value) {
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }

  // ---- The report writer's places ----
  // The POSIX library loads its report writer by a full path, which searches
  // nothing: there is no decoy to lay out.
  void LayOutDecoyReportWriters() {}
  void RemoveDecoyReportWriters() {}

  // One call of a copy of the library with no report writer beside it.
  std::int32_t EvaluateWithoutReportWriter(Records& records, bool withStatusWindow) {
    return CopyOfLibrary("lonely", "libgyrocap.so", nullptr)
        .Evaluate(records, 0, withStatusWindow ? &status_ : nullptr);
  }
  // One call of a copy beside a report writer without its entry point.
  std::int32_t EvaluateBesideReportWriterWithoutEntry(Records& records) {
    return CopyOfLibrary("without_entry", "libgyrocap.so", GYROCAP_TEST_DOCEMIT_WITHOUT_ENTRY_PATH)
        .Evaluate(records, 0, &status_);
  }
  // One call of a copy whose file name is longer than 128 characters, in a
  // short folder, beside the test report writer.
  std::int32_t EvaluateCopyWithALongName(Records& records) {
    const std::string fileName = "libgyrocap-" + std::string(150, 'n') + ".so";
    return CopyOfLibrary("short", fileName, GYROCAP_TEST_DOCEMIT_PATH)
        .Evaluate(records, 0, &status_);
  }
  // Whether the test report writer is still loaded.
  [[nodiscard]] static bool ReportWriterLoaded() {
    void* handle = dlopen(GYROCAP_TEST_DOCEMIT_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
  }

  // Whether no descriptor of this process has `path` open any more.
  [[nodiscard]] static bool IsClosed(const std::string& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      if (std::filesystem::read_symlink(entry.path(), error) == path) return false;
    }
    return true;
  }

 private:
  // A copy of libgyrocap.so as `folder`/`fileName` in the test's folder, with
  // `reportWriter` beside it when given; a module of its own, kept loaded and
  // used again by the test's further calls.
  GyrocapLibrary& CopyOfLibrary(const std::string& folder, const std::string& fileName,
                                const char* reportWriter) {
    const std::filesystem::path place = Folder() / folder;
    for (const auto& copy : copies_) {
      if (copy.first == place / fileName) return *copy.second;
    }
    std::filesystem::create_directories(place);
    std::filesystem::copy_file(GYROCAP_LIBRARY_PATH, place / fileName);
    if (reportWriter != nullptr) std::filesystem::copy_file(reportWriter, place / "Docemit.dll");
    copies_.emplace_back(place / fileName,
                         std::make_unique<GyrocapLibrary>((place / fileName).string()));
    return *copies_.back().second;
  }

  TempFolder folder_;
  std::vector<std::pair<std::filesystem::path, std::unique_ptr<GyrocapLibrary>>> copies_;
  std::vector<WindowEvent> events_;
  StatusWindow status_{events_};
};

}  // namespace gyrocap::testing
