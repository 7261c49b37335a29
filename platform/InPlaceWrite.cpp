#include "platform/InPlaceWrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/FileWriteSteps.h"

namespace plat {

namespace {

// How long a write in place waits for another writer of the same file
// before it is refused, and how often it looks meanwhile. Another writer of
// a settings file is done in a moment; one that holds the file longer is
// not waited for.
constexpr auto kLockWait = std::chrono::seconds(2);
constexpr auto kLockPoll = std::chrono::milliseconds(5);

SpaceReservationHook& ReservationHook() {
    static SpaceReservationHook hook;
    return hook;
}

int Reserve(int fd, off_t offset, off_t length) {
    const SpaceReservationHook& hook = ReservationHook();
    return hook ? hook(fd, offset, length) : ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
}

// Whether `err` says the file system has no room for what was asked (the
// disk, the user's quota, or the file size limit).
bool NoRoom(int err) {
    return err == ENOSPC || err == EDQUOT || err == EFBIG;
}

// Takes the lock on the file `fd` that is written in place, waiting up to
// kLockWait for another writer to let it go. Empty when it is held, and
// also where the file system has no locks (the file is then written
// unlocked); otherwise why not.
std::string LockInPlace(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        if (Lock(fd, LOCK_EX | LOCK_NB) == 0) return {};
        const int err = errno;
        if (err == EINTR) continue;
        if (NoLocks(err)) return {};
        if (err != EWOULDBLOCK) return std::strerror(err);
        if (std::chrono::steady_clock::now() >= deadline) return "another writer holds it";
        std::this_thread::sleep_for(kLockPoll);
    }
}

}  // namespace

SpaceReservationHook SetSpaceReservationHook(SpaceReservationHook hook) {
    SpaceReservationHook previous = std::move(ReservationHook());
    ReservationHook() = std::move(hook);
    return previous;
}

FileWriteResult WriteInPlace(const std::string& target, const std::string& path, std::string_view bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // The name may have been swapped for something else since the
        // writer looked at it (a FIFO without a reader refuses the open).
        const int err = errno;
        if (const std::string why = NotAFile(target); !why.empty()) return Failed(path, why);
        return Failed(path, err);
    }
    const auto fail = [&](const std::string& why) {
        ::close(fd);
        return Failed(path, why);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (const std::string why = NotAFile(st); !why.empty()) return fail(why);
    // The old length is read under the lock: what is reserved starts there
    // and a failed growth is cut back to it.
    if (const std::string why = LockInPlace(fd); !why.empty()) return fail(why);
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    const off_t oldSize = st.st_size;
    const auto newSize = static_cast<off_t>(bytes.size());
    if (newSize > oldSize) {
        // What the failed growth added (a reservation beyond the end
        // included) goes again, so the file is as it was.
        const auto cutBack = [&] {
            const int err = errno;
            ::ftruncate(fd, oldSize);
            ::fsync(fd);
            return fail(std::strerror(err));
        };
        // Only the part beyond the old end needs new space: a file system
        // that counts the blocks the file holds against its free space (as
        // XFS does) would refuse a nearly full disk a rewrite that needs
        // none. Where the file system cannot reserve (EOPNOTSUPP) the growth
        // below still finds a full disk in time.
        if (Reserve(fd, oldSize, newSize - oldSize) != 0 && NoRoom(errno)) return cutBack();
        if (!WriteAll(fd, bytes.substr(static_cast<std::size_t>(oldSize)), oldSize) || ::fsync(fd) != 0)
            return cutBack();
    }
    if (!WriteAll(fd, bytes.substr(0, static_cast<std::size_t>(std::min(oldSize, newSize))), 0) ||
        ::ftruncate(fd, newSize) != 0 || ::fsync(fd) != 0)
        return fail(std::strerror(errno));
    ::close(fd);  // lets the lock go
    return {true, {}};
}

}  // namespace plat
