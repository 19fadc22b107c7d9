// The Windows suite's host for the test bodies both builds share: the real
// Gyrocap.dll under Wine, a real status window, the boxes captured on screen
// (one nobody takes fails the test), and a fresh folder for the run's files.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host_box.h"
#include "host_fixture.h"
#include "windows_files.h"

namespace gyrocap::testing {

class HostUnderTest : public HostTest {
 protected:
  // One call as the host makes it, with this host's status window or none.
  std::int32_t Evaluate(Records& records, std::int32_t scenarioIndex = 0,
                        bool withStatusWindow = false, std::uint8_t* tally = nullptr) {
    return Dll().Evaluate(records, scenarioIndex, withStatusWindow ? status_.handle() : nullptr,
                          tally);
  }

  std::vector<HostBox> TakeBoxes() {
    std::vector<HostBox> boxes;
    for (const CapturedBox& box : HostTest::TakeBoxes()) {
      boxes.push_back({box.caption, box.text, box.owner != nullptr, box.observedStyle});
    }
    return boxes;
  }

  // The lines of the status window, and how many of the four status
  // messages it received.
  [[nodiscard]] const std::vector<std::string>& StatusLines() const { return status_.lines; }
  [[nodiscard]] std::size_t StatusMessageCount() const {
    return status_.StatusMessageNumbers().size();
  }

  // The test's own folder, empty when the test starts, and a file in it.
  [[nodiscard]] const std::filesystem::path& Folder() const { return folder_.path(); }
  [[nodiscard]] std::string File(const std::string& name) const { return folder_.File(name); }

  // Sets an environment variable the test plug-ins read, in the C runtime's
  // copy of the environment; an empty value clears it.
  static void SetEnvironment(const char* name, const std::string& value) {
    SetVariable(name, value);
  }

  // Whether nothing holds `path` open any more: only then can it be opened
  // without sharing.
  [[nodiscard]] static bool IsClosed(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
  }

 private:
  TempFolder folder_;
  StatusWindow status_;
};

}  // namespace gyrocap::testing
