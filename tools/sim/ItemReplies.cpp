/*
 * Keeps a map of write-shaped frames keyed by (command, channel, index), fills it with defaults in
 * the constructor and copies that map as the factory state. Incoming frames reach it through the
 * observer and handlers that AnswerItemReads installs. ApplyWrite sends system frames to
 * ApplySysWrite and keys the rest with KeyOf before overwriting a map entry. Answer turns read
 * requests into copies of stored frames, relabelled as read acknowledgements and resealed. KeyOf
 * decides which frames are stored and under which key, so Store, ApplyWrite and the lookups in
 * ItemFrames all depend on it. Every public method takes m_lock, and ItemFrames and SysReply rely
 * on Answer already holding it.
 */
#include "tools/sim/ItemReplies.h"

#include <algorithm>
#include <cmath>

#include "link/FrameLayouts.h"
#include "link/ReadItems.h"
#include "tools/sim/DeviceSimulator.h"

namespace {

using Frame = ItemReplies::Frame;

// Extra 0xF6-only commands (no write form): the program checks neither
// length, so the simulator picks them: the item at 0x70 reaches just past
// its 31 kept bytes, the music voice item just past its two.
constexpr BYTE LEN_ITEM_70 = item70_reply::kFirst + item70_reply::kCount + 1;
constexpr BYTE LEN_VOC = voc_reply::kValue + 2;

// Returns a zero-filled frame of `len` bytes with only the header fields set; the checksum is left
// to Seal, which ItemFrames and SysReply call after they change the kind byte.
Frame Head(BYTE len, BYTE kind, BYTE command, BYTE channel) {
    Frame f(len, 0);
    f[FRAME_OFS_HEAD] = FRAME_HEAD;
    f[FRAME_OFS_LEN] = len;
    f[FRAME_OFS_KIND] = kind;
    f[FRAME_OFS_CMD] = command;
    f[FRAME_OFS_CHANNEL] = channel;
    return f;
}

void Seal(Frame& f) { SealFrame(f.data()); }

// The gain word written into every default EQ band and effect EQ slot, so all of them share one
// gain.
constexpr unsigned kGainWord0dB = 25600;

// The simulator writes its words as numbers of its own rather than through
// the program's encoders (EqGainWord, EqQWord), so a test that reads them
// back checks the program's decoding independently.

// A flat band set of `slots` slots: the first is the high-pass slot at 20 Hz,
// the last the closing slot at 20000 Hz (both off, Q 0.7), the middle bands
// spread evenly on a log scale, enabled, Q 1.0, peaking.
Frame EqBand(BYTE channel, int band, int slots) {
    Frame f = Head(LEN_EQ_BAND, FRAME_WRITE, CMD_EQ_BAND, channel);
    const bool edge = band == 0 || band == slots - 1;
    // The check on `slots` avoids a division by zero, and a single slot sits at 20 Hz. With 10
    // slots, band 3 gives t = 3/9, so 20 × 1000^(1/3) = 200 Hz; band 0 gives 20 Hz and band 9
    // gives 20000 Hz.
    const double t = slots > 1 ? static_cast<double>(band) / (slots - 1) : 0.0;
    const unsigned freq = static_cast<unsigned>(std::lround(20.0 * std::pow(1000.0, t)));
    namespace e = eq_band_frame;
    f[e::kOn] = edge ? 0 : 1;
    f[e::kEnabled] = edge ? 0 : 1;
    f[e::kBand] = static_cast<BYTE>(band);
    PutFrameWord(f, e::kGain, kGainWord0dB);
    PutFrameWord(f, e::kFreq, std::clamp(freq, 20u, 20000u));
    PutFrameWord(f, e::kQ, edge ? 70 : 100);
    f[e::kFilterCode] = 0;
    return f;
}

// `slot` must be 0..4 because both tables have five entries, and KeyOf later rejects a slot above
// 4. The key index is set × 5 + slot, so set 1, slot 2 is stored at index 7.
Frame EffectEq(int set, int slot) {
    static constexpr unsigned kFreq[5] = {20, 200, 1000, 5000, 20000};
    static constexpr BYTE kCode[5] = {5, 0, 0, 0, 4};
    Frame f = Head(LEN_EFFECT_EQ, FRAME_WRITE, CMD_EFFECT_EQ, CH_EFFECT);
    namespace e = effect_eq_frame;
    f[e::kEnabled] = 1;
    f[e::kSlot] = static_cast<BYTE>(slot);
    f[e::kSet] = static_cast<BYTE>(set);
    PutFrameWord(f, e::kFreq, kFreq[slot]);
    PutFrameWord(f, e::kGain, kGainWord0dB);
    PutFrameWord(f, e::kQ, 100);
    f[e::kFilterCode] = kCode[slot];
    return f;
}

Frame Volume(BYTE channel, unsigned level) {
    Frame f = Head(LEN_VOLUME, FRAME_WRITE, CMD_VOLUME, channel);
    f[volume_frame::kSwitch] = 1;
    PutFrameWord(f, volume_frame::kLevel, level);
    return f;
}

Frame Drc(BYTE channel) {
    Frame f = Head(LEN_DRC, FRAME_WRITE, CMD_DRC, channel);
    namespace d = drc_frame;
    f[d::kSwitch] = 1;                   // ratio 2 is not "off"
    PutFrameWord(f, d::kAttack, 145);    // ms
    PutFrameWord(f, d::kRelease, 139);   // ms
    PutFrameWord(f, d::kThreshold, 0);   // 0 dB
    PutFrameWord(f, d::kRatio, 20);      // ratio 2
    f[d::kSoftKnee] = 0;
    return f;
}

Frame NoiseGate(BYTE channel) {
    Frame f = Head(LEN_NOISE_GATE, FRAME_WRITE, CMD_NOISE_GATE, channel);
    namespace g = noise_gate_frame;
    PutFrameWord(f, g::kHold, 100);
    PutFrameWord(f, g::kAttack, 10);
    PutFrameWord(f, g::kRelease, 50);
    f[g::kStartLevel] = 80;
    f[g::kEndLevel] = 80;
    return f;
}

Frame Energy(BYTE channel) {
    Frame f = Head(LEN_ENERGY, FRAME_WRITE, CMD_ENERGY, channel);
    PutFrameWord(f, energy_frame::kEnergy, 50);
    return f;
}

// The five levels go into consecutive bytes starting at kDirect, and the fill bytes follow from
// kFill; the output byte becomes the key index in KeyOf.
Frame Routing(BYTE output, std::array<BYTE, 5> levels) {
    Frame f = Head(LEN_ROUTING, FRAME_WRITE, CMD_ROUTING, CH_ROUTING);
    namespace r = routing_frame;
    f[r::kOutput] = output;
    f[r::kMarker] = r::kMarkerValue;
    std::copy(levels.begin(), levels.end(), f.begin() + r::kDirect);
    std::fill_n(f.begin() + r::kFill, r::kFillCount, r::kFillValue);
    return f;
}

// These four commands are the ones KeyOf gives a nonzero index. ItemFrames looks up indices
// 0..frames-1 for them and only index 0 for every other command, so this list must match KeyOf.
bool IsMultiFrame(BYTE command) {
    return command == CMD_EQ_BAND || command == CMD_EFFECT_EQ || command == CMD_EFFECT_VOLUME ||
           command == CMD_ROUTING;
}

}  // namespace

