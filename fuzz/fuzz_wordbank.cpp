// A language library whose answer the language harness sets before each
// evaluation: whatever bytes the fuzzer chose, for every key but the prefix
// (unless the harness asks for that too).
#include <cstring>
#include <string>

#include "gyrocap/plugins.h"

namespace {
std::string answer;
bool answerPrefix = false;
}  // namespace

extern "C" void FuzzWordbankSetAnswer(const char* text, std::size_t size, int alsoPrefix) {
  answer.assign(text, size);
  answerPrefix = alsoPrefix != 0;
}

extern "C" const char* LoadLang(const char* key, const char* /*defaultText*/) {
  if (!answerPrefix && std::strcmp(key, "warning") == 0) return nullptr;
  return answer.c_str();
}
