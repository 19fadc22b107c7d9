// The cross-build equality program. Built by every preset from this one
// source; only the library loader differs.
//
//   gyrocap_equality OUTPUT_FOLDER [LIBRARY]
//     evaluates the fixed set of records with the library (the build's own by
//     default) inside OUTPUT_FOLDER, emptied first, so that the records' log
//     names are relative to it, and writes there
//       records.bin  the evaluated record and options bytes of every case, in order
//       cases.txt    per case: name, scenario index, tally before and after, result
//       *.log        the run logs the library wrote
//   gyrocap_equality --compare FOLDER_A FOLDER_B
//     compares two output folders byte for byte and names the first difference.
//   gyrocap_equality -h | --help
//     prints the usage.
// An output folder may not start with "-", and one that holds anything but an
// earlier run's output is refused rather than emptied.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "equality_cases.h"
#include "library_loader.h"

namespace gyrocap::equality {
namespace {

namespace fs = std::filesystem;

constexpr char kRecordsFile[] = "records.bin";
constexpr char kCasesFile[] = "cases.txt";

std::vector<char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr char kUsage[] =
    "usage: gyrocap_equality OUTPUT_FOLDER [LIBRARY]\n"
    "       gyrocap_equality --compare FOLDER_A FOLDER_B\n"
    "       gyrocap_equality -h | --help\n"
    "\n"
    "Evaluates the fixed set of equality records with LIBRARY (by default the\n"
    "build's own library) inside OUTPUT_FOLDER, which it empties first, and writes\n"
    "there the evaluated records (records.bin), each case's tallies and result\n"
    "(cases.txt) and the run logs. OUTPUT_FOLDER must not exist yet, be empty or\n"
    "hold an earlier run's output.\n"
    "--compare compares two output folders byte for byte and names the first\n"
    "difference.\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "gyrocap_equality: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// Only a folder this program could have made may be emptied: none yet, an
// empty one, or one with an earlier run's records.
bool MayEmpty(const fs::path& folder, std::string& error) {
  std::error_code failed;
  const fs::file_status status = fs::symlink_status(folder, failed);
  if (!fs::exists(status)) return true;
  if (!fs::is_directory(status)) {
    error = folder.string() + " is a file or a link, not a folder";
    return false;
  }
  if (fs::is_empty(folder, failed) || fs::exists(folder / kRecordsFile, failed)) return true;
  error = folder.string() + " holds files but no " + kRecordsFile +
          " of an earlier run; it is not emptied";
  return false;
}

int EvaluateAll(const std::string& folder, const std::string& library) {
  std::string error;
  if (!MayEmpty(folder, error)) {
    std::fprintf(stderr, "gyrocap_equality: %s\n", error.c_str());
    return 2;
  }
  if (!LoadLibraryAt(library, error)) {
    std::fprintf(stderr, "gyrocap_equality: %s\n", error.c_str());
    return 2;
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  fs::current_path(folder);

  std::vector<EqualityCase> cases = AllCases();
  std::ofstream records(kRecordsFile, std::ios::binary);
  std::ofstream summary(kCasesFile, std::ios::binary);
  for (EqualityCase& c : cases) {
    std::uint8_t tally = c.tallyBefore;
    const std::int32_t result =
        Evaluate(c.records.record.data(), c.records.options.data(), c.scenarioIndex, &tally);
    records.write(reinterpret_cast<const char*>(c.records.record.data()),
                  static_cast<std::streamsize>(c.records.record.size()));
    records.write(reinterpret_cast<const char*>(c.records.options.data()),
                  static_cast<std::streamsize>(c.records.options.size()));
    summary << c.name << " index " << c.scenarioIndex << " tally "
            << static_cast<unsigned>(c.tallyBefore) << " -> " << static_cast<unsigned>(tally)
            << " result " << result << "\n";
  }
  std::printf("evaluated %zu records with %s into %s\n", cases.size(), library.c_str(),
              folder.c_str());
  return 0;
}

// What lies at a byte of a record: field, element and sub-field, or the host's.
std::string DescribeOffset(std::size_t offset, bool inOptions, std::size_t& fieldStart,
                           const layout::Field*& found) {
  found = nullptr;
  for (const layout::Field& field : layout::kAllFields) {
    if ((field.base == layout::Base::Options) != inOptions) continue;
    const int bases = field.base == layout::Base::Scenario ? kScenarioCount : 1;
    for (int scenario = 0; scenario < bases; ++scenario) {
      const std::size_t first = layout::FieldOffset(field, 0, static_cast<std::uint32_t>(scenario));
      if (offset < first || offset >= first + field.width) continue;
      const auto element = static_cast<std::uint32_t>((offset - first) / field.elementWidth());
      fieldStart = layout::FieldOffset(field, element, static_cast<std::uint32_t>(scenario));
      const std::size_t inElement = offset - fieldStart;
      found = &field;
      std::string name(field.name);
      if (field.count > 1) {
        name += '[';
        name += std::to_string(element);
        name += ']';
      }
      if (field.type == layout::FieldType::LaneCounts) {
        name += '.';
        name += layout::kLaneTypes[inElement].name;
      } else if (field.type == layout::FieldType::VehicleMix) {
        const layout::SubField* subs[] = {&layout::useVehicleMix, &layout::singleUnitShare,
                                          &layout::trailerTruckShare};
        std::string_view sub;
        for (const layout::SubField* s : subs) {
          if (inElement >= s->offset && inElement < s->offset + s->width) sub = s->name;
        }
        if (sub.empty()) {
          name += " (host-owned bytes)";
        } else {
          name += '.';
          name += sub;
        }
      }
      if (field.base == layout::Base::Scenario) name += " of scenario " + std::to_string(scenario);
      return name;
    }
  }
  return "a host-owned byte";
}

bool CompareRecords(const fs::path& a, const fs::path& b) {
  const std::vector<char> left = ReadFile(a / kRecordsFile);
  const std::vector<char> right = ReadFile(b / kRecordsFile);
  const std::vector<EqualityCase> cases = AllCases();
  const std::size_t recordSize = cases.front().records.record.size();
  const std::size_t blockSize = recordSize + cases.front().records.options.size();
  if (left.size() != blockSize * cases.size() || right.size() != left.size()) {
    std::printf("%s: sizes %zu and %zu, expected %zu\n", kRecordsFile, left.size(), right.size(),
                blockSize * cases.size());
    return false;
  }
  const auto mismatch = std::mismatch(left.begin(), left.end(), right.begin());
  if (mismatch.first == left.end()) return true;

  const auto position = static_cast<std::size_t>(mismatch.first - left.begin());
  const std::size_t caseNumber = position / blockSize;
  const bool inOptions = position % blockSize >= recordSize;
  const std::size_t offset = position % blockSize - (inOptions ? recordSize : 0);
  std::size_t fieldStart = 0;
  const layout::Field* field = nullptr;
  const std::string what = DescribeOffset(offset, inOptions, fieldStart, field);
  std::printf("%s: first difference in case %zu (%s), %s byte %zu: %s\n", kRecordsFile, caseNumber,
              cases[caseNumber].name.c_str(), inOptions ? "options" : "record", offset,
              what.c_str());
  std::printf("  byte %s 0x%02x, %s 0x%02x\n", a.string().c_str(),
              static_cast<unsigned char>(*mismatch.first), b.string().c_str(),
              static_cast<unsigned char>(*mismatch.second));
  if (field != nullptr && field->type == layout::FieldType::Double) {
    const std::size_t start = caseNumber * blockSize + (inOptions ? recordSize : 0) + fieldStart;
    double x, y;
    std::memcpy(&x, left.data() + start, sizeof x);
    std::memcpy(&y, right.data() + start, sizeof y);
    std::printf("  value %s %.17g, %s %.17g\n", a.string().c_str(), x, b.string().c_str(), y);
  }
  return false;
}

// A text file: the first line that differs.
bool CompareText(const fs::path& a, const fs::path& b, const std::string& name) {
  const std::vector<char> left = ReadFile(a / name);
  const std::vector<char> right = ReadFile(b / name);
  if (left == right) return true;
  const auto mismatch = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
  const auto line = 1 + std::count(left.begin(), mismatch.first, '\n');
  auto lineOf = [](const std::vector<char>& text, std::vector<char>::const_iterator at) {
    auto start = std::find(std::make_reverse_iterator(at), text.rend(), '\n').base();
    auto end = std::find(at, text.end(), '\n');
    return std::string(start, end);
  };
  std::printf("%s: first difference at byte %td, line %td\n  %s: %s\n  %s: %s\n", name.c_str(),
              mismatch.first - left.begin(), line, a.string().c_str(),
              lineOf(left, mismatch.first).c_str(), b.string().c_str(),
              lineOf(right, mismatch.second).c_str());
  return false;
}

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

int CompareFolders(const fs::path& a, const fs::path& b) {
  const std::set<std::string> left = FileNames(a);
  const std::set<std::string> right = FileNames(b);
  bool same = true;
  for (const std::string& name : left) {
    if (right.count(name) == 0) {
      std::printf("%s is in %s only\n", name.c_str(), a.string().c_str());
      same = false;
    }
  }
  for (const std::string& name : right) {
    if (left.count(name) == 0) {
      std::printf("%s is in %s only\n", name.c_str(), b.string().c_str());
      same = false;
    }
  }
  if (left.count(kRecordsFile) == 0 || left.count(kCasesFile) == 0) {
    std::printf("%s holds no evaluation output\n", a.string().c_str());
    return 1;
  }
  std::size_t logs = 0;
  for (const std::string& name : left) {
    if (right.count(name) == 0) continue;
    if (name == kRecordsFile) {
      same = CompareRecords(a, b) && same;
    } else {
      logs += name != kCasesFile;
      same = CompareText(a, b, name) && same;
    }
  }
  if (!same) return 1;
  std::printf("%s and %s are the same: records, tallies and %zu log files\n", a.string().c_str(),
              b.string().c_str(), logs);
  return 0;
}

}  // namespace
}  // namespace gyrocap::equality

int main(int argc, char** argv) {
  using namespace gyrocap::equality;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  if (argc < 2) return UsageError("no output folder");
  const std::string first = argv[1];
  if (first == "--compare") {
    if (argc != 4) return UsageError("--compare takes two folders");
    return CompareFolders(argv[2], argv[3]);
  }
  if (first.empty()) return UsageError("the output folder's name is empty");
  if (first.front() == '-') {
    return UsageError("unknown option \"" + first +
                      "\" (an output folder may not start with \"-\")");
  }
  if (argc > 3) return UsageError("too many arguments");
  return EvaluateAll(first, argc == 3 ? argv[2] : DefaultLibraryPath());
}