ItemReplies::ItemReplies() {
    Frame item70 = Head(LEN_ITEM_70, FRAME_WRITE, CMD_ITEM_70, CH_MIC1);
    // Starts one byte past kFirst and writes 1, 2, 3 and so on, stopping before the last byte; the
    // byte at kFirst stays 0.
    for (std::size_t i = item70_reply::kFirst + 1; i + 1 < item70.size(); ++i)
        item70[i] = static_cast<BYTE>(i - item70_reply::kFirst);
    Store(item70);
    Frame voc = Head(LEN_VOC, FRAME_WRITE, CMD_VOC, CH_VOC_LIST);
    Store(voc);

    // The band count comes from each EQ item's frame count in ReadItemSequence. ItemFrames later
    // asks ReadItemFrames for the same count, so every band a read expects is present.
    for (const ReadItem& item : ReadItemSequence) {
        if (ReadItemCommand(item.code) != CMD_EQ_BAND) continue;
        for (int b = 0; b < item.frames; ++b)
            Store(EqBand(ReadItemList(item.code), b, item.frames));
    }
    // Two sets of five slots give ten frames, with indices 0..9.
    for (int set = 0; set < 2; ++set)
        for (int slot = 0; slot < 5; ++slot) Store(EffectEq(set, slot));

    for (BYTE ch : {CH_MIC1, CH_MIC2, CH_MUSIC}) Store(NoiseGate(ch));
    for (BYTE ch : {CH_MIC1, CH_MIC2, CH_MUSIC, CH_MAIN_LEFT, CH_MAIN_RIGHT, CH_BASS}) {
        Store(Drc(ch));
        Store(Energy(ch));
    }
    for (BYTE ch : {CH_MIC1, CH_MIC2, CH_DIRECT, CH_EFFECT, CH_MUSIC}) Store(Volume(ch, 100));
    // Delay, phase and the high- and low-pass filters are stored only for the three output
    // channels. The phase frame is header only, with every parameter byte zero.
    for (BYTE ch : {CH_MAIN_LEFT, CH_MAIN_RIGHT, CH_BASS}) {
        Store(Volume(ch, 100));
        Frame delay = Head(LEN_DELAY, FRAME_WRITE, CMD_DELAY, ch);
        delay[delay_frame::kSwitch] = 1;
        Store(delay);
        Store(Head(LEN_PHASE, FRAME_WRITE, CMD_PHASE, ch));
        Frame hp = Head(LEN_HP_FILTER, FRAME_WRITE, CMD_HP_FILTER, ch);
        PutFrameWord(hp, filter_frame::kFreq, 20);
        Store(hp);
        Frame lp = Head(LEN_LP_FILTER, FRAME_WRITE, CMD_LP_FILTER, ch);
        PutFrameWord(lp, filter_frame::kFreq, 20000);
        Store(lp);
    }

    Frame fbc = Head(LEN_FBC, FRAME_WRITE, CMD_FBC, CH_FBC);
    fbc[fbc_frame::kGain] = 100;  // mode OFF: gain 100, fc 200, phase 0, selection 0
    fbc[fbc_frame::kFc] = 200;
    Store(fbc);

    Frame effect = Head(LEN_EFFECT_PARAM, FRAME_WRITE, CMD_EFFECT_PARAM, CH_EFFECT);
    {
        namespace e = effect_param_frame;
        effect[e::kSwitch] = 1;
        effect[e::kDamp] = 50;
        effect[e::kRoomSize] = 50;
        effect[e::kWidth] = 50;
        PutFrameWord(effect, e::kEchoPreDelay, 0);   // ms
        PutFrameWord(effect, e::kEchoDelay, 200);    // ms
        effect[e::kEchoPreDelayRight] = 50;          // right offsets: none
        effect[e::kEchoDelayRight] = 50;
        effect[e::kEchoDecay] = 50;
        effect[e::kEchoDry] = 100;
        effect[e::kEchoWet] = 10;                    // scaled 0..20
        effect[e::kReverbDry] = 100;
        effect[e::kReverbWet] = 50;
        PutFrameWord(effect, e::kReverbPreDelay, 20);  // ms
    }
    Store(effect);
    // Two effect volume frames, keyed 0 and 1 by their `which` byte.
    for (BYTE which = 0; which < 2; ++which) {
        Frame v = Head(LEN_EFFECT_VOLUME, FRAME_WRITE, CMD_EFFECT_VOLUME, CH_EFFECT);
        namespace e = effect_volume_frame;
        v[e::kWhich] = which;
        PutFrameWord(v, e::kVolume, 100);
        PutFrameWord(v, e::kVolumeAgain, 100);
        for (std::size_t i = 0; i < e::kFixedCount; ++i)
            PutFrameWord(v, e::kFixed + 2 * i, e::kFixedValue);
        Store(v);
    }

    // Outputs 0..3 each get one routing frame, keyed by output number.
    Store(Routing(0, {100, 100, 0, 100, 0}));
    Store(Routing(1, {100, 0, 100, 0, 100}));
    Store(Routing(2, {10, 0, 50, 0, 100}));
    Store(Routing(3, {0, 0, 0, 0, 0}));
    // This copy must come after every Store so that reset, and loading a group never saved, bring
    // back every default, including the 0x70 and voice items that writes cannot change.
    m_factory = m_state;
}

