// A test language library, built as WORDBANK.DLL. Every LoadLang call is
// recorded as "key<TAB>defaultText" in the file named by
// GYROCAP_TEST_WORDBANK_RECORD. The answers come from the table file named by
// GYROCAP_TEST_WORDBANK_TABLE, read afresh at every call: one "key<TAB>text"
// per line, where "\n" in the text stands for a line break and the text
// "(null)" for a null answer. A key not in the table, or no table, gets null.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plugin_record.h"

namespace {

std::string answer;

std::string Unescape(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

// The table's text for `key`; false when the table has none.
bool Lookup(const std::string& key, std::string& text) {
  const char* path = std::getenv("GYROCAP_TEST_WORDBANK_TABLE");
  if (path == nullptr || *path == '\0') return false;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  std::string content;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    content.append(chunk, got);
  }
  std::fclose(file);
  for (std::size_t start = 0; start < content.size();) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    const std::string line = content.substr(start, end - start);
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos && line.substr(0, tab) == key) {
      text = line.substr(tab + 1);
      return true;
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

extern "C" const char* LoadLang(const char* key, const char* defaultText) {
  const std::string line = std::string(key) + "\t" + defaultText;
  gyrocap::testing::AppendRecordLine("GYROCAP_TEST_WORDBANK_RECORD", line.c_str());
  std::string text;
  if (!Lookup(key, text) || text == "(null)") return nullptr;
  answer = Unescape(text);
  return answer.c_str();
}
