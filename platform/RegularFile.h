// Opening and whole-file reading of regular files that never block.
//
// For files the program opens at a path the user or the folder chose: preset
// imports, the settings file and the trace log. Qt-free, POSIX.
#pragma once

#include <cstddef>
#include <string>

namespace plat {

enum class FileRead {
    Ok,          // `out` holds the whole file (or the file is open)
    Missing,     // there is no file at the path (or no folder)
    NotRegular,  // a folder, a FIFO, a device, a socket (or a refused link)
    CannotRead,  // there, but it cannot be opened or read
    TooLarge,    // larger than the caller's bound
};

// What a symbolic link at the path's last part does.
enum class Links {
    Follow,  // the file it leads to is opened
    Refuse,  // NotRegular, whether it leads anywhere or not
};

// A file opened by OpenRegularFile: `fd` >= 0 (close-on-exec, blocking)
// exactly when `status` is Ok; the caller closes it.
struct RegularFd {
    int fd = -1;
    FileRead status = FileRead::CannotRead;
};

// Opens the regular file at `path` with `flags`: O_RDONLY, O_WRONLY or
// O_RDWR, and O_CREAT to create a missing file (mode 0644 before the umask);
// truncating is left to the caller, once the file is known to be regular.
// Anything that is not a regular file is refused: unopened when it is seen
// as such before the open, and closed again when the path was swapped for
// one meanwhile. The open itself does not block (O_NONBLOCK, cleared again
// for the caller), so a FIFO or a device at the path never stops the caller.
RegularFd OpenRegularFile(const std::string& path, int flags, Links links);

// Reads the whole regular file at `path` (symbolic links followed, opened as
// OpenRegularFile does) into `out`. `out` is empty unless the result is Ok;
// a file of more than `maxBytes` bytes is TooLarge. After CannotRead, errno
// holds the system's reason.
FileRead ReadRegularFile(const std::string& path, std::string& out, std::size_t maxBytes);

}  // namespace plat
