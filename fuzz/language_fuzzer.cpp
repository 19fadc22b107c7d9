// The language library's answers: whatever text LoadLang returns (a "%n", a
// "%s" where "%u" is expected, a megabyte of text, no directive at all) must
// neither crash the library nor reach the formatter unless its directives
// are the built-in text's; a refused translation leaves the built-in text.
//
// The run gives exactly one warning, the time-period warning, whose built-in
// text has one "%u". Inputs come in four kinds:
//   raw         the fuzzer's bytes as they are: no crash, complete lines;
//   undirected  the bytes without any '%': refused, the built-in line;
//   one number  the same with one "%u" put in: used, with the number;
//   long        "one number" with 64 KiB more text: used, whole.
#include <dlfcn.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>

#include "fuzz_host.h"

namespace {

using namespace gyrocap;

constexpr std::uint16_t kIntersection = 4711;
constexpr char kBuiltInLine[] =
    "Warning: Intersection #4711: Non-standard time period. Expected 1.00 or 0.25.  Calculation "
    "will still run.\r\n";

using SetAnswer = void (*)(const char*, std::size_t, int);

SetAnswer LanguageLibrary() {
  static SetAnswer setAnswer = [] {
    // Loaded first by its path; the library's load by bare name then finds
    // this same module by its file name.
    void* handle = dlopen(GYROCAP_FUZZ_WORDBANK_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) fuzzing::Fail(dlerror());
    return reinterpret_cast<SetAnswer>(dlsym(handle, "FuzzWordbankSetAnswer"));
  }();
  return setAnswer;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const std::string logFile = "/tmp/gyrocap-fuzz-lang-" + std::to_string(getpid()) + ".log";
  FuzzedDataProvider data(bytes, size);
  // Kind 3 is slow (64 KiB formatted, written and read back), so it comes up rarely.
  const int choice = data.ConsumeIntegralInRange<int>(0, 15);
  const int kind = choice < 6 ? 0 : choice < 10 ? 1 : choice < 15 ? 2 : 3;
  const bool alsoPrefix = kind == 0 && data.ConsumeBool();
  const std::size_t insertAt = data.ConsumeIntegral<std::uint16_t>();
  std::string text = data.ConsumeRemainingBytesAsString();
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());

  std::string expected;
  if (kind != 0) {
    text.erase(std::remove(text.begin(), text.end(), '%'), text.end());
    expected = std::string(kBuiltInLine);
  }
  if (kind >= 2) {
    const std::size_t at = std::min(insertAt, text.size());
    std::string withNumber = text;
    withNumber.insert(at, std::to_string(kIntersection));
    text.insert(at, "%u");
    if (kind == 3) {
      const std::string padding(std::size_t{1} << 16, 'x');
      text += padding;
      withNumber += padding;
    }
    expected = "Warning: " + WithCrLf(withNumber) + "\r\n";
  }
  LanguageLibrary()(text.data(), text.size(), alsoPrefix ? 1 : 0);

  testing::Records records;
  records.SetUInt16(layout::intersectionNumber, kIntersection);
  records.SetDouble(layout::periodHours, 0, 0.5);
  records.SetText(layout::logPath, logFile);
  records.SetUInt8(layout::warningLevel, 1);
  std::remove(logFile.c_str());

  std::uint8_t tally = 0;
  fuzzing::Library::Get().evaluate(records.record.data(), records.options.data(), 0, nullptr,
                                   &tally);

  const std::string log = fuzzing::ReadFile(logFile);
  fuzzing::CheckLogLines(log);
  if (tally != 1) fuzzing::Fail("the time-period warning was not counted once", tally);
  if (!expected.empty() && log != expected) {
    std::fprintf(stderr, "expected %zu bytes, got %zu\n", expected.size(), log.size());
    fuzzing::Fail(kind == 1 ? "a translation without directives was not refused"
                            : "a translation with the right directive was not used");
  }
  return 0;
}
