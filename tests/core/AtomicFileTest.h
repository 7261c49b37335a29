// The fixture of the whole-file writer's tests: a folder of the test's own
// with "para0.bin" in it, the usual umask, a way to make the writer use a
// named temporary file, one to make the system refuse what a replacement
// must carry, and a child process to run a write in.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ChildProcess.h"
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
// with EPERM, as the system fails them for a caller without the right
// (from any thread).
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

    std::atomic<int> refusals = 0;

private:
    plat::FileOwnershipHook m_previous;
};

// While it lives, the space reservation of a write in place plays a file
// system that counts every byte asked for against its `free` bytes, whether
// the file holds them already or not, as XFS does (a negative `free`: one
// that cannot reserve at all, EOPNOTSUPP); what fits is reserved for real.
// `asked` notes each range asked for: offset and length.
class PlayedReservation {
public:
    explicit PlayedReservation(off_t free)
        : m_previous(plat::SetSpaceReservationHook([this, free](int fd, off_t offset, off_t length) {
              asked.emplace_back(offset, length);
              if (free < 0 || length > free) {
                  errno = free < 0 ? EOPNOTSUPP : ENOSPC;
                  return -1;
              }
              return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
          })) {}
    ~PlayedReservation() { plat::SetSpaceReservationHook(m_previous); }
    PlayedReservation(const PlayedReservation&) = delete;
    PlayedReservation& operator=(const PlayedReservation&) = delete;

    std::vector<std::pair<off_t, off_t>> asked;

private:
    plat::SpaceReservationHook m_previous;
};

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
