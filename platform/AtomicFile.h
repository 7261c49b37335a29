// Whole-file replace that a reader never sees half done.
//
// For files the program writes as a whole: the settings file, preset
// exports, the read-back record. Qt-free, POSIX.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace plat {

// The outcome of WriteFileAtomically: ok, or why not.
struct FileWriteResult {
    bool ok = false;
    // Empty when ok; otherwise "cannot write <path>: " and why, naming
    // first the file that was not written (then the folder, where the
    // folder refused), e.g. "cannot write ./config.ini: No space left on device",
    // "cannot write ./config.ini: cannot create a temporary file in .:
    // Permission denied".
    std::string reason;
    explicit operator bool() const { return ok; }
};

// Makes the file at `path` hold exactly `bytes`: writes them to a new
// temporary file in the same folder, flushes it to the disk (fsync), gives
// it what the old file had and puts it at `path` in one step, then flushes
// the folder. A reader sees the old content or the new, never a mix. On any
// failure the old file is left untouched, the temporary file is removed and
// the result says why (all this but for a write in place, below).
//
// The replacement stays the user's file: it gets the old file's owner and
// group, its extended attributes (its access ACL among them; where the old
// file had none, the new one has none either, whatever the folder's default
// ACL gives) and its permission bits (rwx for user, group and others only:
// set-user-ID, set-group-ID and sticky bits are not kept, nor the
// "security.capability" attribute, nor the "trusted." ones that only root
// can see, where the caller is not root; see FileAttributes.h). A new file gets
// 0666 less the umask, or what the folder's default ACL gives, as editors
// make files.
//
// Where the replacement cannot carry that (the caller is neither root nor
// the owner, may not give the file its group, or may not set or read one of
// its attributes), or cannot be made or put at the name while the file
// itself may be written (the folder refuses the caller a new file, EACCES or
// EPERM, or is read-only, EROFS, with the file bind-mounted from a writable
// file system; the name refuses the rename, EBUSY, as a bind-mounted file),
// the file is written in place instead: its own inode, owner, group, mode and
// attributes stay, and so do other hard links to it. A missing file in a
// folder the caller may not write is refused with that reason.
//
// Two writes in place of one file never mix: each holds a lock on the file
// itself (flock) from before it looks at the old length until the new
// content is flushed, so the file ends as one writer's whole content. A
// writer that cannot have the lock within a short wait (2 s: another
// program, or another thread, holds the file that long) is refused,
// "cannot write ./config.ini: another writer holds it", the file as the
// other writer leaves it. On a file system without locks the file is
// written unlocked.
//
// A write in place never lets a full disk (or quota, or file size limit)
// eat the old content: it reserves the space that the new content adds
// beyond the old end where the file system can (a content of the old length
// or shorter needs no free space, and asks for none), then grows the file
// to the new length (that part of the new content, flushed) before it
// writes over any old byte; a growth that fails is cut back to the old
// length and the write refused with the reason, the old content whole. A
// file system that cannot reserve at all (EOPNOTSUPP, as ramfs) is written
// all the same: the growth finds a full disk in time. A file size limit
// fails the write with EFBIG only where the process ignores SIGXFSZ (the
// program does, see FileSizeLimit.h); the signal's default kills the
// writer, as below. Only a file system that needs fresh space to write over
// bytes it already holds (a copy-on-write one, or a file with holes) can
// still fail part way. A kill part way
// leaves the file no shorter than the old content until the new content is
// whole, each byte the old one or the new one at its place:
//   - the old content (killed before the growth, or once a failed growth
//     is cut back);
//   - the old content followed by part or all of the new content's end
//     beyond the old length (killed while growing);
//   - the start of the new content, then the rest of the old, then (for a
//     longer new content) the new content's end (killed while writing over);
//   - the new content followed by the old bytes beyond its end (a shorter
//     new content, killed before the cut);
//   - the new content.
//
// A symbolic link at `path` is written through, as editors do: the file it
// leads to (created when missing) is replaced in its own folder and the link
// stays as it is. Links at the last part of the path are followed up to 40
// in a row, as many as the system follows in one lookup; the folders on the
// way are looked up by the system, each lookup with its own 40.
//
// Only a regular file or a missing name is replaced. Anything else at the
// end of the links (a FIFO, a socket, a device node, a folder) is refused
// with nothing written and left as it is, the reason naming what it is
// ("cannot write ./para0.bin: a FIFO, not a regular file"). The last step
// keeps that promise against a name swapped meanwhile: a missing name is
// taken only while it is missing, and a file is swapped with the new one
// and looked at; what is no regular file goes straight back. A file system
// that cannot swap names (renameat2) gets a check just before a plain
// rename, which something made at the name in between still beats. A
// write in place opens the name without waiting (a FIFO without a reader
// refuses the open) and looks at what it opened, so a FIFO put there after
// the writer's look is refused the same way, nothing written to it. An
// existing file that may not be written (no write permission bit at all,
// as a read-only file, or none that applies to the caller, or on a
// read-only file system) is refused with the system's reason.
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

// Stands in for flock(2) in WriteFileAtomically's locks (the writer's on
// its temporary file or on the file it writes in place, and the
// clean-up's), so that a test can make the locks fail: called with the
// file descriptor and the operation, returns 0 or -1 with errno set.
using FileLockHook = std::function<int(int fd, int operation)>;
// Installs `hook` (empty: flock(2) again); returns the previous one.
FileLockHook SetFileLockHook(FileLockHook hook);

// Stands in for fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length), the
// space reservation of a write in place, so that a test can see what is
// reserved and play a file system that has no reservation, or one that
// reserves otherwise: returns 0 or -1 with errno set.
using SpaceReservationHook = std::function<int(int fd, off_t offset, off_t length)>;
// Installs `hook` (empty: fallocate(2) again); returns the previous one.
SpaceReservationHook SetSpaceReservationHook(SpaceReservationHook hook);

}  // namespace plat
