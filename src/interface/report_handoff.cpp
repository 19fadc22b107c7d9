#include "interface/report_handoff.h"

#include <cstring>

#include "gyrocap/plugins.h"

namespace gyrocap::frame {
namespace {

constexpr char kReportWriterName[] = "Docemit.dll";
constexpr char kReportEntryName[] = "DoWriteEvaluateXML";
constexpr char kAnalysisType[] = "roundabout";

// The hand-off builds the report writer's path in a buffer of this size.
constexpr std::size_t kHandOffPathSize = 260;

constexpr char kMissingFileText[] =
    "Your distribution has been corrupted.\nContact Pellworth Associates for missing file, "
    "DOCEMIT.DLL";
constexpr char kMissingFileCaption[] = "Missing File";

// The report writer's full path in `path`; false when the folder is unknown or
// the path does not fit the hand-off buffer. A library is only ever loaded
// from a whole path, never from a cut or guessed one.
bool ReportWriterPath(char (&path)[kHandOffPathSize]) {
  char folder[platform::kMaxPath];
  ModuleFolder(folder);
  const std::size_t folderLength = std::strlen(folder);
  if (folderLength == 0) return false;
  if (folderLength + sizeof kReportWriterName > kHandOffPathSize) return false;
  std::memcpy(path, folder, folderLength);
  std::memcpy(path + folderLength, kReportWriterName, sizeof kReportWriterName);
  return true;
}

}  // namespace

void ModuleFolder(char* buffer) {
  if (!platform::ModuleFileName(buffer, platform::kMaxPath)) {
    buffer[0] = '\0';
    return;
  }
  char* separator = std::strrchr(buffer, platform::kFolderSeparator);
  if (separator == nullptr) {
    buffer[0] = '\0';
    return;
  }
  separator[1] = '\0';
}

void HandOffReport(void* record, void* options, std::int32_t scenarioIndex,
                   platform::Window statusWindow, void* extraResults) {
  char path[kHandOffPathSize];
  const platform::Library reportWriter =
      ReportWriterPath(path) ? platform::LoadLibraryFromPath(path) : nullptr;
  if (reportWriter == nullptr) {
    platform::ShowMessageBox(statusWindow, kMissingFileText, kMissingFileCaption,
                             platform::kMessageBoxIconError | platform::kMessageBoxOk);
    return;
  }
  const auto writeReport = reinterpret_cast<DoWriteEvaluateXMLFunction>(
      platform::FindEntryPoint(reportWriter, kReportEntryName));
  if (writeReport != nullptr) {
    writeReport(record, options, scenarioIndex, kAnalysisType, extraResults);
  }
  platform::UnloadLibrary(reportWriter);
}

}  // namespace gyrocap::frame
