/*
 * Fills the fixed head bytes of outgoing frames and computes their checksum. A builder calls
 * InitWriteFrame, InitSysFrame or InitEqBandFrame, writes the payload, then calls SealFrame, which
 * puts CalcCheckSum's result into the frame's last byte.
 */
#include "link/DeviceFrame.h"

#include "link/FrameLayouts.h"

BYTE CalcCheckSum(const BYTE* frame) {
    if (frame[0] != FRAME_HEAD) return 0;
    const unsigned len = frame[1];
    if (len < CHECKSUM_MIN_LEN || len > CHECKSUM_MAX_LEN) return 0;
    unsigned sum = 0;
    // Sums bytes 1 to L-2, skipping the head and the checksum place. For the poll frame A5 06 F9
    // 03 06 the sum is 06+F9+03+06 = 0x108, so the result is 0x08.
    for (unsigned i = 1; i + 1 < len; ++i) sum += frame[i];
    return static_cast<BYTE>(sum & 0xFF);
}

void SealFrame(BYTE* frame) {
    const unsigned len = frame[1];
    // Below 3 bytes the checksum place would be the length byte itself.
    if (frame[0] != FRAME_HEAD || len < 3 || len > CHECKSUM_MAX_LEN) return;
    frame[len - 1] = CalcCheckSum(frame);
}

BYTE* InitWriteFrame(BYTE* out, BYTE length, BYTE command, BYTE channel) {
    out[FRAME_OFS_HEAD] = FRAME_HEAD;
    out[FRAME_OFS_LEN] = length;
    out[FRAME_OFS_KIND] = FRAME_WRITE;
    out[FRAME_OFS_CMD] = command;
    out[FRAME_OFS_CHANNEL] = channel;
    return out;
}

BYTE* InitSysFrame(BYTE* out, BYTE len, BYTE command) {
    out[FRAME_OFS_HEAD] = FRAME_HEAD;
    out[FRAME_OFS_LEN] = len;
    out[FRAME_OFS_KIND] = FRAME_SYS;
    out[FRAME_OFS_CMD] = command;
    return out;
}

EqBandCmd& InitEqBandFrame(EqBandCmd& cmd) {
    // Saved first because the fill below zeroes the enabled flag along with every other byte.
    const BYTE enabled = cmd[eq_band_frame::kEnabled];
    cmd.bytes.fill(0);
    InitWriteFrame(cmd.data(), LEN_EQ_BAND, CMD_EQ_BAND, kEqBandInitialChannel);
    cmd[eq_band_frame::kEnabled] = enabled;
    return cmd;
}
