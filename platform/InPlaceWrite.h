// The whole-file writer's write in place: the file's own inode is written,
// for a file that cannot be replaced (see WriteFileAtomically). Internal to
// the writer. Qt-free, POSIX.
#pragma once

#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

namespace plat {

// Writes `bytes` into the existing regular file `target` itself (no
// symbolic link; `path` is the name the caller gave, for the reason): its
// inode, owner, group, mode and attributes stay. The file is locked
// (flock) for the whole write, so two writers in place never mix; one that
// cannot have it within a short wait is refused. Whatever can fail for want
// of room fails while the old content is still whole: what the new content
// adds beyond the old end is reserved first where the file system can, and
// the file grows to the new length (that part of the new content, flushed)
// before any old byte is written over; a growth that fails is cut back to
// the old length. Then the new content goes over the old from the start,
// the rest is cut off and the file is flushed.
FileWriteResult WriteInPlace(const std::string& target, const std::string& path, std::string_view bytes);

}  // namespace plat
