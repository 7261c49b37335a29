// The trace log: standard output of the process goes to a file.
#pragma once

#include <string>

namespace plat {

// The log file of the program: "log.txt" in the current working directory.
inline constexpr const char* kLogFileName = "log.txt";

// Makes standard output (file descriptor 1 and the C `stdout` stream) write
// to the regular file `path`, truncated first (created when missing).
// `stdout` becomes line buffered, so every complete trace line reaches the
// file at its "\n" even when its writer forgets to flush. Returns false,
// with standard output left as it was, when the file cannot be opened or
// `path` is anything but a regular file of its own (a FIFO, a device, a
// folder, a symbolic link whether it leads anywhere or not, a file with a
// second hard link, whose other name would be emptied too; opened as
// plat::OpenRegularFile does, so nothing here blocks).
bool RedirectStdoutToLog(const std::string& path = kLogFileName);

}  // namespace plat
