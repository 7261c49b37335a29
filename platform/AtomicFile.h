// Whole-file replace that a reader never sees half done.
//
// For files the program writes as a whole: the settings file, preset
// exports, the read-back record. Qt-free, POSIX.
#pragma once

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
// `path` is replaced by a plain file, not followed.
//
// An existing file that may not be written (no write permission bit at
// all, as a read-only file, or none that applies to the caller) is refused
// with nothing written. The temporary file has no name while it is written
// where the file system allows (O_TMPFILE), so a kill part way leaves
// nothing; elsewhere it is ".<name>.XXXXXX", locked while it is written,
// and every write of the same target first removes such files of ours that
// no writer holds any more.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace plat
