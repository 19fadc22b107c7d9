// The shipped plug-ins loaded directly, as the library loads them: where the
// report writer puts its report, and what the language library answers.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gyrocap/plugins.h"
#include "host/host_records.h"
#include "input/input.h"
#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

template <typename T>
T EntryPoint(const char* file, const char* name) {
  void* library = dlopen((std::string(GYROCAP_TOOL_DIR) + "/" + file).c_str(), RTLD_NOW);
  EXPECT_NE(library, nullptr) << dlerror();
  return library != nullptr ? reinterpret_cast<T>(dlsym(library, name)) : nullptr;
}

tool::IntersectionInput OneScenario() {
  return tool::ParseIntersection(R"({"scenarios": [{"volumes": {"northbound": {"left": 1}}}]})",
                                 "inline.json");
}

class ReportWriterTest : public ToolTest {
 protected:
  void Write(const std::string& logPath) {
    auto write = EntryPoint<DoWriteEvaluateXMLFunction>("Docemit.dll", "DoWriteEvaluateXML");
    ASSERT_NE(write, nullptr);
    tool::RunSettings settings;
    settings.logPath = logPath;
    tool::HostRecords records(OneScenario(), settings);
    unsigned char extra = 0;
    write(records.record(), records.options(), 0, "roundabout", &extra);
  }
};

TEST_F(ReportWriterTest, WritesBesideTheLogWithoutTheVariable) {
  unsetenv("GYROCAP_REPORT");
  // The folder's dot is not the extension.
  std::filesystem::create_directories(Path("runs.d"));
  Write(Path("runs.d/evening.log").string());
  EXPECT_TRUE(std::filesystem::exists(Path("runs.d/evening.xml")));
  Write(Path("runs.d/noextension").string());
  EXPECT_TRUE(std::filesystem::exists(Path("runs.d/noextension.xml")));
}

TEST_F(ReportWriterTest, TheVariableWinsAndWithNeitherNothingIsWritten) {
  setenv("GYROCAP_REPORT", Path("named.xml").c_str(), 1);
  Write(Path("run.log").string());
  EXPECT_TRUE(std::filesystem::exists(Path("named.xml")));
  EXPECT_FALSE(std::filesystem::exists(Path("run.xml")));
  unsetenv("GYROCAP_REPORT");
  Write("");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
}

// The language library reads its file once per process, so one test covers
// its answers for one message file.
TEST_F(ToolTest, LanguageLibraryAnswersFromItsMessageFile) {
  WriteFile(Path("messages.txt"),
            "# comments and blank lines are skipped\n"
            "\n"
            "warning = \"Achtung: \"\r\n"
            "round_timeperiod = Zeitraum von #%u \xE4ndern\n"
            "round_lanecount = #%u: %s %s\n"
            "not a message line\n");
  setenv("GYROCAP_LANGUAGE", Path("messages.txt").c_str(), 1);
  auto loadLang = EntryPoint<LoadLangFunction>("WORDBANK.DLL", "LoadLang");
  ASSERT_NE(loadLang, nullptr);

  const char* lanecount = "Intersection #%u [%s]: More than 2 lanes.  Calculation failed.";
  const char* turnlanes = "Intersection #%u: No exclusive through lanes using turn lanes.";
  ::testing::internal::CaptureStderr();
  EXPECT_STREQ(loadLang("warning", "Warning: "), "Achtung: ");
  EXPECT_STREQ(loadLang("round_timeperiod", "Intersection #%u: period"),
               "Zeitraum von #%u \xE4ndern");
  EXPECT_EQ(loadLang("round_turnlanes", turnlanes), turnlanes);
  EXPECT_EQ(loadLang("round_lanecount", lanecount), lanecount);
  EXPECT_EQ(loadLang("round_lanecount", lanecount), lanecount);
  const std::string complaints = ::testing::internal::GetCapturedStderr();
  unsetenv("GYROCAP_LANGUAGE");

  const std::string file = Path("messages.txt").string();
  EXPECT_EQ(complaints, "WORDBANK.DLL: " + file + ":6: not a \"key = text\" line; ignored\n" +
                            "WORDBANK.DLL: " + file +
                            ":5: translation of \"round_lanecount\" refused: its %-directives "
                            "(%u %s %s) differ from the built-in text's (%u %s); the built-in "
                            "text is used\n");
}

}  // namespace
}  // namespace gyrocap::testing
