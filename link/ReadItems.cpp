/*
 * Walks the read-item table in request order and builds the request for one item. NextReadItem and
 * ReadItemFrames search ReadItemSequence by code from the front; BuildItemRequest splits the code
 * into list and command, picks one of three layouts by command and seals the result.
 */
#include "link/ReadItems.h"

#include <algorithm>

#include "link/FrameLayouts.h"

std::uint16_t NextReadItem(std::uint16_t code) {
    const auto it = std::find_if(ReadItemSequence.begin(), ReadItemSequence.end(),
                                 [code](const ReadItem& item) { return item.code == code; });
    // The last entry 0x002C, or an unknown code, leads to 0x0B16, so the read cycles 0x0B16,
    // 0x00AA, 0x00AB, 0x002C, 0x0B16, and so on.
    if (it == ReadItemSequence.end() || it + 1 == ReadItemSequence.end()) return kReadRepeatFirst;
    return (it + 1)->code;
}

int ReadItemFrames(std::uint16_t code) {
    for (const ReadItem& item : ReadItemSequence)
        if (item.code == code) return item.frames;
    return 0;
}

std::array<BYTE, LEN_SYS_VOLUME_LIMITS> BuildItemRequest(std::uint16_t code) {
    const BYTE list = ReadItemList(code);
    const BYTE command = ReadItemCommand(code);
    // Sized for the longest layout and zeroed, so bytes past a shorter request's length stay zero.
    std::array<BYTE, LEN_SYS_VOLUME_LIMITS> frame{};
    frame[FRAME_OFS_HEAD] = FRAME_HEAD;
    frame[FRAME_OFS_CMD] = command;
    // These two system reads ignore the list byte: code 0x00AA gives the same request whatever its
    // high byte.
    if (command == SYS_CURRENT_GROUP || command == SYS_DELAY_FLAG) {
        frame[FRAME_OFS_LEN] = LEN_SYS_READ;
        frame[FRAME_OFS_KIND] = FRAME_SYS;
        frame[sys_read_frame::kValue] = sys_read_frame::kReadArgument;
    } else if (command == SYS_VOLUME_LIMITS) {
        namespace f = volume_limits_frame;
        frame[FRAME_OFS_LEN] = LEN_SYS_VOLUME_LIMITS;
        frame[FRAME_OFS_KIND] = FRAME_SYS;
        const auto first = frame.begin() + f::kFirst;
        // The first kReadMarkerCount value bytes get the marker, the rest up to kCount the fill
        // value.
        std::fill(first, first + f::kReadMarkerCount, f::kReadMarkerValue);
        std::fill(first + f::kReadMarkerCount, first + f::kCount, f::kReadFillValue);
    } else {
        frame[FRAME_OFS_LEN] = LEN_READ_REQUEST;
        frame[FRAME_OFS_KIND] = FRAME_READ;
        frame[read_request_frame::kList] = list;
    }
    // Sealing comes last, once every byte it covers is set.
    SealFrame(frame.data());
    return frame;
}
