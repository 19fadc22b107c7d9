// Runs over many files: the same output whatever the number of worker
// processes, the list of files from a file or standard input, JSON Lines
// that are the array's elements, and bad files among good ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The fixture holds the steps the tests share: WriteStudy fills the test's folder with input files
// and returns their names, With puts those names behind a run's options, and ExpectTheSameRuns
// compares two runs of the tool over them.
class BatchTest : public ToolTest {
 protected:
  // `count` intersection files made from the shipped examples, each with
  // volumes of its own; every 29th cut short, every 41st with an unknown
  // key, and one listed that does not exist. Their names, in order.
  std::vector<std::string> WriteStudy(int count) {
    const std::vector<json> examples = {json::parse(ReadFile(Example("worked-example.json"))),
                                        json::parse(ReadFile(Example("two-lane-roundabout.json"))),
                                        json::parse(ReadFile(Example("bypass-roundabout.json")))};
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const std::string name = "site-" + std::to_string(i) + ".json";
      names.push_back(name);
      // The remainder 28 hits site-28, site-57, site-86 and so on. Such a file ends inside its
      // scenarios array, so it is no valid JSON. The name is already in the list by then, and so
      // the tool still meets the file.
      if (i % 29 == 28) {
        WriteFile(Path(name), "{\"intersection_number\": 1, \"scenarios\": [");
        continue;
      }
      // A copy, so that the changes below don't reach the next file made from the same example.
      // The three examples take turns: site-3 is the worked example again, site-4 the two-lane
      // roundabout.
      json site = examples[static_cast<std::size_t>(i) % examples.size()];
      site["intersection_number"] = i;
      // The misspelling is the unknown key. It lands on site-40, site-81 and so on, in files that
      // are otherwise complete, so this is a second kind of bad file beside the ones cut short.
      if (i % 41 == 40) site["intersection_numbre"] = i;
      // Eleven factors from 0.5 to 1.5. As they turn over every 11 files and the examples every 3,
      // neighbouring files give different figures, and a result written in the wrong place shows
      // up in the comparison.
      const double factor = 0.5 + 0.1 * (i % 11);
      for (json& scenario : site["scenarios"]) {
        for (auto& [approach, movements] : scenario["volumes"].items()) {
          for (auto& [movement, volume] : movements.items()) {
            // Only plain numbers are scaled, and cut to whole vehicles: with the factor 0.5 a
            // volume of 301 becomes 150. An entry of another type stays as the example has it.
            if (volume.is_number()) volume = static_cast<int>(volume.get<double>() * factor);
          }
        }
      }
      WriteFile(Path(name), site.dump(2));
    }
    // Inserted after the loop, the missing file shifts the second half by one. Of 240 files,
    // names[119] is site-119, names[120] the missing one and names[121] site-120. Tests that pick
    // a file by its index depend on this.
    names.insert(names.begin() + count / 2, "no-such-site.json");
    return names;
  }

  static std::vector<std::string> With(std::vector<std::string> options,
                                       const std::vector<std::string>& files) {
    // `options` is a copy taken by value, so a caller can use the same options again for another
    // run.
    options.insert(options.end(), files.begin(), files.end());
    return options;
  }

  // Runs `single`, then `parallel` with `standardInput`: both end with 2
  // for the study's bad files, and write the same, on standard output and
  // error and into the files `written`.
  void ExpectTheSameRuns(const std::vector<std::string>& single,
                         const std::vector<std::string>& parallel, const std::string& standardInput,
                         const std::vector<std::string>& written) {
    const ToolRun first = RunList(single);
    std::vector<std::string> writtenByFirst;
    for (const std::string& name : written) {
      // The first run's files are read and removed before the second run starts, as both write to
      // the same names. Left in place, they would pass for the output of a second run that wrote
      // nothing.
      writtenByFirst.push_back(ReadFile(Path(name)));
      fs::remove(Path(name));
    }
    const ToolRun second = RunList(parallel, standardInput);
    EXPECT_EQ(first.status, 2);
    EXPECT_EQ(second.status, 2);
    // Equal error texts alone would also hold for two runs that said nothing, so the missing file
    // must be named in the first one.
    EXPECT_NE(first.err.find(": no-such-site.json: "), std::string::npos) << first.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second.err, first.err);
    for (std::size_t w = 0; w < written.size(); ++w) {
      // Two empty files would be equal as well, so the first run must have written something.
      EXPECT_FALSE(writtenByFirst[w].empty()) << written[w];
      EXPECT_EQ(ReadFile(Path(written[w])), writtenByFirst[w]) << written[w];
      // Removed again, so that the next case of the calling test starts without them.
      fs::remove(Path(written[w]));
    }
  }
};