// Accepts only write-kind frames of at least six bytes. CH_MUSIC2 is folded into CH_MUSIC for EQ
// bands and single-frame commands, so both copies share one entry. An effect EQ frame with set 1
// and slot 4 gets index 9. Unknown commands return false, so callers drop them.
bool ItemReplies::KeyOf(std::span<const std::uint8_t> f, Key& key) {
    if (f.size() < 6 || f[FRAME_OFS_KIND] != FRAME_WRITE) return false;
    const BYTE cmd = f[FRAME_OFS_CMD];
    const BYTE ch = f[FRAME_OFS_CHANNEL];
    switch (cmd) {
    case CMD_EQ_BAND:
        if (f.size() < LEN_EQ_BAND) return false;
        key = {cmd, ch == CH_MUSIC2 ? BYTE{CH_MUSIC} : ch, f[eq_band_frame::kBand]};
        return true;
    case CMD_EFFECT_EQ: {
        namespace e = effect_eq_frame;
        if (f.size() < LEN_EFFECT_EQ || f[e::kSlot] > 4 || f[e::kSet] > e::kSetReverb) return false;
        key = {cmd, ch, static_cast<BYTE>(f[e::kSet] * 5 + f[e::kSlot])};
        return true;
    }
    case CMD_EFFECT_VOLUME:
        key = {cmd, ch, f[effect_volume_frame::kWhich]};
        return true;
    case CMD_ROUTING:
        key = {cmd, ch, f[routing_frame::kOutput]};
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

// Frames that KeyOf rejects are dropped without notice. The constructor is the only caller, so no
// lock is taken.
void ItemReplies::Store(Frame frame) {
    Key key;
    if (KeyOf(frame, key)) m_state[key] = std::move(frame);
}

namespace {

// A SYS_VOLUME_LIMITS frame that asks for the limits rather than sets them.
bool IsVolumeLimitsRead(std::span<const std::uint8_t> f) {
    namespace l = volume_limits_frame;
    // The size test keeps both marker bytes in range; a limits frame counts as a read only when
    // both of them equal the read marker.
    return f.size() > l::kFirst + 1 && f[l::kFirst] == l::kReadMarkerValue &&
           f[l::kFirst + 1] == l::kReadMarkerValue;
}

}  // namespace

// A limits write must have the exact length and must not be a read, and its eight bytes from
// kFirst replace m_limits. A group number outside 1..kGroupCount is refused before any state
// changes. Saving copies the whole map, and loading an unsaved group gives the factory map. Both
// set the current group.
bool ItemReplies::ApplySysWrite(std::span<const std::uint8_t> f) {
    const BYTE command = f[FRAME_OFS_CMD];
    std::lock_guard lock(m_lock);
    if (command == SYS_VOLUME_LIMITS) {
        if (f.size() != LEN_SYS_VOLUME_LIMITS || IsVolumeLimitsRead(f)) return false;
        std::copy_n(f.begin() + volume_limits_frame::kFirst, m_limits.size(), m_limits.begin());
        return true;
    }
    if ((command == SYS_SAVE_GROUP || command == SYS_LOAD_GROUP) && f.size() == LEN_SYS_GROUP) {
        const BYTE group = f[group_frame::kGroup];
        if (group < 1 || group > group_frame::kGroupCount) return false;
        if (command == SYS_SAVE_GROUP) {
            m_groups[group] = m_state;
        } else {
            const auto saved = m_groups.find(group);
            m_state = saved == m_groups.end() ? m_factory : saved->second;
        }
        m_group = group;
        return true;
    }
    // Reset leaves m_groups, m_limits and m_delayFlag alone; only the parameter map and the group
    // number change.
    if (command == SYS_FACTORY_RESET && f.size() == LEN_SYS_FACTORY_RESET) {
        m_state = m_factory;
        m_group = 1;
        return true;
    }
    return false;
}

// The length byte must equal the real size of the frame. Writes to the 0x70 and voice items are
// refused, so those items change only through the constructor and SetMusicVoice. KeyOf is static
// and reads no shared state, so it runs before the lock.
bool ItemReplies::ApplyWrite(std::span<const std::uint8_t> frame) {
    Key key;
    if (frame.size() >= 5 && frame[FRAME_OFS_LEN] == frame.size() &&
        frame[FRAME_OFS_KIND] == FRAME_SYS)
        return ApplySysWrite(frame);
    if (frame.size() < 6 || frame[FRAME_OFS_LEN] != frame.size() ||
        frame[FRAME_OFS_CMD] == CMD_ITEM_70 || frame[FRAME_OFS_CMD] == CMD_VOC ||
        !KeyOf(frame, key))
        return false;
    std::lock_guard lock(m_lock);
    Frame stored(frame.begin(), frame.end());
    // KeyOf already folded the key, and this also rewrites the stored channel byte, so a later
    // reply names CH_MUSIC.
    if (stored[FRAME_OFS_CHANNEL] == CH_MUSIC2)
        stored[FRAME_OFS_CHANNEL] = CH_MUSIC;  // the music page's second copy
    m_state[key] = std::move(stored);
    return true;
}

// Returns a copy, so callers can keep it after the lock is released.
ItemReplies::Frame ItemReplies::StoredFrame(BYTE command, BYTE channel, BYTE index) const {
    std::lock_guard lock(m_lock);
    const auto it = m_state.find({command, channel, index});
    return it == m_state.end() ? Frame{} : it->second;
}

// The list byte of the request is used as the channel in the key. Missing indices are skipped, so
// a reply can hold fewer frames than the item lists. The frames in `out` are copies, so
// relabelling them leaves m_state as write-kind frames.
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
        f[FRAME_OFS_KIND] = FRAME_READ_ACK;
        Seal(f);
    }
    return out;
}

