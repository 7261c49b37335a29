// The whole-file writer keeps what makes a file the user's: owner, group,
// ACL and extended attributes, in a replacement or else in place.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/AtomicFileTest.h"
#include "platform/AtomicFile.h"
#include "platform/FileAttributes.h"

namespace fs = std::filesystem;

namespace {

// A POSIX ACL as the file systems keep it in "system.posix_acl_access" and
// "system.posix_acl_default": version 2, then (tag, permissions, id) for
// each entry, little-endian, in tag order.
struct AclEntry {
    std::uint16_t tag;  // 0x01 owner, 0x02 a user, 0x04 group, 0x10 mask, 0x20 others
    std::uint16_t perm;
    std::uint32_t id = 0xFFFFFFFFu;
};
std::string Acl(std::initializer_list<AclEntry> entries) {
    std::string out;
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return out;
}
// Read and write for the owner and for the user nobody (65534), read for the
// group, nothing for others.
const std::string kNobodyMayWrite = Acl({{0x01, 6}, {0x02, 6, 65534}, {0x04, 4}, {0x10, 6}, {0x20, 0}});
// The same as a folder's default for new files: nobody may read.
const std::string kNobodyMayRead = Acl({{0x01, 7}, {0x02, 4, 65534}, {0x04, 5}, {0x10, 5}, {0x20, 0}});
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

// The value of attribute `name` of `path`, or nothing.
std::optional<std::string> Attribute(const std::string& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (n < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(n));
    return value;
}

// Checks that `path` is still the file that `before` describes: written in
// place, same inode, owner, group and mode.
void ExpectTheSameFile(const std::string& path, const struct stat& before) {
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

TEST_F(AtomicFile, TheReplacementKeepsOwnerGroupAclAndAttributes) {
    struct Case {
        const char* what;
        bool otherOwner;   // the file is 65534:65534's (made as root)
        bool acl;          // the file's own ACL lets nobody write, and it has user.note
        bool folderAcl;    // the folder has a default ACL that lets nobody read
        bool existing;     // false: a new file
    };
    const Case cases[] = {
        {"another owner and group", true, false, false, true},
        {"an access ACL and a user attribute", false, true, false, true},
        {"another owner with an ACL", true, true, false, true},
        {"no ACL in a folder with a default ACL", false, false, true, true},
        {"a new file in a folder with a default ACL", false, false, true, false},
    };
    std::string skipped;
    for (const Case& c : cases) {
        if (c.otherOwner && ::geteuid() != 0) {
            skipped += std::string(c.what) + " needs root; ";
            continue;
        }
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (named ? ", named temporary" : ""));
            fs::remove_all(dir);
            fs::create_directories(dir);
            if (c.existing) {
                Put("old");
                ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
                if (c.otherOwner) ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
                if (c.acl) {
                    ASSERT_EQ(::setxattr(path.c_str(), kAccessAcl, kNobodyMayWrite.data(), kNobodyMayWrite.size(), 0),
                              0)
                        << std::strerror(errno);
                    ASSERT_EQ(::setxattr(path.c_str(), "user.note", "mine", 4, 0), 0) << std::strerror(errno);
                }
            }
            // The folder's default ACL comes after the file, as when a
            // folder is shared later.
            if (c.folderAcl)
                ASSERT_EQ(::setxattr(dir.c_str(), kDefaultAcl, kNobodyMayRead.data(), kNobodyMayRead.size(), 0), 0)
                    << std::strerror(errno);
            struct stat before {};
            const bool existed = ::stat(path.c_str(), &before) == 0;
            const std::optional<std::string> acl = Attribute(path, kAccessAcl);

            std::optional<NamedTemporaryOnly> onlyNamed;
            if (named) onlyNamed.emplace();
            const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
            onlyNamed.reset();
            ASSERT_TRUE(r) << r.reason;
            EXPECT_EQ(Contents(), "new");
            EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
            struct stat after {};
            ASSERT_EQ(::stat(path.c_str(), &after), 0);
            if (!existed) {
                // A new file takes what the folder's default ACL gives.
                EXPECT_EQ(Attribute(path, kAccessAcl).has_value(), c.folderAcl);
                continue;
            }
            EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written in place
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(Attribute(path, kAccessAcl), acl);
            EXPECT_EQ(Attribute(path, "user.note"), c.acl ? std::optional<std::string>("mine") : std::nullopt);
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "rows not run (every other row passed): " << skipped;
}

TEST_F(AtomicFile, WhatTheReplacementCannotCarryIsWrittenInPlace) {
    // Where the system refuses the owner or an attribute to the new file,
    // the old file itself takes the new content: same inode, owner, mode
    // and attributes.
    struct Case {
        const char* what;
        std::vector<std::string> refused;  // the steps the system refuses
        bool otherOwner;                   // the file is 65534:65534's (as root)
    };
    const Case cases[] = {
        {"a user attribute refused", {"user.note"}, false},
        {"the access ACL refused", {kAccessAcl}, false},
        {"another owner refused", {"owner"}, true},
    };
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherOwner && ::geteuid() != 0) {
            skipped += std::string(c.what) + " needs root; ";
            continue;
        }
        Put("old content that is longer");
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        ASSERT_EQ(::setxattr(path.c_str(), kAccessAcl, kNobodyMayWrite.data(), kNobodyMayWrite.size(), 0), 0);
        ASSERT_EQ(::setxattr(path.c_str(), "user.note", "mine", 4, 0), 0);
        if (c.otherOwner) ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);

