// The floor of a batch run: for every file of a list, what the tool cannot
// do without: read and check the file, build its records and call the
// library once per scenario (no log, no status window, no output). Prints
// the seconds this took for the whole list; batch_ratio.py sets the tool's
// batch runs against it. With LOG, the calls name LOG as their run log, as
// the tool's calls name one: the library then also writes its warnings
// there, which is its own work in every run that shows them.
//
//     gyrocap_batch_floor LIBRARY LIST [LOG]
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gyrocap/host.h"
#include "host/host_records.h"
#include "input/file_list.h"
#include "input/input.h"

int main(int argc, char** argv) {
  using namespace gyrocap::tool;
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: gyrocap_batch_floor LIBRARY LIST [LOG]\n");
    return 2;
  }
  void* handle = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  const auto evaluate =
      reinterpret_cast<GyrocapObjectEvaluateFunction>(dlsym(handle, "ObjectEvaluate"));
  RunSettings run;
  if (argc == 4) run.logPath = argv[3];
  PathList files;
  ReadFileList(argv[2], files);
  std::size_t scenarios = 0;
  std::size_t evaluated = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t f = 0; f < files.size(); ++f) {
    IntersectionInput intersection;
    try {
      intersection = ReadIntersectionFile(std::string(files[f]));
    } catch (const InputError&) {
      continue;
    }
    HostRecords records(intersection, run);
    for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
      std::uint8_t tally = 0;
      evaluate(records.record(), records.options(), static_cast<std::int32_t>(s), nullptr, &tally);
      ++scenarios;
    }
    ++evaluated;
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf("%.6f %zu %zu\n", seconds.count(), evaluated, scenarios);
  return 0;
}
