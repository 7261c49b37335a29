// The device frame: the one wire format in both directions.
//
//   byte 0      head, always FRAME_HEAD (0xA5)
//   byte 1      total length L, head and checksum included
//   byte 2      kind (FRAME_WRITE, FRAME_READ, FRAME_SYS from the program;
//               FRAME_READ_ACK, FRAME_SYS_ACK from the device)
//   byte 3      command (CMD_* for F1/F5/F6, SYS_* for F9/FA)
//   byte 4      DeviceChannel, read list, or first system argument
//   5 .. L-2    payload; 16-bit values little-endian
//   L-1         checksum: low byte of the sum of bytes 1 .. L-2
//
// The program builds frames of 5 to 23 bytes; CalcCheckSum handles 2..50;
// the receiver accepts 4..100.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;

inline constexpr BYTE FRAME_HEAD = 0xA5;

// Frame kinds (byte 2).
inline constexpr BYTE FRAME_WRITE = 0xF1;
inline constexpr BYTE FRAME_READ = 0xF5;
inline constexpr BYTE FRAME_SYS = 0xF9;
inline constexpr BYTE FRAME_READ_ACK = 0xF6;
inline constexpr BYTE FRAME_SYS_ACK = 0xFA;

// A kind only the device sends (its replies and reports). A frame of the
// program's own kinds that comes back (a loopback plug, a modem's echo) is
// never the device's answer.
constexpr bool IsDeviceKind(std::uint32_t kind) { return kind == FRAME_READ_ACK || kind == FRAME_SYS_ACK; }

// Byte offsets.
inline constexpr std::size_t FRAME_OFS_HEAD = 0;
inline constexpr std::size_t FRAME_OFS_LEN = 1;
inline constexpr std::size_t FRAME_OFS_KIND = 2;
inline constexpr std::size_t FRAME_OFS_CMD = 3;
inline constexpr std::size_t FRAME_OFS_CHANNEL = 4;

// Parameter commands (kinds F1, F5, F6) with the length of their F1 frame.
inline constexpr BYTE CMD_EFFECT_PARAM = 0x04;   // L 23
inline constexpr BYTE CMD_EFFECT_EQ = 0x05;      // L 16
inline constexpr BYTE CMD_EFFECT_VOLUME = 0x06;  // L 19
inline constexpr BYTE CMD_VOC = 0x07;            // read only: music voice item
inline constexpr BYTE CMD_EQ_BAND = 0x0A;        // L 16 (EqBandCmd)
inline constexpr BYTE CMD_VOLUME = 0x0F;         // L 11
inline constexpr BYTE CMD_DELAY = 0x10;          // L 9
inline constexpr BYTE CMD_NOISE_GATE = 0x12;     // L 15
inline constexpr BYTE CMD_ENERGY = 0x16;         // L 9
inline constexpr BYTE CMD_PHASE = 0x1A;          // L 8
inline constexpr BYTE CMD_HP_FILTER = 0x1B;      // L 10
inline constexpr BYTE CMD_LP_FILTER = 0x1C;      // L 10
inline constexpr BYTE CMD_FBC = 0x21;            // L 11
inline constexpr BYTE CMD_DRC = 0x29;            // L 16
inline constexpr BYTE CMD_ROUTING = 0x60;        // L 20
inline constexpr BYTE CMD_ITEM_70 = 0x70;        // read only

inline constexpr BYTE LEN_EFFECT_PARAM = 23;
inline constexpr BYTE LEN_EFFECT_EQ = 16;
inline constexpr BYTE LEN_EFFECT_VOLUME = 19;
inline constexpr BYTE LEN_EQ_BAND = 16;
inline constexpr BYTE LEN_VOLUME = 11;
inline constexpr BYTE LEN_DELAY = 9;
inline constexpr BYTE LEN_NOISE_GATE = 15;
inline constexpr BYTE LEN_ENERGY = 9;
inline constexpr BYTE LEN_PHASE = 8;
inline constexpr BYTE LEN_HP_FILTER = 10;
inline constexpr BYTE LEN_LP_FILTER = 10;
inline constexpr BYTE LEN_FBC = 11;
inline constexpr BYTE LEN_DRC = 16;
inline constexpr BYTE LEN_ROUTING = 20;
inline constexpr BYTE LEN_READ_REQUEST = 6;