        RefusedOwnership refuse(c.refused);
        const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
        EXPECT_TRUE(r) << r.reason;
        EXPECT_EQ(refuse.refusals, 1);
        EXPECT_EQ(Contents(), "new");
        ExpectTheSameFile(path, before);
        EXPECT_EQ(Attribute(path, kAccessAcl), kNobodyMayWrite);
        EXPECT_EQ(Attribute(path, "user.note"), "mine");
        EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
        fs::remove(path);
    }
    if (!skipped.empty()) GTEST_SKIP() << "rows not run (every other row passed): " << skipped;
}

TEST_F(AtomicFile, AFileTheWriterMayWriteIsWrittenInPlaceWhereNoReplacementCanBeMade) {
    // Without a stand-in, by another user (nobody, 65534, where the test is
    // root; else the test's own user, who owns the folder): the system
    // refuses it the file's owner, or a new file in the folder.
    struct Case {
        const char* what;
        bool groupMember;  // the file is root's, group nobody (needs root); else the writer's
        mode_t mode;       // 0: no file before the write
        mode_t dirMode;
        bool written;
    };
    const Case cases[] = {
        {"another member of the group, in a shared folder", true, 0664, 0777, true},
        {"a member of the group, in a folder it may not write", true, 0664, 0555, true},
        {"its owner, in a folder it may not write", false, 0644, 0555, true},
        {"a new file, in a folder it may not write", false, 0, 0555, false},
    };
    const bool root = ::geteuid() == 0;
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.groupMember && !root) {
            skipped += std::string(c.what) + " needs root; ";
            continue;
        }
        if (c.mode != 0) {
            Put("old content");
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
            if (root) {
                ASSERT_EQ(::chown(path.c_str(), c.groupMember ? 0 : 65534, 65534), 0);
            }
        }
        ASSERT_EQ(::chmod(dir.c_str(), c.dirMode), 0);
        struct stat before {};
        ::stat(path.c_str(), &before);
        const std::string said = InChild([&]() -> std::string {
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                return std::string("cannot become nobody: ") + std::strerror(errno);
            const plat::FileWriteResult r = plat::WriteFileAtomically(path, "new");
            return r.ok ? "written" : r.reason;
        });
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
        if (!c.written) {
            EXPECT_EQ(said, "cannot write " + path + ": cannot create a temporary file in " + dir.string() + ": " +
                                std::strerror(EACCES));
            EXPECT_TRUE(Names().empty());
            continue;
        }
        EXPECT_EQ(said, "written");
        EXPECT_EQ(Contents(), "new");
        ExpectTheSameFile(path, before);
        EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
        fs::remove(path);
    }
    if (!skipped.empty()) GTEST_SKIP() << "rows not run (every other row passed): " << skipped;
}

}  // namespace