TEST_F(BatchTest, FourJobsWriteWhatOneWritesByteForByte) {
  const std::vector<std::string> files = WriteStudy(240);
  struct Case {
    const char* label;
    std::vector<std::string> options;
    std::vector<std::string> written;  // files the run writes, compared too
  };
  // The pictures' names fit the file's place in the list, counted from 1 with the missing file
  // included, and then the scenario. The 231st name is site-229, a two-lane roundabout, which has
  // a second scenario. A change to the study's size or to its bad files can move these numbers
  // onto a file that gives no picture.
  const std::vector<Case> cases = {
      {"table", {}, {}},
      {"json", {"--json"}, {}},
      {"json lines", {"--jsonl", "--warning-level", "3"}, {}},
      {"csv", {"--csv", "out.csv"}, {"out.csv"}},
      {"hcm csv to standard output", {"--method", "hcm7", "--csv", "-"}, {}},
      {"log", {"--log", "run.log", "--warning-level", "9"}, {"run.log"}},
      {"pictures", {"--svg", "pic.svg"}, {"pic-3-1.svg", "pic-231-2.svg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> one = c.options;
    one.insert(one.end(), {"--jobs", "1"});
    std::vector<std::string> four = c.options;
    four.insert(four.end(), {"--jobs", "4"});
    ExpectTheSameRuns(With(one, files), With(four, files), "", c.written);
  }
  // All processors, and more jobs than files.
  const std::vector<std::string> three = {files[0], files[1], files[2]};
  // The reference run names no number of jobs. The three files are site-0 to site-2, which are all
  // good, one from each example.
  const ToolRun reference = RunList(With({"--json"}, three));
  EXPECT_EQ(RunList(With({"--json", "--jobs", "0"}, three)).out, reference.out);
  EXPECT_EQ(RunList(With({"--json", "--jobs", "16"}, three)).out, reference.out);
}

TEST_F(BatchTest, ABadFileInTheMiddleOfAParallelRunIsSaidAndTheRestEvaluated) {
  WriteFile(Path("a.json"), ReadFile(Example("worked-example.json")));
  WriteFile(Path("b.json"), ReadFile(Example("two-lane-roundabout.json")));
  WriteFile(Path("broken.json"), "{\"scenarios\": [");
  // Two names are given twice on purpose: each mention counts as a file of its own, hence the 5
  // files in the summary expected below.
  const ToolRun run =
      RunList({"--jobs", "3", "a.json", "b.json", "broken.json", "a.json", "b.json"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("gyrocap: broken.json: "), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("broken.json: not evaluated, see the error above"), std::string::npos);
  EXPECT_NE(run.out.find("1 of 5 files could not be evaluated"), std::string::npos) << run.out;
  // Four tables, each file's scenarios a row of the summary.
  std::size_t tables = 0;
  for (std::size_t at = 0; (at = run.out.find("FHWA roundabout method: ", at)) != std::string::npos;
       ++at) {
    ++tables;
  }
  // The worked example has one scenario and the two-lane roundabout two. Both are listed twice and
  // the broken file adds none, which makes 6.
  EXPECT_EQ(tables, 2u * (1 + 2));
}

TEST_F(BatchTest, FilesFromAListOrStandardInputAreTheFilesOfTheCommandLine) {
  WriteFile(Path("a.json"), ReadFile(Example("worked-example.json")));
  WriteFile(Path("b.json"), ReadFile(Example("two-lane-roundabout.json")));
  WriteFile(Path("c.json"), ReadFile(Example("bypass-roundabout.json")));
  // CR LF and empty lines as an editor on another system may leave them.
  WriteFile(Path("list.txt"), "b.json\r\n\r\nc.json\n");
  const ToolRun given = RunList({"--csv", "given.csv", "a.json", "b.json", "c.json"});
  // Everything below is compared with this run, so the test stops here if it failed.
  ASSERT_EQ(given.status, 0);
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    std::string standardInput;
  };
  // In the first case a.json stands after --files-from and yet must come out first: files of the
  // command line go before those of the list. The second list has no line end after its last name,
  // the third has one.
  const std::vector<Case> cases = {
      {"FILE then the list", {"--files-from", "list.txt", "a.json"}, ""},
      {"the list on standard input", {"--files-from", "-"}, "a.json\nb.json\nc.json"},
      {"in parallel", {"--jobs", "2", "--files-from", "-"}, "a.json\nb.json\nc.json\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> arguments = c.arguments;
    // A CSV name of its own keeps given.csv intact for the comparison.
    arguments.insert(arguments.end(), {"--csv", "listed.csv"});
    const ToolRun listed = RunList(arguments, c.standardInput);
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, given.out);
    EXPECT_EQ(ReadFile(Path("listed.csv")), ReadFile(Path("given.csv")));
  }
  // An intersection on standard input beside a list in a file.
  WriteFile(Path("one.txt"), "a.json\n");
  const ToolRun mixed =
      RunList({"--json", "--files-from", "one.txt", "-"}, ReadFile(Example("worked-example.json")));
  EXPECT_EQ(mixed.status, 0) << mixed.err;
  // Here too the file of the command line, standard input, comes before the listed one.
  EXPECT_EQ(json::parse(mixed.out)[0]["file"], "-");
  EXPECT_EQ(json::parse(mixed.out)[1]["file"], "a.json");
}

TEST_F(BatchTest, AListThatCannotServeIsRefusedBeforeAnythingIsWritten) {
  WriteFile(Path("a.json"), ReadFile(Example("worked-example.json")));
  WriteFile(Path("list.txt"), "a.json\n");
  WriteFile(Path("empty.txt"), "\n\n");
  // A known content in the output file, by which the checks below see whether a refused run
  // touched it.
  WriteFile(Path("out.csv"), "earlier\n");
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"list and intersection on standard input",
       {"--files-from", "-", "-"},
       "--files-from -: standard input holds the list of files"},
      {"standard input listed in a list on standard input",
       {"--files-from", "-"},
       "--files-from -: standard input holds the list of files"},
      {"no list", {"--files-from", "missing.txt"}, "--files-from: missing.txt: no such file"},
      {"a folder", {"--files-from", "."}, "--files-from: . cannot be read"},
      {"an empty list", {"--files-from", "empty.txt"}, "--files-from: empty.txt lists no file"},
      {"an output over the list",
       {"--files-from", "list.txt", "--html", "list.txt"},
       "--html list.txt is the same file as the input list.txt"},
      {"an output over a listed file",
       {"--files-from", "list.txt", "--svg", "a.json"},
       "--svg a.json is the same file as the input a.json"},
      {"json lines and the CSV both on standard output",
       {"--jsonl", "--csv", "-", "a.json"},
       "would both go to standard output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> arguments = c.arguments;
    // Each run is also asked for out.csv, so a refusal that came only after the output was opened
    // would show in its content.
    arguments.insert(arguments.end(), {"--csv", "out.csv"});
    // The last case brings a --csv of its own and must not get a second one. It is recognised by
    // "CSV" in capitals in its label, so no other label may contain that.
    if (std::string(c.label).find("CSV") != std::string::npos) arguments = c.arguments;
    // Every case gets this input, but it matters to those that read their list from it: its second
    // line, "-", is the one refused in the second case.
    const ToolRun run = RunList(arguments, "a.json\n-\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(Path("out.csv")), "earlier\n");
    // One case names list.txt as its --html output, so the list itself must have survived as well.
    EXPECT_EQ(ReadFile(Path("list.txt")), "a.json\n");
  }
  // --json and --jsonl exclude each other; --jobs takes a count.
  EXPECT_EQ(Run({"--json", "--jsonl", "a.json"}).status, 2);
  EXPECT_EQ(Run({"--jobs", "-1", "a.json"}).status, 2);
}

TEST_F(BatchTest, JsonLinesReadBackLineByLineAreTheArraysElements) {
  WriteFile(Path("a.json"), ReadFile(Example("worked-example.json")));
  WriteFile(Path("b.json"), ReadFile(Example("two-lane-roundabout.json")));
  WriteFile(Path("broken.json"), "[");
  for (const char* jobs : {"1", "2"}) {
    SCOPED_TRACE(jobs);
    const ToolRun array = RunList({"--json", "--jobs", jobs, "a.json", "broken.json", "b.json"});
    const ToolRun lines = RunList({"--jsonl", "--jobs", jobs, "a.json", "broken.json", "b.json"});
    EXPECT_EQ(array.status, 2);
    EXPECT_EQ(lines.status, 2);
    EXPECT_EQ(lines.err, array.err);
    const json elements = json::parse(array.out);
    std::istringstream text(lines.out);
    std::string line;
    std::size_t count = 0;
    while (std::getline(text, line)) {
      // Indexing a constant json array past its end is undefined, so a surplus line has to stop
      // the test before the next statement.
      ASSERT_LT(count, elements.size());
      EXPECT_EQ(json::parse(line), elements[count]) << count;
      ++count;
    }
    // The loop alone would also pass with lines missing. The broken file has its line too, with
    // null for its results.
    EXPECT_EQ(count, 3u);
    EXPECT_TRUE(elements[1]["results"].is_null());
  }
  // One file is one line of the same form, so that a reader of lines meets one shape.
  const ToolRun one = Run({"--jsonl", "a.json"});
  ASSERT_EQ(one.status, 0);
  // The first line break is the last character, so the whole output is a single line.
  EXPECT_EQ(one.out.find('\n'), one.out.size() - 1);
  EXPECT_EQ(json::parse(one.out)["file"], "a.json");
  EXPECT_EQ(json::parse(one.out)["results"], json::parse(Run({"--json", "a.json"}).out));
}

// The capacity reserve and the comparison run over many files as the
// evaluation does: the same output whatever the number of workers, the list
// from standard input, JSON lines that are the array's elements.
TEST_F(BatchTest, ReserveAndCompareRunOverManyFilesAsTheEvaluationDoes) {
  const std::vector<std::string> files = WriteStudy(90);
  std::string list;
  // The same names in the same order as on the command line, as the outputs are compared byte for
  // byte.
  for (const std::string& file : files) list += file + "\n";
  struct Case {
    const char* label;
    std::vector<std::string> options;
    std::vector<std::string> written;  // files the run writes, compared too
  };
  const std::vector<Case> cases = {
      {"reserve table", {"reserve"}, {}},
      {"reserve json", {"reserve", "--json", "--method", "hcm7", "--max-growth", "1.7"}, {}},
      {"reserve json lines and log",
       {"reserve", "--jsonl", "--log", "run.log", "--warning-level", "9"},
       {"run.log"}},
      {"reserve pictures", {"reserve", "--svg", "plot.svg"}, {"plot-3-1.svg", "plot-87-2.svg"}},
      {"compare table", {"compare"}, {}},
      {"compare json", {"compare", "--json"}, {}},
      {"compare csv", {"compare", "--csv", "out.csv", "--methods", "hcm7,fhwa"}, {"out.csv"}},
      {"compare json lines and log",
       {"compare", "--jsonl", "--log", "run.log", "--warning-level", "9"},
       {"run.log"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> one = c.options;
    one.insert(one.end(), {"--jobs", "1"});
    std::vector<std::string> four = c.options;
    // The second run differs in two ways at once, the number of jobs and the source of the names.
    // That is why it is passed on below without With.
    four.insert(four.end(), {"--jobs", "4", "--files-from", "-"});
    ExpectTheSameRuns(With(one, files), four, list, c.written);
  }
  for (const char* command : {"reserve", "compare"}) {
    SCOPED_TRACE(command);
    const ToolRun array = RunList(With({command, "--json", "--jobs", "3"}, files));
    const ToolRun lines = RunList({command, "--jsonl", "--files-from", "-"}, list);
    EXPECT_EQ(lines.err, array.err);
    const json elements = json::parse(array.out);
    std::istringstream text(lines.out);
    std::size_t count = 0;
    for (std::string line; std::getline(text, line); ++count) {
      ASSERT_LT(count, elements.size());
      EXPECT_EQ(json::parse(line), elements[count]) << count;
    }
    EXPECT_EQ(count, files.size());
    // site-28 is cut short and site-27 is good. Both stand before the missing file, inserted at
    // 45, so index and site number still agree.
    EXPECT_TRUE(elements[28]["results"].is_null());
    EXPECT_FALSE(elements[27]["results"].is_null());
    // The list alone names the files; without either the command is refused.
    EXPECT_EQ(Run({command}).status, 2);
    EXPECT_NE(Run({command}).err.find("FILE is required"), std::string::npos);
  }
}

}  // namespace
}  // namespace gyrocap::testing
