// The simulated device's parameter state and its answers to the item reads of
// a connect.
//
// The state is a set of frames laid out like the program's 0xF1 writes, one
// per (command, channel, index): the index is the band of a CMD_EQ_BAND
// frame, set x 5 + slot of a CMD_EFFECT_EQ frame, the "which" byte of a
// CMD_EFFECT_VOLUME frame and the output of a CMD_ROUTING frame, 0 for the
// single-frame commands. A write (kind 0xF1) of a known command replaces the
// frame it addresses; a read request (kind 0xF5) is answered with the stored
// frames of the item as 0xF6 replies, as many as the item has in
// ReadItemSequence; the system reads 0xAA, 0xAB and 0x2C (kind 0xF9) get
// their 0xFA replies. The system writes the program sends are kept too: the
// volume limits (0x2C with levels instead of the read marker), and the
// effect groups:
//   save 0x05 n   the current parameter state is stored as group n, which
//                 becomes the current group;
//   load 0x06 n   group n's state becomes the current state (a group never
//                 saved holds the factory state) and n the current group;
//   reset 0x07    the factory state becomes current, group 1 the current
//                 group; the saved groups, the volume limits and the delay
//                 flag (device settings, not effect parameters) are kept.
// A group outside 1..16 changes nothing. The factory state is the state at
// construction, the read-only items included.
//
// Thread-safe: the simulator's reader thread answers while a test adjusts the
// state or the options.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <tuple>
#include <vector>

#include "link/DeviceFrame.h"

class ItemReplies {
public:
    using Frame = std::vector<std::uint8_t>;

    // A plausible factory state: flat EQs, compressors at ratio 2, gates and
    // energy off, volumes at 100, effect group 1, delay flag 0, limits 0..160.
    ItemReplies();

    // Answers one checked frame received from the program. Returns the reply
    // frames (checksums set) in sending order; none for anything that is not
    // an item read, for a skipped item and once the device has gone silent.
    std::vector<Frame> Answer(std::span<const std::uint8_t> frame);

    // Stores the frame of a known 0xF1 write, or acts on a system write
    // (volume limits, group save or load, factory reset); false for other
    // frames.
    bool ApplyWrite(std::span<const std::uint8_t> frame);

    // The stored frame (kind 0xF1) for (command, channel, index); empty when
    // there is none.
    Frame StoredFrame(BYTE command, BYTE channel, BYTE index = 0) const;

    // Item `code` (list << 8 | command; the command alone for 0xAA, 0xAB,
    // 0x2C) is never answered.
    void SkipItem(std::uint16_t code);
    // After `replies` more item reply frames the device answers nothing at
    // all, not even a status poll; a negative count never goes silent.
    void SilentAfter(int replies);
    // True once the reply budget of SilentAfter is used up.
    bool Silent() const;
    // Item reply frames sent so far.
    int RepliesSent() const;

    void SetCurrentGroup(BYTE group);
    void SetDelayFlag(BYTE flag);
    // The eight device levels of the SYS_VOLUME_LIMITS reply (music start,
    // music end, mic start, mic end, effect start, effect end, direct start,
    // direct end), sent as they are.
    void SetVolumeLimits(const std::array<BYTE, 8>& levels);
    std::array<BYTE, 8> VolumeLimits() const;
    // The music voice item (CMD_VOC, read only): its switch and value.
    void SetMusicVoice(BYTE on, BYTE value);
    BYTE CurrentGroup() const;

private:
    using Key = std::tuple<BYTE, BYTE, BYTE>;  // command, channel, index
    static bool KeyOf(std::span<const std::uint8_t> frame, Key& key);
    void Store(Frame frame);
    std::vector<Frame> ItemFrames(BYTE command, BYTE list) const;
    std::vector<Frame> SysReply(BYTE command) const;
    bool ApplySysWrite(std::span<const std::uint8_t> frame);

    mutable std::mutex m_lock;
    std::map<Key, Frame> m_state;
    std::map<Key, Frame> m_factory;            // m_state at construction
    std::map<BYTE, std::map<Key, Frame>> m_groups;  // saved groups by number
    std::set<std::uint16_t> m_skip;
    int m_budget = -1;
    int m_sent = 0;
    BYTE m_group = 1;
    BYTE m_delayFlag = 0;
    std::array<BYTE, 8> m_limits{0, 160, 0, 160, 0, 160, 0, 160};
};

namespace sim {
class DeviceSimulator;
}

// Makes `device` answer the item reads of a connect from a new ItemReplies
// state, which also follows the parameter writes the device receives. When
// the state's reply budget (ItemReplies::SilentAfter) runs out the device
// goes silent altogether (DeviceSimulator::SetSilent). Call before
// DeviceSimulator::Start; it installs the device's frame observer, which
// passes every frame on to `alsoObserve` when one is given.
std::shared_ptr<ItemReplies> AnswerItemReads(
    sim::DeviceSimulator& device, std::function<void(const std::vector<std::uint8_t>&)> alsoObserve = {});