// For the group and delay-flag reads the value travels in the channel byte. Any other command gets
// the limits reply, whose channel byte repeats m_limits[0] before all eight levels from kFirst;
// Answer calls this only for the three system items.
std::vector<Frame> ItemReplies::SysReply(BYTE command) const {
    Frame f;
    if (command == SYS_CURRENT_GROUP || command == SYS_DELAY_FLAG) {
        f = Head(LEN_SYS_READ, FRAME_SYS_ACK, command,
                 command == SYS_CURRENT_GROUP ? m_group : m_delayFlag);
    } else {
        f = Head(LEN_SYS_VOLUME_LIMITS, FRAME_SYS_ACK, SYS_VOLUME_LIMITS, m_limits[0]);
        std::copy(m_limits.begin(), m_limits.end(), f.begin() + volume_limits_frame::kFirst);
    }
    Seal(f);
    return {f};
}

// m_budget -1 means no limit and 0 means silent. With a budget of 3 and a five-frame item, three
// frames are sent and the budget drops to 0, so every later request gets nothing. Skipped items
// use no budget, and m_sent counts only the frames actually returned.
std::vector<Frame> ItemReplies::Answer(std::span<const std::uint8_t> frame) {
    if (frame.size() < 6) return {};
    const BYTE kind = frame[FRAME_OFS_KIND];
    const BYTE command = frame[FRAME_OFS_CMD];
    std::uint16_t code;
    const bool sysItem =
        kind == FRAME_SYS &&
        (command == SYS_CURRENT_GROUP || command == SYS_DELAY_FLAG || command == SYS_VOLUME_LIMITS);
    if (sysItem && command == SYS_VOLUME_LIMITS && !IsVolumeLimitsRead(frame))
        return {};  // a write: ApplyWrite keeps it
    if (sysItem)
        code = command;
    else if (kind == FRAME_READ)
        code = static_cast<std::uint16_t>(frame[read_request_frame::kList] << 8 | command);
    else
        return {};

    std::lock_guard lock(m_lock);
    if (m_budget == 0 || m_skip.count(code)) return {};
    std::vector<Frame> out =
        sysItem ? SysReply(command) : ItemFrames(command, frame[read_request_frame::kList]);
    if (m_budget > 0 && static_cast<int>(out.size()) > m_budget) out.resize(m_budget);
    if (m_budget > 0) m_budget -= static_cast<int>(out.size());
    m_sent += static_cast<int>(out.size());
    return out;
}

