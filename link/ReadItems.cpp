#include "link/ReadItems.h"

#include <algorithm>

std::uint16_t NextReadItem(std::uint16_t code) {
    const auto it = std::find_if(ReadItemSequence.begin(), ReadItemSequence.end(),
                                 [code](const ReadItem& item) { return item.code == code; });
    if (it == ReadItemSequence.end() || it + 1 == ReadItemSequence.end()) return kReadRepeatFirst;
    return (it + 1)->code;
}

int ReadItemFrames(std::uint16_t code) {
    for (const ReadItem& item : ReadItemSequence)
        if (item.code == code) return item.frames;
    return 0;
}

std::array<BYTE, 13> BuildItemRequest(std::uint16_t code) {
    const BYTE list = ReadItemList(code);
    const BYTE command = ReadItemCommand(code);
    std::array<BYTE, 13> frame{};
    frame[0] = FRAME_HEAD;
    if (command == SYS_CURRENT_GROUP || command == SYS_DELAY_FLAG) {
        frame[1] = 6;
        frame[2] = FRAME_SYS;
        frame[3] = command;
        frame[4] = 0xFF;
    } else if (command == SYS_VOLUME_LIMITS) {
        frame[1] = 13;
        frame[2] = FRAME_SYS;
        frame[3] = command;
        frame[4] = 0xFF;
        frame[5] = 0xFF;
        std::fill(frame.begin() + 6, frame.begin() + 12, BYTE{0x09});
    } else {
        frame[1] = LEN_READ_REQUEST;
        frame[2] = FRAME_READ;
        frame[3] = command;
        frame[4] = list;
    }
    SealFrame(frame.data());
    return frame;
}
