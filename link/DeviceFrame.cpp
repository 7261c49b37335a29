#include "link/DeviceFrame.h"

BYTE CalcCheckSum(const BYTE* frame) {
    if (frame[0] != FRAME_HEAD) return 0;
    const unsigned len = frame[1];
    if (len < CHECKSUM_MIN_LEN || len > CHECKSUM_MAX_LEN) return 0;
    unsigned sum = 0;
    for (unsigned i = 1; i + 1 < len; ++i) sum += frame[i];
    return static_cast<BYTE>(sum & 0xFF);
}

void SealFrame(BYTE* frame) {
    const unsigned len = frame[1];
    // Below 3 bytes the checksum place would be the length byte itself.
    if (frame[0] != FRAME_HEAD || len < 3 || len > CHECKSUM_MAX_LEN) return;
    frame[len - 1] = CalcCheckSum(frame);
}

EqBandCmd& InitEqBandFrame(EqBandCmd& cmd) {
    const BYTE enabled = cmd[6];
    cmd.bytes.fill(0);
    cmd[0] = FRAME_HEAD;
    cmd[1] = LEN_EQ_BAND;
    cmd[2] = FRAME_WRITE;
    cmd[3] = CMD_EQ_BAND;
    cmd[4] = 1;
    cmd[6] = enabled;
    return cmd;
}
