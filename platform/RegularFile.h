// Whole-file read of a regular file that never blocks.
//
// For files the program reads as a whole from a path the user or the
// folder chose: preset imports and the settings file. Qt-free, POSIX.
#pragma once

#include <cstddef>
#include <string>

namespace plat {

enum class FileRead {
    Ok,          // `out` holds the whole file
    Missing,     // there is no file at the path (or no folder)
    NotRegular,  // a folder, a FIFO, a device, a socket: refused unopened
    CannotRead,  // there, but it cannot be opened or read
    TooLarge,    // larger than the caller's bound
};

// Reads the whole regular file at `path` (symbolic links followed) into
// `out`. Anything that is not a regular file is refused before it is
// opened, and the file is opened without blocking, so a FIFO or a device
// at the path never stops the caller. `out` is empty unless the result is
// Ok; a file of more than `maxBytes` bytes is TooLarge.
FileRead ReadRegularFile(const std::string& path, std::string& out, std::size_t maxBytes);

}  // namespace plat
