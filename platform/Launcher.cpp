#include "platform/Launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

extern char** environ;

namespace plat {

std::string ProgramFolder() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string exe(buf, static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

bool LaunchProgram(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName.find("..") != std::string::npos || fileName.find('\0') != std::string::npos)
        return false;
    const std::string folder = ProgramFolder();
    if (folder.empty()) return false;
    const std::string path = folder == "/" ? "/" + fileName : folder + "/" + fileName;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0)
        return false;

    // Everything the children need is prepared here: between fork and exec
    // only async-signal-safe calls are allowed (the program has threads).
    char* const argv[] = {const_cast<char*>(fileName.c_str()), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;

    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // Intermediate child: new session, start the grandchild, leave at
        // once so that init adopts the grandchild.
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, STDIN_FILENO);
                ::dup2(null, STDOUT_FILENO);
                if (null > STDERR_FILENO) ::close(null);
            }
            // The loader gets the system's default at a file size limit, not
            // the program's own choice (an ignored signal survives exec).
            struct sigaction deflt {};
            deflt.sa_handler = SIG_DFL;
            ::sigaction(SIGXFSZ, &deflt, nullptr);
            ::execve(path.c_str(), argv, environ);
            const int err = errno;
            [[maybe_unused]] const auto w = ::write(report[1], &err, sizeof err);
            ::_exit(127);
        }
        if (grandchild < 0) {
            const int err = errno;
            [[maybe_unused]] const auto w = ::write(report[1], &err, sizeof err);
        }
        ::_exit(0);
    }

    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The write end closes on a successful exec (close-on-exec) or when the
    // grandchild exits; anything read is the errno of a failure.
    int err = 0;
    ssize_t n;
    while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return n == 0;
}

}  // namespace plat
