// The owner, group and extended attributes (the access ACL among them) of a
// file, read from it and given to the file that replaces it.
//
// Used by WriteFileAtomically (AtomicFile.h). Qt-free, Linux.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One extended attribute: its full name ("user.note",
// "system.posix_acl_access") and its value as the file system holds it.
struct FileAttribute {
    std::string name;
    std::string value;
};

// What makes a file its user's and a replacement of it must carry over:
// its owner, its group and its extended attributes.
struct FileOwnership {
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<FileAttribute> attributes;
};

// Reads what a replacement of the file at `path` (no symbolic link; `st` is
// its stat) must carry: its owner and group and every extended attribute
// that can be read. Left out are attributes the system hides from the caller
// (an ordinary user sees no "trusted." ones) or does not let it read (a
// security module's own), and "security.capability": capabilities granted to
// the old content are not granted to new content, as a write in place drops
// them too. False (errno set) when the list cannot be read, or a "user."
// attribute cannot (the file's mode hides it from the caller): only a write
// in place keeps those. A file system without extended attributes has none.
bool ReadFileOwnership(const std::string& path, const struct stat& st, FileOwnership& ownership);

// Gives the new file `fd` (owned by the caller) what `ownership` holds: the
// owner and group where they differ from its own, then every attribute; an
// access ACL that the new file took from its folder's default ACL is removed
// where the old file had none, so the new file grants exactly what the old
// one did. False (errno set) at the first step the system refuses: the caller is
// neither root nor the owner, may not give that group, or the file system or
// the rights refuse an attribute.
bool GiveFileOwnership(int fd, const FileOwnership& ownership);

// Stands in for the system in GiveFileOwnership, so that a test can make a
// step fail as the system would: called before each step with the file and
// what is set ("owner", or an attribute's name); 0 lets the step run, -1
// (errno set) fails it.
using FileOwnershipHook = std::function<int(int fd, std::string_view what)>;
// Installs `hook` (empty: none); returns the previous one.
FileOwnershipHook SetFileOwnershipHook(FileOwnershipHook hook);

}  // namespace plat
