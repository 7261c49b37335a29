#include "app/ParaDumpFile.h"

#include <cstdio>
#include <vector>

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

bool ParaDumpFile::Open(const std::string& path) {
    m_nParaBytes = 0;
    m_bFailed = false;
    return m_file.Create(path);
}

void ParaDumpFile::Write(const ParaRecord& record) {
    if (!m_file.IsOpen()) return;
    if (!m_file.Write(record)) {
        m_bFailed = true;
        m_file.Close();
        return;
    }
    m_nParaBytes += static_cast<int>(record.size());
}

void ParaDumpFile::WriteRecords(const ReplyFrame& reply) {
    ParaRecord record = MakeParaRecord(reply);
    Write(record);
    if (HasChannel7Record(reply)) {
        record[1] = CH_MUSIC2;
        Write(record);
    }
}

void ParaDumpFile::Finish() {
    if (m_file.IsOpen() && m_nParaBytes < kParaFileSize) {
        std::vector<BYTE> padding(static_cast<std::size_t>(kParaFileSize - m_nParaBytes), 0);
        const auto count = static_cast<std::uint32_t>(m_nParaBytes);
        const std::size_t at = static_cast<std::size_t>(kParaCountOffset - m_nParaBytes);
        for (std::size_t i = 0; i < 4; ++i) padding[at + i] = static_cast<BYTE>(count >> (8 * i));
        if (!m_file.Write(padding)) m_bFailed = true;
    }
    m_file.Close();
    m_nParaBytes = 0;
}
