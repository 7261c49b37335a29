/*
 * Collects one 32-byte record per handled reply in memory while a connect runs, then writes them
 * out in one piece. Open resets the buffer and opens the recording, WriteParaRecord appends to it,
 * and Finish pads, writes and closes. Records offered outside Open..Finish are dropped.
 */
#include "app/ParaDumpFile.h"

#include <cstdio>
#include <utility>

#include "app/ReplyDecode.h"

BYTE ParaRecordType(BYTE command) {
    switch (command) {
    case CMD_VOLUME: return 1;
    case CMD_EQ_BAND: return 3;
    case CMD_FBC: return 7;
    case CMD_NOISE_GATE: return 9;
    case CMD_PHASE: return 15;
    case CMD_ENERGY: return 16;
    case CMD_LP_FILTER: return 17;
    case CMD_DRC: return 20;
    case CMD_EFFECT_PARAM: return 21;
    case CMD_ROUTING: return 22;
    case SYS_VOLUME_LIMITS: return 28;
    case CMD_ITEM_70: return 0x70;
    case CMD_HP_FILTER: return 0x91;
    default: return 0;
    }
}

std::string ParaDumpFileName(int groupIndex) {
    char name[32];
    std::snprintf(name, sizeof name, "para%d.bin", groupIndex);
    return name;
}

ParaRecord MakeParaRecord(const ReplyFrame& reply) {
    ParaRecord record{};
    // The record starts all zero; CopyBytes fills bytes 1..31 from the frame's channel byte on.
    reply.CopyBytes(kParaFirstFrameByte, std::span<BYTE>(record).subspan(1));
    record[0] = ParaRecordType(reply.Command());
    return record;
}

bool HasChannel7Record(const ReplyFrame& reply) {
    switch (reply.Command()) {
    case CMD_VOC:
    case CMD_EQ_BAND:
    case CMD_VOLUME:
    case CMD_NOISE_GATE:
    case CMD_DRC: return reply.Channel() == CH_MUSIC;
    default: return false;
    }
}

void ParaDumpFile::Open(const std::string& path) {
    m_path = path;
    m_records.clear();
    m_bParaOpen = true;
}

void ParaDumpFile::Append(const ParaRecord& record) {
    m_records.append(reinterpret_cast<const char*>(record.data()), record.size());
}

void ParaDumpFile::WriteParaRecord(const ReplyFrame& reply) {
    if (!m_bParaOpen) return;
    ParaRecord record = MakeParaRecord(reply);
    Append(record);
    if (HasChannel7Record(reply)) {
        // Byte 1 holds the channel because records start at the frame's channel byte.
        record[1] = CH_MUSIC2;
        Append(record);
    }
}

plat::FileWriteResult ParaDumpFile::Finish() {
    if (!m_bParaOpen) return {true, {}};
    std::string content = std::move(m_records);
    const std::size_t n = content.size();
    if (n < static_cast<std::size_t>(kParaFileSize)) {
        // n is a multiple of the record size, so the count fits before the end.
        content.resize(static_cast<std::size_t>(kParaFileSize), '\0');
        for (std::size_t i = 0; i < 4; ++i)
            content[static_cast<std::size_t>(kParaCountOffset) + i] =
                static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFFu);
    }
    // The moved-from buffer is cleared and the recording is closed before the write, so a failed
    // write still leaves the recording closed with count 0.
    m_records.clear();
    m_bParaOpen = false;
    return plat::WriteFileAtomically(m_path, content);
}
