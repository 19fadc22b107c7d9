// What a run may do to the files around it: no output lands on an input or
// on another output, an output is written whole or not at all, a failed
// write is never a success, and the library's warnings are never lost
// without a word.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every file in `folder` with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  // The keys are bare file names, and the map's order makes two results comparable with ==,
  // whatever order the iterator gives. Subfolders are skipped, not entered. A symbolic link to a
  // regular file counts as a file with its target's bytes, because is_regular_file follows links.
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return files;
}

// Runs the tool through a shell in the test's folder, so that a case can redirect its output to a
// file or a device, and compares the folder before and after. The order matters: write the inputs
// and old outputs, take the snapshot, run, then remove out.txt and err.txt before comparing. Only
// the runner's own three files are left out of a snapshot, so any other file left there counts as
// a change.
class NothingLostTest : public ToolTest {
 protected:
  // A shell command in the test's folder, in English; its exit status.
  int Shell(const std::string& command) {
    // The language variables are unset because the cases look for English phrases. The && chain
    // keeps the command from running at all if cd fails, so its relative paths cannot land in
    // another folder.
    const std::string line = "cd " + Quoted(folder_.string()) +
                             " && unset GYROCAP_LANGUAGE LC_ALL LC_MESSAGES LANG && " + command;
    const int result = std::system(line.c_str());
    // std::system returns a wait status, not an exit code: on Linux an exit with 2 comes back as
    // 512, from which WEXITSTATUS takes the 2. A shell ended by a signal gives -1, which matches
    // none of the statuses the tests expect.
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }
  // The tool with `arguments`, quoted for the shell.
  static std::string Tool(const std::vector<std::string>& arguments) {
    // Redirections must be added by the caller after this text: quoted like the arguments, they
    // would reach the tool as plain words.
    std::string command = Quoted(GYROCAP_TOOL);
    for (const std::string& argument : arguments) AppendQuoted(command, argument);
    return command;
  }
  // The intersection file one.json, and the two-scenario two.json.
  void WriteInputs() {
    // The tests work on copies, so a run that did overwrite its input would spoil the copy and not
    // the example.
    WriteFile(Path("one.json"), ReadFile(Example("worked-example.json")));
    WriteFile(Path("two.json"), ReadFile(Example("two-lane-roundabout.json")));
  }
  void ExpectUnchanged(const std::map<std::string, std::string>& before) {
    EXPECT_EQ(Snapshot(), before);
  }
  // The test's files, without the runner's own.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> files = Contents(folder_);
    // Erasing a name that is not in the map does nothing, so a snapshot can be taken before the
    // runner has made these files.
    files.erase("stdout.txt");
    files.erase("stderr.txt");
    files.erase("stdin.txt");
    return files;
  }
};

// ---- Outputs never overwrite inputs -------------------------------------------

