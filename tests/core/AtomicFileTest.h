// The fixture of the whole-file writer's tests: a folder of the test's own
// with "para0.bin" in it, the usual umask, and a way to make the writer use
// a named temporary file.
#pragma once

#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/TempFileTest.h"
#include "platform/AtomicFile.h"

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
