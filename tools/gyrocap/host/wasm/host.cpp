// The tool in the browser: the library is linked into the same module, so
// "loading" it finds ObjectEvaluate at once, and the status window is one
// handle the page's window handler answers (web/module/page_services.js).
// There is no executable folder and no environment beside the module's own.
#include <cstdlib>

#include "gyrocap/host.h"
#include "host/log_lines.h"
#include "host/platform_host.h"

namespace gyrocap::tool {

const char* const kLibraryFileName = "gyrocap.js";

// The module's in-memory file system has no program file; its root stands in.
std::string ExecutableFolder() { return "/"; }

// The module loads no libraries.
void RestrictLibrarySearch() {}

std::string TemporaryFolder() { return "/tmp/"; }

std::string MemoryFolder() { return TemporaryFolder(); }

std::unique_ptr<LogReader> OpenLogReader(const std::string&) { return nullptr; }

void SetEnvironmentValue(const char* name, const char* value) { setenv(name, value, 1); }

void PrepareStandardOutput() {}

// The page has no language library beside it: the tool's texts stay English.
LanguageLookup LoadLanguageLibrary() { return nullptr; }

namespace {

class LinkedLibrary : public EvaluationLibrary {
 public:
  std::int32_t Evaluate(void* record, void* options, std::int32_t scenarioIndex,
                        std::uint8_t* warningTally) override {
    return ObjectEvaluate(record, options, scenarioIndex, &status_, warningTally);
  }

 private:
  // Never called through: every message to it goes to the page's handler.
  GyrocapWindow status_{};
};

}  // namespace

std::unique_ptr<EvaluationLibrary> EvaluationLibrary::Load(const std::string& /*path*/,
                                                           std::string& /*error*/) {
  return std::make_unique<LinkedLibrary>();
}

}  // namespace gyrocap::tool