TEST_F(NothingLostTest, AnOutputThatIsAnInputOrAnotherOutputIsRefusedBeforeAnythingIsWritten) {
  WriteInputs();
  // These are second names for the same files, which a comparison of the path texts alone would
  // miss. The symbolic links hold relative targets, resolved from the link's own folder, and
  // out-link.html may point to out.html before that file exists.
  fs::create_symlink("one.json", Path("link.json"));
  fs::create_hard_link(Path("one.json"), Path("hard.json"));
  fs::create_symlink("out.html", Path("out-link.html"));
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    const char* said;
  };
  // Some clashes appear only once the names are numbered by scenario. With the two scenarios of
  // two.json, --svg t.json stands for t-1.json and t-2.json, and the second is also an input; in
  // the same way --svg p.svg gives p-1.svg, which --html names too.
  const std::vector<Case> cases = {
      {"html",
       {"--html", "one.json", "one.json"},
       "--html one.json is the same file as the input one.json"},
      {"csv", {"--csv", "one.json", "one.json"}, "--csv one.json is the same file"},
      {"svg", {"--svg", "one.json", "one.json"}, "--svg one.json is the same file"},
      {"report", {"--report", "one.json", "one.json"}, "--report one.json is the same file"},
      {"log", {"--log", "one.json", "one.json"}, "--log one.json is the same file"},
      {"csv of a batch", {"--csv", "two.json", "one.json", "two.json"}, "--csv two.json"},
      {"symlink",
       {"--html", "link.json", "one.json"},
       "--html link.json is the same file as the input one.json"},
      {"hard link",
       {"--csv", "hard.json", "one.json"},
       "--csv hard.json is the same file as the input one.json"},
      {"numbered scenario file",
       {"--svg", "t.json", "two.json", "t-2.json"},
       "--svg t-2.json is the same file as the input t-2.json"},
      {"two outputs",
       {"--csv", "out.html", "--html", "out.html", "one.json"},
       "--html out.html and --csv out.html are the same file"},
      {"two outputs by a link",
       {"--csv", "out-link.html", "--html", "out.html", "one.json"},
       "are the same file"},
      {"log and output", {"--log", "run.log", "--csv", "run.log", "one.json"}, "are the same file"},
      {"numbered and another",
       {"--svg", "p.svg", "--html", "p-1.svg", "two.json"},
       "are the same file"},
      {"reserve html",
       {"reserve", "--html", "one.json", "one.json"},
       "--html one.json is the same file"},
      {"reserve svg",
       {"reserve", "--svg", "link.json", "one.json"},
       "--svg link.json is the same file"},
      {"compare csv",
       {"compare", "--csv", "one.json", "one.json"},
       "--csv one.json is the same file"},
      {"compare html",
       {"compare", "--html", "hard.json", "one.json"},
       "--html hard.json is the same file"},
      {"standard input",
       {"--html", "one.json", "-"},
       "--html one.json is the same file as the input -"},
  };
  // Both files must exist before the snapshot, so that a run that wrote to them would show as a
  // change.
  WriteFile(Path("t-2.json"), ReadFile(Path("two.json")));
  WriteFile(Path("out.html"), "an earlier page\n");
  const std::map<std::string, std::string> before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case gets one.json on standard input, though only the last one reads it, as "-". There
    // the input has no path to compare, so the clash has to be found from the open file itself.
    const int status = Shell(Tool(c.arguments) + " <one.json >out.txt 2>err.txt");
    // Status 2 stands for a refusal before the run; a write that fails during the run gives 1 in
    // the tests further down.
    EXPECT_EQ(status, 2);
    const std::string said = ReadFile(Path("err.txt"));
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(ReadFile(Path("out.txt")), "");
    fs::remove(Path("out.txt"));
    fs::remove(Path("err.txt"));
    ExpectUnchanged(before);
  }
  // A copy is another file: writing over it is what was asked.
  EXPECT_EQ(Run({"--csv", "t-2.json", "one.json"}).status, 0);
}

// ---- Refused and failed runs leave every file as it was -----------------------

TEST_F(NothingLostTest, ARefusedRunLeavesEveryExistingOutputByteForByte) {
  WriteInputs();
  // The misspelt key makes this file a refused input, and missing.json is left uncreated on
  // purpose.
  WriteFile(Path("typo-key.json"), R"({"intersection_numbre": 1})");
  for (const char* name : {"prev.csv", "page.html", "pic.svg", "pic-1.svg", "report.xml"}) {
    WriteFile(Path(name), std::string("earlier ") + name + "\n");
  }
  const std::map<std::string, std::string> before = Snapshot();
  // Each run names at least one bad input beside outputs that already exist, so an output opened
  // or emptied before the inputs were checked would show in the snapshot. The last run has two bad
  // inputs.
  const std::vector<std::vector<std::string>> runs = {
      {"compare", "--csv", "prev.csv", "typo-key.json"},
      {"--method", "hcm7", "--csv", "prev.csv", "missing.json"},
      {"--csv", "prev.csv", "--html", "page.html", "--svg", "pic.svg", "--report", "report.xml",
       "typo-key.json"},
      {"reserve", "--svg", "pic.svg", "--html", "page.html", "missing.json"},
      {"compare", "--csv", "prev.csv", "--html", "page.html", "typo-key.json", "missing.json"},
  };
  for (const std::vector<std::string>& arguments : runs) {
    SCOPED_TRACE(arguments.back());
    EXPECT_EQ(Shell(Tool(arguments) + " >out.txt 2>err.txt"), 2);
    fs::remove(Path("out.txt"));
    fs::remove(Path("err.txt"));
    ExpectUnchanged(before);
  }
}

