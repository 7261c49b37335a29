// BinaryFile: a file written from the start as raw bytes (what a CFile opened
// with "create" and "write" does): created if missing, emptied if present.
//
// Every call reports failure by its result and never throws. Writes go
// straight to the operating system (no buffer of its own), so after a
// successful Write the bytes are in the file as far as other readers of the
// file can tell. Not thread-safe: one owner thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace plat {

class BinaryFile {
public:
    BinaryFile() = default;
    ~BinaryFile();  // closes the file
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // Creates or truncates the file at `path` for writing (mode 0644 before
    // the umask). Closes a file still open first. False, with no file open,
    // when it cannot be created; Error() then tells why.
    bool Create(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }

    // Appends all of `bytes` (retrying interrupted and partial writes).
    // False when no file is open or the system refuses a write; the bytes
    // written before the refusal stay in the file.
    bool Write(std::span<const std::uint8_t> bytes);

    // Closes the file; false when the system reports an error on closing.
    // Harmless when no file is open (true).
    bool Close();

    // The system's error number of the last failed call, 0 when none failed.
    int Error() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
};

}  // namespace plat
