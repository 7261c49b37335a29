#include "tools/sim/ItemReplies.h"

#include <algorithm>
#include <cmath>

#include "link/ReadItems.h"
#include "tools/sim/DeviceSimulator.h"

namespace {

using Frame = ItemReplies::Frame;

// Extra 0xF6-only commands (no write form): the item at 0x70 carries 31
// bytes from byte 4 on; the music voice item two bytes after its list.
constexpr BYTE LEN_ITEM_70 = 36;
constexpr BYTE LEN_VOC = 8;

Frame Head(BYTE len, BYTE kind, BYTE command, BYTE channel) {
    Frame f(len, 0);
    f[0] = FRAME_HEAD;
    f[1] = len;
    f[2] = kind;
    f[3] = command;
    f[4] = channel;
    return f;
}

void PutWord(Frame& f, std::size_t at, unsigned value) {
    f[at] = static_cast<BYTE>(value & 0xFF);
    f[at + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

void Seal(Frame& f) { SealFrame(f.data()); }

constexpr unsigned kGainWord0dB = 25600;

// A flat band set of `slots` slots: the first is the high-pass slot at 20 Hz,
// the last the closing slot at 20000 Hz (both off, Q 0.7), the middle bands
// spread evenly on a log scale, enabled, Q 1.0, peaking.
Frame EqBand(BYTE channel, int band, int slots) {
    Frame f = Head(LEN_EQ_BAND, FRAME_WRITE, CMD_EQ_BAND, channel);
    const bool edge = band == 0 || band == slots - 1;
    const double t = slots > 1 ? static_cast<double>(band) / (slots - 1) : 0.0;
    const unsigned freq = static_cast<unsigned>(std::lround(20.0 * std::pow(1000.0, t)));
    f[5] = edge ? 0 : 1;
    f[6] = edge ? 0 : 1;
    f[7] = static_cast<BYTE>(band);
    PutWord(f, 8, kGainWord0dB);
    PutWord(f, 10, std::clamp(freq, 20u, 20000u));
    PutWord(f, 12, edge ? 70 : 100);
    f[14] = 0;
    return f;
}

Frame EffectEq(int set, int slot) {
    static constexpr unsigned kFreq[5] = {20, 200, 1000, 5000, 20000};
    static constexpr BYTE kCode[5] = {5, 0, 0, 0, 4};
    Frame f = Head(LEN_EFFECT_EQ, FRAME_WRITE, CMD_EFFECT_EQ, CH_EFFECT);
    f[5] = 1;
    f[6] = static_cast<BYTE>(slot);
    f[7] = static_cast<BYTE>(set);
    PutWord(f, 8, kFreq[slot]);
    PutWord(f, 10, kGainWord0dB);
    PutWord(f, 12, 100);
    f[14] = kCode[slot];
    return f;
}

Frame Volume(BYTE channel, unsigned level) {
    Frame f = Head(LEN_VOLUME, FRAME_WRITE, CMD_VOLUME, channel);
    f[5] = 1;
    PutWord(f, 8, level);
    return f;
}

Frame Drc(BYTE channel) {
    Frame f = Head(LEN_DRC, FRAME_WRITE, CMD_DRC, channel);
    f[5] = 1;              // ratio 2 is not "off"
    PutWord(f, 6, 145);    // attack ms
    PutWord(f, 8, 139);    // release ms
    PutWord(f, 10, 0);     // threshold 0 dB
    PutWord(f, 12, 20);    // ratio 2
    f[14] = 0;
    return f;
}

Frame NoiseGate(BYTE channel) {
    Frame f = Head(LEN_NOISE_GATE, FRAME_WRITE, CMD_NOISE_GATE, channel);
    PutWord(f, 6, 100);
    PutWord(f, 8, 10);
    PutWord(f, 10, 50);
    f[12] = 80;
    f[13] = 80;
    return f;
}

Frame Energy(BYTE channel) {
    Frame f = Head(LEN_ENERGY, FRAME_WRITE, CMD_ENERGY, channel);
    PutWord(f, 6, 50);
    return f;
}

Frame Routing(BYTE output, std::array<BYTE, 5> levels) {
    Frame f = Head(LEN_ROUTING, FRAME_WRITE, CMD_ROUTING, CH_ROUTING);
    f[5] = output;
    f[6] = 4;
    std::copy(levels.begin(), levels.end(), f.begin() + 7);
    std::fill(f.begin() + 12, f.begin() + 19, BYTE{0x64});
    return f;
}

bool IsMultiFrame(BYTE command) {
    return command == CMD_EQ_BAND || command == CMD_EFFECT_EQ || command == CMD_EFFECT_VOLUME ||
           command == CMD_ROUTING;
}

}  // namespace

ItemReplies::ItemReplies() {
    Frame item70 = Head(LEN_ITEM_70, FRAME_WRITE, CMD_ITEM_70, CH_MIC1);
    for (std::size_t i = 5; i + 1 < item70.size(); ++i) item70[i] = static_cast<BYTE>(i - 4);
    Store(item70);
    Frame voc = Head(LEN_VOC, FRAME_WRITE, CMD_VOC, CH_VOC_LIST);
    Store(voc);

    for (const ReadItem& item : ReadItemSequence) {
        if (ReadItemCommand(item.code) != CMD_EQ_BAND) continue;
        for (int b = 0; b < item.frames; ++b)
            Store(EqBand(ReadItemList(item.code), b, item.frames));
    }
    for (int set = 0; set < 2; ++set)
        for (int slot = 0; slot < 5; ++slot) Store(EffectEq(set, slot));

    for (BYTE ch : {CH_MIC1, CH_MIC2, CH_MUSIC}) Store(NoiseGate(ch));
    for (BYTE ch : {CH_MIC1, CH_MIC2, CH_MUSIC, CH_MAIN_LEFT, CH_MAIN_RIGHT, CH_BASS}) {
        Store(Drc(ch));
        Store(Energy(ch));
    }
    for (BYTE ch : {CH_MIC1, CH_MIC2, CH_DIRECT, CH_EFFECT, CH_MUSIC}) Store(Volume(ch, 100));
    for (BYTE ch : {CH_MAIN_LEFT, CH_MAIN_RIGHT, CH_BASS}) {
        Store(Volume(ch, 100));
        Frame delay = Head(LEN_DELAY, FRAME_WRITE, CMD_DELAY, ch);
        delay[5] = 1;
        Store(delay);
        Store(Head(LEN_PHASE, FRAME_WRITE, CMD_PHASE, ch));
        Frame hp = Head(LEN_HP_FILTER, FRAME_WRITE, CMD_HP_FILTER, ch);
        PutWord(hp, 7, 20);
        Store(hp);
        Frame lp = Head(LEN_LP_FILTER, FRAME_WRITE, CMD_LP_FILTER, ch);
        PutWord(lp, 7, 20000);
        Store(lp);
    }

    Frame fbc = Head(LEN_FBC, FRAME_WRITE, CMD_FBC, CH_FBC);
    fbc[6] = 100;  // mode OFF: gain 100, fc 200, phase 0, selection 0
    fbc[7] = 200;
    Store(fbc);

    Frame effect = Head(LEN_EFFECT_PARAM, FRAME_WRITE, CMD_EFFECT_PARAM, CH_EFFECT);
    effect[5] = 1;
    effect[6] = 50;          // damp
    effect[7] = 50;          // room size
    effect[8] = 50;          // width
    PutWord(effect, 9, 0);   // echo pre-delay ms
    PutWord(effect, 11, 200);  // echo delay ms
    effect[13] = 50;         // right offsets: none
    effect[14] = 50;
    effect[15] = 50;         // decay
    effect[16] = 100;        // echo dry
    effect[17] = 10;         // echo wet (scaled 0..20)
    effect[18] = 100;        // reverb dry
    effect[19] = 50;         // reverb wet
    PutWord(effect, 20, 20);  // reverb pre-delay ms
    Store(effect);
    for (BYTE which = 0; which < 2; ++which) {
        Frame v = Head(LEN_EFFECT_VOLUME, FRAME_WRITE, CMD_EFFECT_VOLUME, CH_EFFECT);
        v[5] = which;
        PutWord(v, 6, 100);
        PutWord(v, 8, 100);
        for (std::size_t at = 10; at <= 16; at += 2) PutWord(v, at, 20);
        Store(v);
    }

    Store(Routing(0, {100, 100, 0, 100, 0}));
    Store(Routing(1, {100, 0, 100, 0, 100}));
    Store(Routing(2, {10, 0, 50, 0, 100}));
    Store(Routing(3, {0, 0, 0, 0, 0}));
}

bool ItemReplies::KeyOf(std::span<const std::uint8_t> f, Key& key) {
    if (f.size() < 6 || f[2] != FRAME_WRITE) return false;
    const BYTE cmd = f[3];
    const BYTE ch = f[4];
    switch (cmd) {
    case CMD_EQ_BAND:
        if (f.size() < LEN_EQ_BAND) return false;
        key = {cmd, ch == CH_MUSIC2 ? BYTE{CH_MUSIC} : ch, f[7]};
        return true;
    case CMD_EFFECT_EQ:
        if (f.size() < LEN_EFFECT_EQ || f[6] > 4 || f[7] > 1) return false;
        key = {cmd, ch, static_cast<BYTE>(f[7] * 5 + f[6])};
        return true;
    case CMD_EFFECT_VOLUME:
    case CMD_ROUTING:
        key = {cmd, ch, f[5]};
        return true;
    case CMD_ITEM_70: case CMD_VOC: case CMD_EFFECT_PARAM: case CMD_VOLUME: case CMD_DELAY:
    case CMD_NOISE_GATE: case CMD_ENERGY: case CMD_PHASE: case CMD_HP_FILTER:
    case CMD_LP_FILTER: case CMD_FBC: case CMD_DRC:
        key = {cmd, ch == CH_MUSIC2 ? BYTE{CH_MUSIC} : ch, 0};
        return true;
    default:
        return false;
    }
}

void ItemReplies::Store(Frame frame) {
    Key key;
    if (KeyOf(frame, key)) m_state[key] = std::move(frame);
}

bool ItemReplies::ApplyWrite(std::span<const std::uint8_t> frame) {
    Key key;
    if (frame.size() < 6 || frame[1] != frame.size() || frame[3] == CMD_ITEM_70 ||
        frame[3] == CMD_VOC || !KeyOf(frame, key))
        return false;
    std::lock_guard lock(m_lock);
    Frame stored(frame.begin(), frame.end());
    if (stored[4] == CH_MUSIC2) stored[4] = CH_MUSIC;  // the music page's second copy
    m_state[key] = std::move(stored);
    return true;
}

ItemReplies::Frame ItemReplies::StoredFrame(BYTE command, BYTE channel, BYTE index) const {
    std::lock_guard lock(m_lock);
    const auto it = m_state.find({command, channel, index});
    return it == m_state.end() ? Frame{} : it->second;
}

std::vector<Frame> ItemReplies::ItemFrames(BYTE command, BYTE list) const {
    std::vector<Frame> out;
    if (IsMultiFrame(command)) {
        const int frames = ReadItemFrames(static_cast<std::uint16_t>(list << 8 | command));
        for (int i = 0; i < frames; ++i) {
            const auto it = m_state.find({command, list, static_cast<BYTE>(i)});
            if (it != m_state.end()) out.push_back(it->second);
        }
    } else if (const auto it = m_state.find({command, list, 0}); it != m_state.end()) {
        out.push_back(it->second);
    }
    for (Frame& f : out) {
        f[2] = FRAME_READ_ACK;
        Seal(f);
    }
    return out;
}

std::vector<Frame> ItemReplies::SysReply(BYTE command) const {
    Frame f;
    if (command == SYS_CURRENT_GROUP || command == SYS_DELAY_FLAG) {
        f = Head(6, FRAME_SYS_ACK, command, command == SYS_CURRENT_GROUP ? m_group : m_delayFlag);
    } else {
        f = Head(13, FRAME_SYS_ACK, SYS_VOLUME_LIMITS, m_limits[0]);
        std::copy(m_limits.begin(), m_limits.end(), f.begin() + 4);
    }
    Seal(f);
    return {f};
}

std::vector<Frame> ItemReplies::Answer(std::span<const std::uint8_t> frame) {
    if (frame.size() < 6) return {};
    const BYTE kind = frame[2];
    const BYTE command = frame[3];
    std::uint16_t code;
    const bool sysItem = kind == FRAME_SYS && (command == SYS_CURRENT_GROUP ||
                                               command == SYS_DELAY_FLAG ||
                                               command == SYS_VOLUME_LIMITS);
    if (sysItem) code = command;
    else if (kind == FRAME_READ) code = static_cast<std::uint16_t>(frame[4] << 8 | command);
    else return {};

    std::lock_guard lock(m_lock);
    if (m_budget == 0 || m_skip.count(code)) return {};
    std::vector<Frame> out = sysItem ? SysReply(command) : ItemFrames(command, frame[4]);
    if (m_budget > 0 && static_cast<int>(out.size()) > m_budget) out.resize(m_budget);
    if (m_budget > 0) m_budget -= static_cast<int>(out.size());
    m_sent += static_cast<int>(out.size());
    return out;
}

void ItemReplies::SkipItem(std::uint16_t code) {
    std::lock_guard lock(m_lock);
    m_skip.insert(code);
}

void ItemReplies::SilentAfter(int replies) {
    std::lock_guard lock(m_lock);
    m_budget = replies < 0 ? -1 : replies;
}

bool ItemReplies::Silent() const {
    std::lock_guard lock(m_lock);
    return m_budget == 0;
}

int ItemReplies::RepliesSent() const {
    std::lock_guard lock(m_lock);
    return m_sent;
}

void ItemReplies::SetCurrentGroup(BYTE group) {
    std::lock_guard lock(m_lock);
    m_group = group;
}

void ItemReplies::SetDelayFlag(BYTE flag) {
    std::lock_guard lock(m_lock);
    m_delayFlag = flag;
}

std::shared_ptr<ItemReplies> AnswerItemReads(
    sim::DeviceSimulator& device, std::function<void(const std::vector<std::uint8_t>&)> alsoObserve) {
    auto replies = std::make_shared<ItemReplies>();
    const auto answer = [replies](const sim::Frame& request, sim::DeviceState&) {
        return replies->Answer(request);
    };
    std::set<BYTE> readCommands;
    for (const ReadItem& item : ReadItemSequence) {
        const BYTE command = ReadItemCommand(item.code);
        if (command == SYS_CURRENT_GROUP || command == SYS_DELAY_FLAG ||
            command == SYS_VOLUME_LIMITS)
            device.SetHandler(FRAME_SYS, command, answer);
        else
            readCommands.insert(command);
    }
    for (BYTE command : readCommands) device.SetHandler(FRAME_READ, command, answer);
    device.SetFrameObserver([replies, &device, alsoObserve](const sim::Frame& frame) {
        if (frame[FRAME_OFS_KIND] == FRAME_WRITE) replies->ApplyWrite(frame);
        if (replies->Silent()) device.SetSilent(true);
        if (alsoObserve) alsoObserve(frame);
    });
    return replies;
}
