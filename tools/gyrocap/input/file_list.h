// A list of input files in a file of its own (--files-from LIST), one path a
// line, as archivers and copy tools take it: for a run over more files than
// a command line holds.
#pragma once

#include <string>
#include <vector>

namespace gyrocap::tool {

// The paths listed in `listFile` ("-": standard input), in order: one a
// line, a line break LF or CR LF, empty lines skipped, every other byte part
// of the path. Throws InputError when the list cannot be read.
std::vector<std::string> ReadFileList(const std::string& listFile);

}  // namespace gyrocap::tool
