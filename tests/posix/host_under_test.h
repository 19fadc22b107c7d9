// The POSIX suite's host for the test bodies both builds share: the built
// libgyrocap.so loaded by path, a status window of our own, the boxes the
// library's handler saw, and a fresh folder for the run's files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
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

  // Whether no descriptor of this process has `path` open any more.
  [[nodiscard]] static bool IsClosed(const std::string& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      if (std::filesystem::read_symlink(entry.path(), error) == path) return false;
    }
    return true;
  }

 private:
  TempFolder folder_;
  std::vector<WindowEvent> events_;
  StatusWindow status_{events_};
};

}  // namespace gyrocap::testing
