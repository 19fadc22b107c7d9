// Writes the page's result titles and decimals (result_titles.js) from the
// tool's catalogue of result fields, at build time:
//   gyrocap_write_result_titles OUTPUT.js
// The file is written beside OUTPUT.js and renamed over it once complete.
#include <cstdio>
#include <fstream>
#include <string>

#include "results/result_fields.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.js\n", argv[0]);
    return 2;
  }
  const std::string target = argv[1];
  const std::string partial = target + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << gyrocap::tool::PageResultTitlesScript();
    out.close();
    if (!out) {
      std::fprintf(stderr, "%s: cannot be written\n", partial.c_str());
      std::remove(partial.c_str());
      return 1;
    }
  }
  if (std::rename(partial.c_str(), target.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot be renamed to %s\n", partial.c_str(), target.c_str());
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}
