// gyrocap: evaluates the intersection described in a JSON file as a
// roundabout, with the Gyrocap library loaded from the tool's own folder as a
// host application loads it, and prints the results of every scenario.
//
// The evaluation is the command without a subcommand (gyrocap FILE); further
// commands become subcommands of the same application (gyrocap NAME FILE).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "commands/batch_jobs.h"
#include "commands/batch_run.h"
#include "commands/compare_command.h"
#include "commands/evaluate_command.h"
#include "commands/reserve_command.h"
#include "host/platform_host.h"
#include "messages/texts.h"

int main(int argc, char** argv) {
  using namespace gyrocap::tool;
  // Before anything is loaded, the working folder leaves the library search.
  RestrictLibrarySearch();
  if (argc == 2 && std::string(argv[1]) == kWorkerArgument) {
    UseTranslator(LoadLanguageLibrary());
    try {
      return RunBatchWorker(
          {EvaluateWorkerCommand(), ReserveWorkerCommand(), CompareWorkerCommand()});
    } catch (const std::exception& error) {
      std::cerr << "gyrocap: " << error.what() << '\n';
      return kExitFailure;
    }
  }
  CLI::App app{
      "Evaluates the intersection described in FILE as a roundabout and prints, for "
      "each scenario, the capacity, delay, queue and level of service of every approach.",
      "gyrocap"};
  // The same options on every platform: no "/option" spelling on Windows.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", std::string("gyrocap ") + GYROCAP_VERSION);
  app.footer(
      "Exit status: 0 when every scenario was evaluated, 1 when the library could not be "
      "loaded or a file could not be written, 2 for bad input or a bad command line; with "
      "several files, 2 when any of them was bad input (the others are still evaluated).\n"
      "Input format: docs/input-format.md.");

  EvaluateSettings settings;
  AddEvaluateOptions(app, settings);
  ReserveSettings reserveSettings;
  const CLI::App* reserve = AddReserveCommand(app, reserveSettings);
  CompareSettings compareSettings;
  const CLI::App* compare = AddCompareCommand(app, compareSettings);
  app.require_subcommand(0, 1);
  // FILE is the evaluation's, unless --files-from names them; a subcommand
  // takes its own.
  CLI::Option* file = app.get_option("FILE");
  const CLI::Option* fileList = app.get_option("--files-from");
  file->required(false);
  app.callback([&app, file, fileList] {
    if (app.get_subcommands().empty() && file->count() == 0 && fileList->count() == 0) {
      throw CLI::RequiredError("FILE");
    }
  });

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    // --help and --version end with 0; every other command-line error is bad input.
    return status == 0 ? 0 : kExitBadInput;
  }
  // The tool's texts in the language the library's warnings are in.
  UseTranslator(LoadLanguageLibrary());
  try {
    if (reserve->parsed()) return RunReserve(reserveSettings);
    if (compare->parsed()) return RunCompare(compareSettings);
    return RunEvaluate(settings);
  } catch (const std::exception& error) {
    std::cerr << "gyrocap: " << error.what() << '\n';
    return kExitFailure;
  }
}
