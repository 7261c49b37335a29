// The fixture of the whole-file writer's tests: a folder of the test's own
// with "para0.bin" in it, the usual umask, a way to make the writer use a
// named temporary file, one to make the system refuse what a replacement
// must carry, and a child process to run a write in.
#pragma once

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TempFileTest.h"
#include "platform/AtomicFile.h"
#include "platform/FileAttributes.h"

// The mark that every temporary file of the writer carries in its name:
// ".<target>." + kMark + six letters or digits.
inline constexpr std::string_view kMark = "karaoke-tuner-";

// While it lives, the writer's unnamed temporary file cannot be locked, so
// the writer goes on with a named one, as where the file system has no
// unnamed files; `tempName` then holds that file's name.
class NamedTemporaryOnly {
public:
    NamedTemporaryOnly()
        : m_previous(plat::SetFileLockHook([this](int fd, int operation) {
              struct stat st {};
              ::fstat(fd, &st);
              if (st.st_nlink == 0) {
                  errno = EBADF;
                  return -1;
              }
              tempName = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename();
              return ::flock(fd, operation);
          })) {}
    ~NamedTemporaryOnly() { plat::SetFileLockHook(m_previous); }
    NamedTemporaryOnly(const NamedTemporaryOnly&) = delete;
    NamedTemporaryOnly& operator=(const NamedTemporaryOnly&) = delete;

    std::string tempName;

private:
    plat::FileLockHook m_previous;
};

// While it lives, the steps of GiveFileOwnership named in `refused` fail
// with EPERM, as the system fails them for a caller without the right.
class RefusedOwnership {
public:
    explicit RefusedOwnership(std::vector<std::string> refused)
        : m_previous(plat::SetFileOwnershipHook([this, refused](int, std::string_view what) {
              if (std::find(refused.begin(), refused.end(), what) == refused.end()) return 0;
              ++refusals;
              errno = EPERM;
              return -1;
          })) {}
    ~RefusedOwnership() { plat::SetFileOwnershipHook(m_previous); }
    RefusedOwnership(const RefusedOwnership&) = delete;
    RefusedOwnership& operator=(const RefusedOwnership&) = delete;

    int refusals = 0;

private:
    plat::FileOwnershipHook m_previous;
};

// Runs `body` in a child process (another user, namespaces of its own) and
// returns what it returned: the child cannot make the test's checks, so it
// says what it found. Empty when the child said nothing (it crashed).
inline std::string InChild(const std::function<std::string()>& body) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no child";
    if (child == 0) {
        ::close(out[0]);
        const std::string said = body();
        (void)!::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

class AtomicFile : public TempFileTest {
protected:
    AtomicFile() : TempFileTest("atomicfile", "para0.bin") {}

    // New files get 0666 less the umask: the usual one, whatever the
    // environment that runs the tests has.
    void SetUp() override {
        TempFileTest::SetUp();
        m_oldUmask = ::umask(022);
    }
    void TearDown() override {
        ::umask(m_oldUmask);
        TempFileTest::TearDown();
    }
    mode_t m_oldUmask = 0;

    // Names in the folder: no temporary file may be left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};
