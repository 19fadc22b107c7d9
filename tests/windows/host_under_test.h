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

  // ---- The report writer's places ----
  // A decoy Docemit.dll goes on PATH (the test run also puts one in the
  // current folder), so that a load by the bare name would meet it.
  void LayOutDecoyReportWriters() {
    const std::string decoys = FolderFromEnvironment("GYROCAP_DECOY_FOLDER");
    ASSERT_TRUE(std::filesystem::exists(decoys + "\\Docemit.dll"))
        << "no decoy report writer in GYROCAP_DECOY_FOLDER " << decoys;
    char path[32767];
    const DWORD length = GetEnvironmentVariableA("PATH", path, sizeof path);
    previousPath_ = std::string(path, length);
    SetEnvironmentVariableA("PATH", (decoys + ";" + previousPath_).c_str());
  }
  void RemoveDecoyReportWriters() { SetEnvironmentVariableA("PATH", previousPath_.c_str()); }

  // One call of the copy of Gyrocap.dll that the test run placed with no
  // report writer beside it.
  std::int32_t EvaluateWithoutReportWriter(Records& records, bool withStatusWindow) {
    static GyrocapDll& lonely = CopyIn("GYROCAP_DLL_WITHOUT_REPORT_WRITER");
    return lonely.Evaluate(records, 0, withStatusWindow ? status_.handle() : nullptr);
  }
  // One call of the copy placed beside a report writer without its entry point.
  std::int32_t EvaluateBesideReportWriterWithoutEntry(Records& records) {
    static GyrocapDll& withoutEntry = CopyIn("GYROCAP_DLL_BESIDE_DOCEMIT_WITHOUT_ENTRY");
    return withoutEntry.Evaluate(records, 0, status_.handle());
  }
  // One call of a copy whose file name is longer than 128 characters, in a
  // short folder, beside the test report writer; unloaded again.
  std::int32_t EvaluateCopyWithALongName(Records& records) {
    const std::filesystem::path place = Folder() / "short";
    std::filesystem::create_directory(place);
    const std::filesystem::path copy = place / ("Gyrocap-" + std::string(150, 'n') + ".dll");
    std::filesystem::copy_file(Dll().path, copy);
    std::filesystem::copy_file(DllFolder() + "Docemit.dll", place / "Docemit.dll");
    GyrocapDll longName(copy.string());
    const std::int32_t result = longName.Evaluate(records, 0, status_.handle());
    FreeLibrary(longName.module);  // so that the folder can go
    return result;
  }
  // Whether a report writer is still loaded.
  [[nodiscard]] static bool ReportWriterLoaded() {
    return GetModuleHandleA("Docemit.dll") != nullptr;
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
  static GyrocapDll& CopyIn(const char* variable) {
    const std::string folderName = FolderFromEnvironment(variable);
    EXPECT_FALSE(folderName.empty()) << variable << " is not set";
    return *new GyrocapDll(folderName + "\\Gyrocap.dll");  // kept loaded, as a host would
  }

  std::string previousPath_;
  TempFolder folder_;
  StatusWindow status_;
};

}  // namespace gyrocap::testing
