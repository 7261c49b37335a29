// The trace log: standard output of the process goes to a file.
#pragma once

#include <string>

namespace plat {

// The log file of the program: "log.txt" in the current working directory.
inline constexpr const char* kLogFileName = "log.txt";

// Makes standard output (file descriptor 1 and the C `stdout` stream) write
// to the regular file `path`, truncated first (created when missing).
// `stdout` becomes line buffered, so every complete trace line reaches the
// file at its "\n" even when its writer forgets to flush. A file with a
// second hard link is not emptied, as the other name would be emptied with
// it: the name `path` is removed and made anew, so the other name keeps its
// content and the log starts afresh. Returns false, with standard output
// left as it was, when the file cannot be opened or `path` is anything but
// a regular file (a FIFO, a device, a folder, a symbolic link whether it
// leads anywhere or not; opened as plat::OpenRegularFile does, so nothing
// here blocks).
bool RedirectStdoutToLog(const std::string& path = kLogFileName);

}  // namespace plat
