#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/TempFileTest.h"
#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

class AtomicFile : public TempFileTest {
protected:
    AtomicFile() : TempFileTest("atomicfile", "para0.bin") {}

    // Names in the folder: no temporary file may be left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        return names;
    }
};

TEST_F(AtomicFile, CreatesOrReplacesWithExactBytesAndKeepsThePermissions) {
    const std::string bytes("\x00\xFF\r\n[Config]\n", 13);
    plat::FileWriteResult r = plat::WriteFileAtomically(path, bytes);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_TRUE(r.reason.empty());
    EXPECT_EQ(Contents(), bytes);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));

    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(plat::WriteFileAtomically(path, "shorter"));
    EXPECT_EQ(Contents(), "shorter");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600));
    ASSERT_TRUE(plat::WriteFileAtomically(path, ""));
    EXPECT_EQ(Contents(), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
}

TEST_F(AtomicFile, FailedWriteLeavesTheOldFileUntouchedAndSaysWhy) {
    Put("old content");
    // A file size limit makes the write of the new content fail part-way.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const plat::FileWriteResult r = plat::WriteFileAtomically(path, std::string(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(r);
    EXPECT_NE(r.reason.find("cannot write " + path + ": "), std::string::npos) << r.reason;
    EXPECT_EQ(Contents(), "old content");
    EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});
}

TEST_F(AtomicFile, TargetsThatCannotBeReplacedFailWithTheirReason) {
    // A folder in the way: the rename is refused, the folder stays.
    fs::create_directory(path);
    plat::FileWriteResult r = plat::WriteFileAtomically(path, "data");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason.rfind("cannot replace " + path + ": ", 0), 0u) << r.reason;
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Names(), std::vector<std::string>{"para0.bin"});

    // No folder to put the temporary file in.
    const std::string missing = (dir / "none" / "x.ind").string();
    r = plat::WriteFileAtomically(missing, "data");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason.rfind("cannot create a temporary file in " + (dir / "none").string(), 0), 0u)
        << r.reason;
    EXPECT_FALSE(fs::exists(missing));

    // A path that names a folder, not a file.
    EXPECT_FALSE(plat::WriteFileAtomically(dir.string() + "/", "data"));
}

}  // namespace
