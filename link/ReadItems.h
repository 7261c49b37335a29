// The items a connect reads back from the device, in request order, and the
// request frame for each.
//
// An item code holds the read list (the DeviceChannel whose item is asked
// for) in its high byte and the command in its low byte. `frames` is the
// number of reply frames that make the item complete, as the reply
// dispatcher counts them: a full answer to the 51 items is 177 frames.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "link/DeviceFrame.h"

struct ReadItem {
    std::uint16_t code;
    std::uint8_t frames;
};

inline constexpr std::array<ReadItem, 51> ReadItemSequence{{
    {0x0070, 1},  {0x0016, 1},  {0x0012, 1},  {0x000F, 1},  {0x000A, 17}, {0x0029, 1},
    {0x0116, 1},  {0x0112, 1},  {0x010F, 1},  {0x010A, 17}, {0x0129, 1},  {0x0321, 1},
    {0x040F, 1},  {0x050F, 1},  {0x0504, 1},  {0x0505, 10}, {0x0506, 2},  {0x0616, 1},
    {0x0612, 1},  {0x060F, 1},  {0x060A, 12}, {0x0629, 1},  {0x0910, 1},  {0x090A, 33},
    {0x0929, 1},  {0x091A, 1},  {0x090F, 1},  {0x0916, 1},  {0x0A10, 1},  {0x0A0A, 33},
    {0x0A29, 1},  {0x0A1A, 1},  {0x0A0F, 1},  {0x0A16, 1},  {0x0B0A, 7},  {0x0B1A, 1},
    {0x0B0F, 1},  {0x0860, 4},  {0x091B, 1},  {0x091C, 1},  {0x0A1B, 1},  {0x0A1C, 1},
    {0x0B1B, 1},  {0x0B1C, 1},  {0x0B29, 1},  {0x1407, 1},  {0x0B10, 1},  {0x0B16, 1},
    {0x00AA, 1},  {0x00AB, 1},  {0x002C, 1},
}};

// After the last item the read goes on from this one: the last four items,
// over and over.
inline constexpr std::uint16_t kReadRepeatFirst = 0x0B16;

// Replies that complete a read-back: a full answer to the 51 items plus one
// more answer to the four repeated ones.
inline constexpr int kReadBackReplies = 181;

inline constexpr std::uint8_t ReadItemList(std::uint16_t code) { return code >> 8; }
inline constexpr std::uint8_t ReadItemCommand(std::uint16_t code) { return code & 0xFF; }

// The code that follows `code` in the request order: the next entry of
// ReadItemSequence, kReadRepeatFirst after the last entry or after a code
// that is not in the table.
std::uint16_t NextReadItem(std::uint16_t code);

// Frames that complete the item `code`, 0 for a code not in the table.
int ReadItemFrames(std::uint16_t code);

// The request that asks the device for one item, sealed with its checksum:
//   command 0xAA or 0xAB: A5 06 F9 command FF cs
//   command 0x2C:         A5 0D F9 2C FF FF 09 09 09 09 09 09 cs
//   any other command:    A5 06 F5 command list cs
// Byte 1 holds the length; bytes past it are zero.
std::array<BYTE, LEN_SYS_VOLUME_LIMITS> BuildItemRequest(std::uint16_t code);