// System commands (kinds F9 and FA).
inline constexpr BYTE SYS_POLL = 0x03;           // A5 06 F9 03 06 08
inline constexpr BYTE SYS_SAVE_GROUP = 0x05;     // L 6, byte 4 the group
inline constexpr BYTE SYS_LOAD_GROUP = 0x06;     // L 6, byte 4 the group
inline constexpr BYTE SYS_FACTORY_RESET = 0x07;  // L 5
inline constexpr BYTE SYS_USAGE = 0x08;          // L 5; FA report: byte 4 DSP %, byte 6 memory %
inline constexpr BYTE SYS_VOLUME_LIMITS = 0x2C;  // L 13; FA reply not checksum-tested
inline constexpr BYTE SYS_MUSIC_INPUT = 0x55;    // L 6; FA report: the status report
inline constexpr BYTE SYS_CURRENT_GROUP = 0xAA;  // L 6
inline constexpr BYTE SYS_DELAY_FLAG = 0xAB;     // L 6

inline constexpr BYTE LEN_SYS_POLL = 6;
inline constexpr BYTE LEN_SYS_GROUP = 6;          // SYS_SAVE_GROUP, SYS_LOAD_GROUP
inline constexpr BYTE LEN_SYS_FACTORY_RESET = 5;
inline constexpr BYTE LEN_SYS_USAGE = 5;
inline constexpr BYTE LEN_SYS_VOLUME_LIMITS = 13;
inline constexpr BYTE LEN_SYS_MUSIC_INPUT = 6;
inline constexpr BYTE LEN_SYS_READ = 6;           // SYS_CURRENT_GROUP, SYS_DELAY_FLAG requests

// The status poll, complete with its checksum.
inline constexpr std::array<BYTE, LEN_SYS_POLL> SYS_POLL_FRAME = {0xA5, 0x06, 0xF9, 0x03, 0x06, 0x08};

// Length limits: frames the program builds, lengths CalcCheckSum accepts,
// lengths the receiver accepts.
inline constexpr unsigned FRAME_BUILD_MAX_LEN = 23;
inline constexpr unsigned CHECKSUM_MIN_LEN = 2;
inline constexpr unsigned CHECKSUM_MAX_LEN = 50;
inline constexpr unsigned FRAME_RECV_MIN_LEN = 4;
inline constexpr unsigned FRAME_RECV_MAX_LEN = 100;

// DeviceChannel: byte 4 of parameter frames and replies.
enum DeviceChannel : BYTE {
    CH_MIC1 = 0,
    CH_MIC2 = 1,
    CH_FBC = 3,
    CH_DIRECT = 4,
    CH_EFFECT = 5,
    CH_MUSIC = 6,
    CH_MUSIC2 = 7,
    CH_ROUTING = 8,
    CH_MAIN_LEFT = 9,
    CH_MAIN_RIGHT = 10,
    CH_BASS = 11,
    CH_VOC_LIST = 20,
};

// Returns 0 unless bytes[0] is 0xA5 and 2 <= L <= 50 (L = bytes[1]);
// otherwise the low byte of the sum of bytes 1 .. L-2. Reads L bytes at most.
// Note that a valid frame whose sum is a multiple of 256 also gives 0.
BYTE CalcCheckSum(const BYTE* frame);

// Writes CalcCheckSum into byte L-1 of a frame of length L (3..50) that
// starts with FRAME_HEAD; leaves any other frame untouched.
void SealFrame(BYTE* frame);

// Bytes 0-4 of a parameter write of length `length`: A5 `length` F1
// `command` `channel` (the DeviceChannel). The caller (owning at least
// `length` bytes at `out`) writes the payload from byte 5 on and then
// SealFrame; bytes past 4 are left as they were. Returns `out`.
BYTE* InitWriteFrame(BYTE* out, BYTE length, BYTE command, BYTE channel);

// Bytes 0-3 of a system command of length `len`: A5 len F9 `command`. The
// caller (owning at least `len` bytes at `out`) writes the arguments from
// byte 4 on and then SealFrame. Returns `out`.
BYTE* InitSysFrame(BYTE* out, BYTE len, BYTE command);

// The 16-byte CMD_EQ_BAND frame.
struct EqBandCmd {
    std::array<BYTE, LEN_EQ_BAND> bytes{};
    BYTE* data() { return bytes.data(); }
    const BYTE* data() const { return bytes.data(); }
    BYTE& operator[](std::size_t i) { return bytes[i]; }
    BYTE operator[](std::size_t i) const { return bytes[i]; }
};

// Channel byte of a band frame before the page's builder sets its own.
inline constexpr BYTE kEqBandInitialChannel = 1;

// Bytes 0-3 A5 10 F1 0A, byte 4 (channel) kEqBandInitialChannel, byte 5 0, bytes 7-15 0; byte 6
// (the band's enabled flag) is left as it was. Returns `cmd`.
EqBandCmd& InitEqBandFrame(EqBandCmd& cmd);
