// A serial device opened raw at 115200 baud 8N1, with non-blocking reads.
//
// This is the only code that knows how the operating system reaches a serial
// port; everything above it sees Open/Read/Write/Close. The POSIX
// implementation uses termios; another system gets its own .cpp behind the
// same class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

// Why SerialPort::Open did or did not open a port.
enum class PortOpenResult {
    Opened,
    AlreadyOpen,   // this object holds a port already; nothing changed
    Missing,       // no such device, or no device behind the name (a legacy
                   // port without hardware answers EIO)
    Busy,          // another program or port object holds it
    NoPermission,  // the user may not open it
    NotSerial,     // the path is no terminal device
    Failed,        // any other error of the system
};

// The reason for an open that failed with `err` (an errno value).
PortOpenResult PortOpenResultOfErrno(int err);

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens `devicePath` for reading and writing without making it the
    // process's controlling terminal and sets it up: raw mode (no line
    // editing, echo, signals or byte translation either way), 115200 baud,
    // 8 data bits, no parity, 1 stop bit, no hardware flow control, modem
    // lines ignored, reads that never wait; other settings stay as the
    // driver had them. Then discards both driver queues.
    // The port is held exclusively until Close: an advisory lock (flock),
    // which stops every other SerialPort and any program that takes the same
    // lock, and the terminal's exclusive mode (TIOCEXCL), under which the
    // kernel refuses any further open of the device with EBUSY, even by a
    // program that ignores the lock. Neither stops a process with
    // CAP_SYS_ADMIN (root) from opening it, nor a program that had it open
    // before.
    // Returns Opened when the port is open and set up; otherwise, with
    // nothing open, why not: AlreadyOpen at once when this object holds a
    // port, else Missing, Busy, NoPermission, NotSerial or Failed.
    PortOpenResult Open(const std::string& devicePath);
    // The system's error number (errno) behind the last Open that failed
    // with Missing, Busy, NoPermission, NotSerial or Failed; 0 after an Open
    // that succeeded or answered AlreadyOpen.
    int LastOpenError() const { return m_nOpenError; }
    bool IsOpen() const { return m_fd >= 0; }
    // The descriptor to wait on (poll) for bytes, or -1 when closed. It
    // stays valid until Close.
    int Handle() const { return m_fd; }

    // Returns at once with the bytes that have arrived, at most `capacity`:
    // the count (0 when nothing is waiting), or -1 on an error or when closed.
    long Read(std::uint8_t* buffer, std::size_t capacity);

    // Hands the bytes to the driver (not: sent on the wire). Returns the
    // number of bytes the driver took, or -1 on an error or when closed.
    // Waits at most about one second for room in the driver's queue.
    long Write(const std::uint8_t* bytes, std::size_t length);

    // Leaves the exclusive mode, releases the lock and closes the device.
    // Safe when nothing is open.
    void Close();

private:
    int m_fd = -1;
    int m_nOpenError = 0;
};

// The group that owns the node at `path` (a symbolic link followed): its
// number, its name ("" when the number has none) and whether the node's
// mode lets that group read and write it. Nothing when the node cannot be
// examined.
struct NodeGroup {
    unsigned gid = 0;
    std::string name;
    bool readWrite = false;
};
std::optional<NodeGroup> NodeGroupOf(const std::string& path);

}  // namespace plat