// /dev/full is a Linux device on which every write fails for want of space, so a failed write can
// be had without filling a disk. The other cases aim at a folder that does not exist or at a path
// that is itself a folder.
TEST_F(NothingLostTest, AWriteThatFailsIsSaidWithItsReasonAndIsNeverASuccess) {
  WriteInputs();
  fs::create_directory(Path("folder"));
  fs::create_directory(Path("full-folder"));
  WriteFile(Path("full-folder/inside.txt"), "kept\n");
  struct Case {
    const char* label;
    // This is shell text and not a list of arguments, because it carries the redirection of
    // standard output.
    std::string command;  // in the test's folder, after the tool
    const char* said;
  };
  const std::vector<Case> cases = {
      {"table", "one.json >/dev/full", "gyrocap: cannot write standard output\n"},
      {"json", "--json one.json >/dev/full", "gyrocap: cannot write standard output\n"},
      {"reserve", "reserve one.json >/dev/full", "gyrocap reserve: cannot write standard output\n"},
      {"compare", "compare --json one.json >/dev/full",
       "gyrocap compare: cannot write standard output\n"},
      {"csv", "--csv /dev/full one.json >/dev/null",
       "--csv: cannot write /dev/full: No space left on device"},
      {"svg", "--svg /dev/full one.json >/dev/null",
       "--svg: cannot write /dev/full: No space left on device"},
      {"html", "--html /dev/full one.json >/dev/null",
       "--html: cannot write /dev/full: No space left on device"},
      {"compare csv", "compare --csv /dev/full one.json >/dev/null",
       "--csv: cannot write /dev/full"},
      {"reserve html", "reserve --html /dev/full one.json >/dev/null",
       "--html: cannot write /dev/full"},
      {"no folder", "--html nofolder/x.html one.json >/dev/null",
       "--html: cannot write nofolder/x.html: No such file or directory"},
      {"a folder", "--csv folder one.json >/dev/null",
       "--csv: cannot write folder: Is a directory"},
      {"a full folder", "--report full-folder one.json >/dev/null",
       "--report: cannot write full-folder: Is a directory"},
      {"report to a device", "--report /dev/full one.json >/dev/null",
       "--report: cannot write /dev/full"},
  };
  const std::map<std::string, std::string> before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The redirection of standard error comes after the case's own, so the message is caught
    // wherever standard output goes.
    EXPECT_EQ(Shell(Quoted(GYROCAP_TOOL) + " " + c.command + " 2>err.txt"), 1);
    const std::string said = ReadFile(Path("err.txt"));
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    fs::remove(Path("err.txt"));
    ExpectUnchanged(before);
    // A snapshot does not look into folders, so the folder and the file in it are checked
    // separately.
    EXPECT_TRUE(fs::is_directory(Path("full-folder")));
    EXPECT_EQ(ReadFile(Path("full-folder/inside.txt")), "kept\n");
  }
  // Permission bits do not hold root back, so this case would fail to fail for root and is tried
  // only as another user. Read and execute without write lets the folder be entered but no file be
  // made in it.
  if (geteuid() != 0) {
    fs::permissions(Path("folder"), fs::perms::owner_read | fs::perms::owner_exec);
    const ToolRun run = Run({"--html", "folder/x.html", "one.json"});
    // The rights are given back before the checks, so a failed check does not leave a folder that
    // cannot be emptied.
    fs::permissions(Path("folder"), fs::perms::owner_all);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write folder/x.html: Permission denied"), std::string::npos)
        << run.err;
  }
}

