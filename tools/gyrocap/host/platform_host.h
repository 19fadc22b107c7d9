// What the tool needs of its platform, with one implementation per platform
// (host/posix/host.cpp, host/win32/host.cpp, host/wasm/host.cpp, chosen by
// the build): finding its own folder, loading the evaluation library from
// there (the WebAssembly page has it linked in), the status window it hands
// to the library, and the environment it passes to the plug-ins.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gyrocap::tool {

// The library's file name: libgyrocap.so or Gyrocap.dll.
extern const char* const kLibraryFileName;

// The folder of the running executable, with its trailing separator; empty
// when the system does not say (no /proc in a chroot or container). Never a
// relative folder: the tool loads its library from there.
std::string ExecutableFolder();
// Takes the working folder out of the search for libraries loaded by bare
// name, before the tool loads any: a file opened in a project folder must
// not bring its own WORDBANK.DLL. The program's folder, the system's folders
// and PATH stay, as the library's ordinary search needs them.
void RestrictLibrarySearch();
// A folder for temporary files, with its trailing separator.
std::string TemporaryFolder();
// A folder for temporary files that are read back soon and removed, such as
// a run log of many calls in one process: one whose files are held in
// memory where the system has one and TMPDIR does not name another, else
// TemporaryFolder(). With its trailing separator.
std::string MemoryFolder();
void SetEnvironmentValue(const char* name, const char* value);
// Standard output as plain bytes (no CR LF translation), UTF-8 on a console.
void PrepareStandardOutput();

// LoadLang of the language library WORDBANK.DLL, loaded by its bare name as
// the evaluation library loads it, so that both find the same file (the
// program's folder first) and share one copy; it stays loaded. Null when
// there is none.
using LanguageLookup = const char* (*)(const char* key, const char* builtInText);
LanguageLookup LoadLanguageLibrary();

class EvaluationLibrary {
 public:
  // Loads the library file at `path` and looks up ObjectEvaluate; null, with
  // `error` saying why, when either fails.
  static std::unique_ptr<EvaluationLibrary> Load(const std::string& path, std::string& error);
  virtual ~EvaluationLibrary() = default;

  // One call of ObjectEvaluate with the tool's status window, which writes
  // every line the library appends to standard error.
  virtual std::int32_t Evaluate(void* record, void* options, std::int32_t scenarioIndex,
                                std::uint8_t* warningTally) = 0;
};

}  // namespace gyrocap::tool
