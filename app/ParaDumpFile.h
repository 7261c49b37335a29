// ParaDumpFile: the read-back record file "para<n>.bin" that every connect
// writes in the current directory, n the effect group selected when the
// connect began (-1 with none). Nothing in the program reads it.
//
// Format:
//   offset 32 k   record k (32 bytes), one per reply the dispatcher handled,
//                 in arrival order
//   after them    zero bytes up to 8192 when the records total n < 8192
//                 bytes, with n as an unsigned 32-bit little-endian number at
//                 offset 8160 (n is a multiple of 32, so n <= 8160 there);
//                 a file of 8192 record bytes or more ends with its records.
//
// Record: byte 0 the record type of the reply's command (ParaRecordType),
// bytes 1..31 frame bytes 4..34 as far as the frame reaches, 0 past its end.
// A reply with command 0x07, 0x0A, 0x0F, 0x12 or 0x29 on channel 6 is
// recorded twice: as received, then with byte 1 (the channel) set to 7.
//
// The file is written as a whole when the connect ends (platform/AtomicFile.h):
// a reader finds the previous connect's file or this one's, never a part.
// A file that cannot be written leaves the previous one as it was; the
// connect is not affected. No call throws. GUI thread.
#pragma once

#include <array>
#include <string>

#include "link/DeviceFrame.h"
#include "platform/AtomicFile.h"

class ReplyFrame;

inline constexpr std::size_t kParaRecordSize = 32;
inline constexpr int kParaFileSize = 8192;
inline constexpr int kParaCountOffset = 8160;
// First frame byte a record holds (the channel byte).
inline constexpr std::size_t kParaFirstFrameByte = FRAME_OFS_CHANNEL;

using ParaRecord = std::array<BYTE, kParaRecordSize>;

// The record type of a reply's command byte: 0x0F 1, 0x0A 3, 0x21 7, 0x12 9,
// 0x1A 15, 0x16 16, 0x1C 17, 0x29 20, 0x04 21, 0x60 22, 0x2C 28, 0x70 0x70,
// 0x1B 0x91, any other 0.
BYTE ParaRecordType(BYTE command);

// "para<index>.bin".
std::string ParaDumpFileName(int groupIndex);

// The record of `reply` as received.
ParaRecord MakeParaRecord(const ReplyFrame& reply);
// True when `reply` is also recorded as channel 7 (see above).
bool HasChannel7Record(const ReplyFrame& reply);

class ParaDumpFile {
public:
    // Starts the recording of a connect into the file at `path`: no record
    // yet, count 0.
    void Open(const std::string& path);
    bool IsOpen() const { return m_bParaOpen; }

    // Adds the record of `reply`, and its channel-7 record where the format
    // asks for one; 32 bytes each are counted. Nothing when not open.
    void WriteParaRecord(const ReplyFrame& reply);

    // Writes the file: the records, padded as the format says when they
    // total fewer than 8192 bytes. Then the recording is closed and the
    // count is 0 again. Not open: nothing is written and the result is ok.
    plat::FileWriteResult Finish();

    // Record bytes since Open (m_nParaBytes).
    int Bytes() const { return static_cast<int>(m_records.size()); }

private:
    void Append(const ParaRecord& record);

    std::string m_path;
    std::string m_records;
    bool m_bParaOpen = false;
};