// A file system with no room left: every output that does not fit is said,
// the old file stays, and no temporary file is left behind.
TEST_F(NothingLostTest, AFullFileSystemLeavesTheOldFilesAndNoHalfFile) {
  // The path must be declared before the guard that unmounts it: the guard keeps only
  // small.c_str(), and locals are destroyed in reverse order, so the text still exists at the
  // unmount.
  const fs::path small = Path("small");
  fs::create_directory(small);
  // The mount is tried only as root, since || stops at the first true condition.
  if (geteuid() != 0 || mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and a mount namespace of its "
                    "own or the right to mount)";
  }
  WriteFile(small / "one.json", ReadFile(Example("two-lane-roundabout.json")));
  for (const char* name : {"out.html", "out.csv", "out-1.xml", "out-2.xml", "out.svg"}) {
    WriteFile(small / name, "old\n");
  }
  // Unmounted however the test ends.
  const std::unique_ptr<const char, void (*)(const char*)> mounted(
      small.c_str(), [](const char* folder) { umount(folder); });
  // Nothing more fits.
  Shell("dd if=/dev/zero of=small/fill bs=1k count=128 2>/dev/null");
  // dd asks for 128 KiB where 64 KiB is the whole size, so it is bound to fail and its status is
  // not checked. The snapshot comes after it and so includes the fill file.
  const std::map<std::string, std::string> before = Contents(small);
  const std::vector<std::vector<std::string>> runs = {
      {"--html", "small/out.html", "small/one.json"},
      {"--json", "--csv", "small/out.csv", "small/one.json"},
      {"--report", "small/out.xml", "small/one.json"},
      {"--log", "small/run.log", "small/one.json"},
  };
  for (const std::vector<std::string>& arguments : runs) {
    SCOPED_TRACE(arguments[1]);
    // out.txt and err.txt lie in the test's folder, outside the full file system, so the tool's
    // messages can still be caught.
    EXPECT_EQ(Shell(Tool(arguments) + " >out.txt 2>err.txt"), 1) << ReadFile(Path("err.txt"));
    std::map<std::string, std::string> after = Contents(small);
    // The last run may leave its log, so that name is not compared; any other new file, such as a
    // temporary one, makes the maps differ.
    after.erase("run.log");
    EXPECT_EQ(after, before);
  }
  // The run log that lost the library's lines: the warnings are unknown.
  EXPECT_NE(ReadFile(Path("err.txt")).find("the library's warnings are unknown"),
            std::string::npos);
}

// ---- The library's warnings are never silently lost ---------------------------

