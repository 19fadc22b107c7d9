// Runs the built gyrocap tool as a user does, in a scratch folder of its
// own, and hands back its exit status, standard output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace gyrocap::testing {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Single quotes for the shell.
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Appends a blank and the quoted word to a shell command.
inline void AppendQuoted(std::string& command, const std::string& word) {
  command += ' ';
  command += Quoted(word);
}

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two runs of the suite at once (two checkouts, or
    // one under valgrind) out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("gyrocap-tool-") + info->test_suite_name() + "-" + info->name() + "-" +
               std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(folder_);
  }

  [[nodiscard]] std::filesystem::path Path(const std::string& name) const { return folder_ / name; }

  // `environment` is a list of NAME=value settings put before the command.
  ToolRun Run(std::initializer_list<std::string> arguments,
              std::initializer_list<std::string> environment = {}) {
    return RunWithInput("", arguments, environment);
  }

  // The same with `standardInput` on the tool's standard input (otherwise empty).
  ToolRun RunWithInput(const std::string& standardInput,
                       std::initializer_list<std::string> arguments,
                       std::initializer_list<std::string> environment = {}) {
    return RunList(std::vector<std::string>(arguments), standardInput, environment);
  }

  // The same with arguments made at run time.
  ToolRun RunList(const std::vector<std::string>& arguments, const std::string& standardInput = "",
                  std::initializer_list<std::string> environment = {}) {
    WriteFile(Path("stdin.txt"), standardInput);
    std::string command = "cd";
    AppendQuoted(command, folder_.string());
    command += " && env -u GYROCAP_LANGUAGE -u GYROCAP_REPORT -u LC_ALL -u LC_MESSAGES -u LANG";
    for (const std::string& setting : environment) AppendQuoted(command, setting);
    AppendQuoted(command, GYROCAP_TOOL);
    for (const std::string& argument : arguments) AppendQuoted(command, argument);
    command += " <stdin.txt >stdout.txt 2>stderr.txt";
    const int result = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    run.out = ReadFile(Path("stdout.txt"));
    run.err = ReadFile(Path("stderr.txt"));
    return run;
  }

  std::filesystem::path folder_;
};

inline std::string Example(const std::string& name) {
  return std::string(GYROCAP_EXAMPLES) + "/" + name;
}

}  // namespace gyrocap::testing
