#include "platform/FileAttributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

namespace {

// The access ACL as the file systems keep it.
constexpr std::string_view kAccessAcl = "system.posix_acl_access";
// Granted to a program's content, never carried to new content.
constexpr std::string_view kCapabilities = "security.capability";
constexpr std::string_view kUserPrefix = "user.";

FileOwnershipHook& OwnershipHook() {
    static FileOwnershipHook hook;
    return hook;
}

// Runs `step` unless the test hook fails it first.
template <typename Call>
bool Step(int fd, std::string_view what, Call step) {
    const FileOwnershipHook& hook = OwnershipHook();
    if (hook && hook(fd, what) != 0) return false;
    return step() == 0;
}

// The names of the extended attributes of `path`, each ending in NUL.
// False (errno set) when they cannot be listed; none where the file system
// keeps no attributes.
bool ListAttributes(const std::string& path, std::string& names) {
    names.clear();
    for (;;) {
        const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP || errno == ENOSYS;
        if (size == 0) return true;
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::llistxattr(path.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;  // ERANGE: one was added meanwhile
    }
}

// The value of attribute `name` of `path`; false (errno set) when it cannot
// be read.
bool ReadAttribute(const std::string& path, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;  // ERANGE: it grew meanwhile
    }
}

}  // namespace

FileOwnershipHook SetFileOwnershipHook(FileOwnershipHook hook) {
    FileOwnershipHook previous = std::move(OwnershipHook());
    OwnershipHook() = std::move(hook);
    return previous;
}

bool ReadFileOwnership(const std::string& path, const struct stat& st, FileOwnership& ownership) {
    ownership = {st.st_uid, st.st_gid, {}};
    std::string names;
    if (!ListAttributes(path, names)) return false;
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = names.find('\0', at);
        std::string name = names.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? names.size() : end + 1;
        if (name.empty() || name == kCapabilities) continue;
        std::string value;
        if (!ReadAttribute(path, name, value)) {
            // Gone meanwhile, or not the caller's to read: a security
            // module's label is set by the module itself. A user attribute
            // hidden by the file's mode would be lost.
            if (errno != ENODATA && name.starts_with(kUserPrefix)) return false;
            continue;
        }
        ownership.attributes.push_back({std::move(name), std::move(value)});
    }
    return true;
}

bool GiveFileOwnership(int fd, const FileOwnership& ownership) {
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) return false;
    if ((mine.st_uid != ownership.uid || mine.st_gid != ownership.gid) &&
        !Step(fd, "owner", [&] { return ::fchown(fd, ownership.uid, ownership.gid); }))
        return false;
    bool acl = false;
    for (const FileAttribute& a : ownership.attributes) {
        acl = acl || a.name == kAccessAcl;
        if (!Step(fd, a.name, [&] { return ::fsetxattr(fd, a.name.c_str(), a.value.data(), a.value.size(), 0); }))
            return false;
    }
    // The folder's default ACL, taken by the new file, grants what the old
    // file did not.
    if (!acl && ::fremovexattr(fd, std::string(kAccessAcl).c_str()) != 0 && errno != ENODATA &&
        errno != ENOTSUP)
        return false;
    return true;
}

}  // namespace plat