TEST_F(NothingLostTest, WarningsThatCannotBeCapturedAreUnknownNeverNone) {
  WriteInputs();
  // A name of 250 characters is within the usual Linux limit of 255 bytes, so this folder can be
  // created: the temporary folder exists, and only its path is long.
  const std::string longFolder = folder_.string() + "/" + std::string(250, 'x');
  fs::create_directories(longFolder);
  std::vector<std::string> temporaryFolders = {longFolder};
  // Valgrind, which follows the tool, needs a temporary folder of its own
  // to start it at all: a missing one is tried only without it.
  const char* preload = std::getenv("LD_PRELOAD");
  // The null check must come first, as a std::string cannot be built from a null pointer.
  if (preload == nullptr || std::string(preload).find("vgpreload") == std::string::npos) {
    temporaryFolders.push_back("/no/such/folder");
  }
  for (const std::string& tmpdir : temporaryFolders) {
    SCOPED_TRACE(tmpdir.substr(0, 40));
    const ToolRun table = Run({"one.json"}, {"TMPDIR=" + tmpdir});
    // The table is still printed, but the status is 1, so a script does not take unknown warnings
    // for none.
    EXPECT_EQ(table.status, 1);
    EXPECT_NE(table.out.find("warnings of the library unknown: its run log could not be written "
                             "or read back"),
              std::string::npos)
        << table.out;
    EXPECT_NE(table.err.find("gyrocap: the library's warnings are unknown"), std::string::npos);

    const ToolRun asJson = Run({"--json", "--html", "page.html", "one.json"}, {"TMPDIR=" + tmpdir});
    EXPECT_EQ(asJson.status, 1);
    const json scenario = json::parse(asJson.out)["scenarios"][0];
    // Null says unknown, where an empty list or a zero would say that there were no warnings.
    // Since scenario is const, reading a key with [] requires that it exists.
    EXPECT_TRUE(scenario["warnings"].is_null());
    EXPECT_TRUE(scenario["warning_lines"].is_null());
    const std::string page = ReadFile(Path("page.html"));
    // Both sides are checked: the page must not claim that there were no warnings, and it must say
    // that they are unknown.
    EXPECT_EQ(page.find("The library wrote no warning"), std::string::npos);
    EXPECT_NE(page.find("warnings for this scenario are unknown"), std::string::npos);

    const ToolRun reserve = Run({"reserve", "one.json"}, {"TMPDIR=" + tmpdir});
    EXPECT_EQ(reserve.status, 1);
    const ToolRun compare = Run({"compare", "--json", "one.json"}, {"TMPDIR=" + tmpdir});
    EXPECT_EQ(compare.status, 1);
    EXPECT_TRUE(json::parse(compare.out)["scenarios"][0]["warnings"].is_null());
    // The HCM method has no library log to lose.
    EXPECT_EQ(Run({"--method", "hcm7", "one.json"}, {"TMPDIR=" + tmpdir}).status, 0);
  }
  // A log the tool cannot read back is refused before the run.
  for (const char* log : {"/dev/full", "-"}) {
    const ToolRun run = Run({"--log", log, "one.json"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is not a regular file"), std::string::npos) << run.err;
  }
}

// ---- "-" is standard output -----------------------------------------------------

TEST_F(NothingLostTest, DashAsAnOutputIsStandardOutputWhereOneOutputGoesThere) {
  WriteInputs();
  struct Case {
    const char* label;
    std::vector<std::string> toFile;    // FILE stands for the file
    std::vector<std::string> toOutput;  // the same with -
  };
  const std::vector<Case> cases = {
      {"csv", {"--csv", "FILE", "one.json"}, {"--csv", "-", "one.json"}},
      {"html", {"--html", "FILE", "one.json"}, {"--html", "-", "one.json"}},
      {"svg", {"--svg", "FILE", "one.json"}, {"--svg", "-", "one.json"}},
      {"report", {"--report", "FILE", "one.json"}, {"--report", "-", "one.json"}},
      {"reserve svg",
       {"reserve", "--svg", "FILE", "one.json"},
       {"reserve", "--svg", "-", "one.json"}},
      {"compare csv",
       {"compare", "--csv", "FILE", "one.json"},
       {"compare", "--csv", "-", "one.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> toFile = c.toFile;
    // Only the placeholder is replaced, so the two runs of a case differ in nothing but where the
    // output goes.
    for (std::string& argument : toFile) argument = argument == "FILE" ? "f.out" : argument;
    ASSERT_EQ(Shell(Tool(toFile) + " >/dev/null 2>&1"), 0);
    // out.txt must hold the chosen output alone: if the usual table were printed there as well,
    // the comparison with the file would fail.
    ASSERT_EQ(Shell(Tool(c.toOutput) + " >out.txt 2>/dev/null"), 0);
    std::string written = ReadFile(Path("f.out"));
    std::string shown = ReadFile(Path("out.txt"));
    if (std::string(c.label) == "html") {
      // The page names the file it was written from and to alike; only
      // the run's date may differ by a second.
      EXPECT_EQ(written.size(), shown.size());
    } else {
      EXPECT_EQ(shown, written);
    }
    // A tool that took the dash for a file name would have left a file called "-" in the folder.
    EXPECT_FALSE(fs::exists(Path("-")));
    // Removed so that the next case cannot pass on the file of the one before.
    fs::remove(Path("f.out"));
  }
  // Two outputs on standard output, or several files of one, are refused.
  const std::vector<std::vector<std::string>> refused = {
      {"--csv", "-", "--json", "one.json"},
      {"--csv", "-", "--html", "-", "one.json"},
      {"--svg", "-", "two.json"},
      {"--html", "-", "one.json", "two.json"},
      {"reserve", "--svg", "-", "--json", "one.json"},
      {"compare", "--csv", "-", "--html", "-", "one.json"},
  };
  for (const std::vector<std::string>& arguments : refused) {
    EXPECT_EQ(Shell(Tool(arguments) + " >out.txt 2>err.txt"), 2) << arguments[1];
    // Nothing may be printed before the refusal, or a program reading the output would get part of
    // a result.
    EXPECT_EQ(ReadFile(Path("out.txt")), "");
    EXPECT_NE(ReadFile(Path("err.txt")).find("-"), std::string::npos);
  }
}

}  // namespace
}  // namespace gyrocap::testing
