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
// it the old file's permission bits (rwx for user, group and others only:
// set-user-ID, set-group-ID and sticky bits are not kept; a new file gets
// 0666 less the umask, or what the folder's default ACL gives, as editors
// make files) and renames it over `path`, then flushes the folder. A reader
// sees the old content or the new, never a mix. On any failure the old file
// is left untouched, the temporary file is removed and the result says why.
// A symbolic link at `path` is written through, as editors do: the file it
// leads to (followed over up to 40 links in all, as the system follows;
// created when missing) is replaced in its own folder and the link stays as
// it is.
//
// Only a regular file or a missing name is replaced. Anything else at the
// end of the links (a FIFO, a socket, a device node, a folder) is refused
// with nothing written and left as it is, the reason naming what it is
// ("cannot write ./para0.bin: a FIFO, not a regular file"). An existing
// file that may not be written (no write permission bit at all, as a
// read-only file, or none that applies to the caller) is refused too.
//
// The temporary file has no name while it is written where the file system
// allows (O_TMPFILE), so a kill part way leaves nothing; elsewhere it is
// ".<name>.karaoke-tuner-XXXXXX" (<name> cut short at a character's start
// where the whole would pass the folder's name length limit), locked while
// it is written, and every write of the same target first removes such files
// of ours (that mark, our owner, regular) that no writer holds any more:
// nothing without the mark is ever removed. On a file system without locks
// (ENOLCK, EOPNOTSUPP, ENOSYS) the temporary file is written unlocked, and
// left files are then not removed: without a lock a file that is still being
// written cannot be told apart.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Stands in for flock(2) in WriteFileAtomically's locks (the writer's and
// the clean-up's), so that a test can make the locks fail: called with the
// file descriptor and the operation, returns 0 or -1 with errno set.
using FileLockHook = std::function<int(int fd, int operation)>;
// Installs `hook` (empty: flock(2) again); returns the previous one.
FileLockHook SetFileLockHook(FileLockHook hook);

}  // namespace plat
