// The steps that the whole-file writer's replace and its write in place
// share: the reason of a refusal, a complete write, what a non-file is, and
// the writer's file locks. Internal to the writer (AtomicFile.cpp,
// InPlaceWrite.cpp). Qt-free, POSIX.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

namespace plat {

// Every reason names the file that was not written first: "cannot write
// <path>: " and why.
FileWriteResult Failed(const std::string& path, const std::string& why);
FileWriteResult Failed(const std::string& path, int err);

// Writes all of `bytes` to `fd`: at `offset` where it is >= 0, else at the
// file's position. False (errno set) when the system stops short.
bool WriteAll(int fd, std::string_view bytes, off_t offset = -1);

// Why the thing `st` describes may not be written: empty for a regular
// file. A FIFO, a socket, a device or a folder is someone else's.
std::string NotAFile(const struct stat& st);
// The same for the thing at `target` (a name that is no link): empty for a
// regular file or a missing name.
std::string NotAFile(const std::string& target);

// flock(2), or the test's stand-in for it (SetFileLockHook).
int Lock(int fd, int operation);

// Whether a failed lock says that the file system keeps no locks at all (as
// NFS without its lock service), rather than that this lock failed.
bool NoLocks(int err);

}  // namespace plat
