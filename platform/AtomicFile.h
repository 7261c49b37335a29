// Whole-file replace that a reader never sees half done.
//
// For files the program writes as a whole: the settings file, preset
// exports, the read-back record. Qt-free, POSIX.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plat {

// The outcome of WriteFileAtomically: ok, or why not.
struct FileWriteResult {
    bool ok = false;
    // Empty when ok; otherwise what failed and the system's reason, e.g.
    // "cannot write ./config.ini: No space left on device".
    std::string reason;
    explicit operator bool() const { return ok; }
};

// Makes the file at `path` hold exactly `bytes`: writes them to a new
// temporary file in the same folder, flushes it to the disk (fsync), gives
// it the old file's permission bits (0644 for a new file) and renames it
// over `path`, then flushes the folder. A reader sees the old content or
// the new, never a mix. On any failure the old file is left untouched, the
// temporary file is removed and the result says why. A symbolic link at
// `path` is written through, as editors do: the file it leads to (followed
// over further links; created when missing) is replaced in its own folder
// and the link stays as it is.
//
// An existing file that may not be written (no write permission bit at
// all, as a read-only file, or none that applies to the caller) is refused
// with nothing written. The temporary file has no name while it is written
// where the file system allows (O_TMPFILE), so a kill part way leaves
// nothing; elsewhere it is ".<name>.XXXXXX" (<name> cut short at a
// character's start where the whole would pass the folder's name length
// limit), locked while it is written, and every write of the same target
// first removes such files of ours that no writer holds any more. On a file
// system without locks (ENOLCK, EOPNOTSUPP, ENOSYS) the temporary file is
// written unlocked, and left files are then not removed: without a lock a
// file that is still being written cannot be told apart.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Stands in for flock(2) in WriteFileAtomically's locks (the writer's and
// the clean-up's), so that a test can make the locks fail: called with the
// file descriptor and the operation, returns 0 or -1 with errno set.
using FileLockHook = std::function<int(int fd, int operation)>;
// Installs `hook` (empty: flock(2) again); returns the previous one.
FileLockHook SetFileLockHook(FileLockHook hook);

}  // namespace plat