void ItemReplies::SkipItem(std::uint16_t code) {
    std::lock_guard lock(m_lock);
    m_skip.insert(code);
}

// Any negative count is stored as -1, the value Answer treats as unlimited.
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

void ItemReplies::SetVolumeLimits(const std::array<BYTE, 8>& levels) {
    std::lock_guard lock(m_lock);
    m_limits = levels;
}

std::array<BYTE, 8> ItemReplies::VolumeLimits() const {
    std::lock_guard lock(m_lock);
    return m_limits;
}

// Edits the current frame in place, so later reads see the change, but m_factory and saved groups
// keep their own copies.
void ItemReplies::SetMusicVoice(BYTE on, BYTE value) {
    std::lock_guard lock(m_lock);
    Frame& voc = m_state[{CMD_VOC, CH_VOC_LIST, 0}];
    voc[voc_reply::kOn] = on;
    voc[voc_reply::kValue] = value;
}

BYTE ItemReplies::CurrentGroup() const {
    std::lock_guard lock(m_lock);
    return m_group;
}

// System items get one FRAME_SYS handler each. The other read commands are gathered in a set, so
// each command gets one FRAME_READ handler even when several lists share it. The lambdas hold the
// shared_ptr, which keeps the state alive as long as the device keeps them, while the observer
// holds `device` by reference.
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
        // System reads also reach ApplyWrite, where ApplySysWrite returns false for them.
        if (frame[FRAME_OFS_KIND] == FRAME_WRITE || frame[FRAME_OFS_KIND] == FRAME_SYS)
            replies->ApplyWrite(frame);
        // Checked after every observed frame, so the whole device falls silent once Answer has
        // used up the budget.
        if (replies->Silent()) device.SetSilent(true);
        if (alsoObserve) alsoObserve(frame);
    });
    return replies;
}
