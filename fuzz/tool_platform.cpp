// The command-line tool's platform for the harnesses that run its commands
// in-process: the library is the one fuzz_host.h loads, the status window
// keeps each call's lines to itself, and there is no language library, so
// the tool's texts stay English.
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_host.h"
#include "host/platform_host.h"

namespace gyrocap::tool {

const char* const kLibraryFileName = "libgyrocap.so";

// Any absolute folder: Load below takes the built library whatever the path.
std::string ExecutableFolder() { return "/"; }

void RestrictLibrarySearch() {}

// The harnesses' logs; each is removed when its run ends.
std::string TemporaryFolder() { return "/tmp/"; }

void SetEnvironmentValue(const char* name, const char* value) { setenv(name, value, 1); }

void PrepareStandardOutput() {}

LanguageLookup LoadLanguageLibrary() { return nullptr; }

namespace {

class FuzzedLibrary : public EvaluationLibrary {
 public:
  std::int32_t Evaluate(void* record, void* options, std::int32_t scenarioIndex,
                        std::uint8_t* warningTally) override {
    status_.lines.clear();  // each call on a window of its own
    return fuzzing::Library::Get().evaluate(record, options, scenarioIndex, &status_.window,
                                            warningTally);
  }

 private:
  fuzzing::StatusWindow status_;
};

}  // namespace

std::unique_ptr<EvaluationLibrary> EvaluationLibrary::Load(const std::string& /*path*/,
                                                           std::string& /*error*/) {
  return std::make_unique<FuzzedLibrary>();
}

}  // namespace gyrocap::tool
