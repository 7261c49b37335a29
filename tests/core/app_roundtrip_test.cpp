// Each frame the program sends and the read-back decodes, there and back.
// A frame's fields are written twice: where a page builds the frame and where
// the read-back decodes the device's reply. Here every such frame kind goes
// the whole way: values at random within their controls' ranges on one
// shell -> the builder the deferred sends and the send-all use -> the
// simulated device, which keeps the frame and answers the item's read with
// it -> the reply dispatcher of a second shell, started afresh -> that shell
// shows what the first one showed.
//
// Where the device keeps less than the page shows, the expectation says so:
// the echo wet level travels in steps of 5, and a crossover filter switched
// off carries no family. Not here: the music input (the read-back does not
// read it) and the music page's fixed device bands (kept in the aux set).
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/ChangeFrames.h"
#include "app/MasterVolumeTables.h"
#include "app/MasterVolumes.h"
#include "app/VolumeLimits.h"
#include "core/ReplyFixture.h"
#include "link/FrameLayouts.h"
#include "link/ReadItems.h"
#include "pages/EffectLogic.h"
#include "pages/MicLogic.h"
#include "pages/MusicLogic.h"
#include "pages/OutLogic.h"
#include "tools/sim/ItemReplies.h"

namespace {

using Frame = std::vector<BYTE>;
using Frames = std::vector<Frame>;
using Rng = std::mt19937;
using K = PageKind;
using F = ChangeFrame;

int Uniform(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

Frame Take(const BYTE* frame) { return frame ? Frame(frame, frame + frame[FRAME_OFS_LEN]) : Frame{}; }

FakePage& PageOf(FakeShell& s, K kind) { return s.Page(TabOf(kind)); }
template <class L>
L& LogicOf(FakeShell& s, K kind) {
    return dynamic_cast<L&>(*PageOf(s, kind).logic);
}

// What a label shows: a two-part label's value, any other control's text.
std::string LabelText(const FakeLabelPage& host, int id) {
    if (const auto it = host.labels.find(id); it != host.labels.end()) return it->second.value;
    return host.ControlText(id).value_or("(none)");
}

// One value the user sees: `set` gives it a random value within its range on
// the sending shell, `shown` reads it on either shell as text. `settle`, when
// given, brings the sending shell's value to what the device can keep of it
// once the frame is out.
struct Value {
    std::string name;
    std::function<void(FakeShell&, K, Rng&)> set;
    std::function<std::string(FakeShell&, K)> shown;
    std::function<void(FakeShell&, K)> settle = nullptr;
};

// A page slider at a random position of its range (at or above slider
// `atLeast`'s position when one is named, as the gate's end level keeps to
// its start), and its value label. `deviceStep`: the device keeps the value
// in steps of that many positions, so it reads back rounded to the nearest
// step (halves up).
using IdOf = std::function<int(FakeShell&, K)>;
Value SliderAt(std::string name, IdOf idOf, int atLeast = 0, int deviceStep = 1) {
    Value v{std::move(name),
            [=](FakeShell& s, K k, Rng& rng) {
                const int id = idOf(s, k);
                PageLogic& logic = *PageOf(s, k).logic;
                const auto range = logic.Host().SliderRange(id);
                ASSERT_TRUE(range) << id;
                const int lo = atLeast ? std::max(range->first, *logic.Host().SliderPos(atLeast))
                                       : range->first;
                logic.SetSliderAndLabel(id, Uniform(rng, lo, range->second));
            },
            [=](FakeShell& s, K k) {
                const int id = idOf(s, k);
                const FakePage& page = PageOf(s, k);
                const SliderRow* row = page.logic->FindSlider(id);
                return std::to_string(page.host.SliderPos(id).value_or(-9999)) + " / " +
                       (row ? LabelText(page.host, row->label) : "(no row)");
            }};
    if (deviceStep > 1)
        v.settle = [=](FakeShell& s, K k) {
            const int id = idOf(s, k);
            PageLogic& logic = *PageOf(s, k).logic;
            const int pos = *logic.Host().SliderPos(id);
            logic.SetSliderAndLabel(id, (pos + deviceStep / 2) / deviceStep * deviceStep);
        };
    return v;
}

Value Slider(int id, int atLeast = 0, int deviceStep = 1) {
    return SliderAt("slider " + std::to_string(id), [id](FakeShell&, K) { return id; }, atLeast, deviceStep);
}

// The output page's own slider of `member` (its delay or volume slider).
Value OutSlider(const char* name, int OutPageSpec::*member) {
    return SliderAt(name, [member](FakeShell& s, K k) { return LogicOf<OutLogic>(s, k).Spec().*member; });
}

// A band of the main set: frequency, gain and Q as the band edits keep them
// (whole Hz, tenths of a dB, tenths of Q), a type the band buttons offer.
// Enabled flags follow the page's bypass, which the band set decides.
std::string BandText(const BandModel& m, int b) {
    const auto i = static_cast<std::size_t>(b);
    char text[96];
    std::snprintf(text, sizeof text, "%d Hz %.2f dB Q %.2f type %d on %d", m.m_nFreq[i],
                  static_cast<double>(m.m_fGain[i]), static_cast<double>(m.m_fQ[i]), m.m_nType[i],
                  m.m_bEnabled[i]);
    return text;
}

Value MiddleBands() {
    return {"middle bands",
            [](FakeShell& s, K k, Rng& rng) {
                BandModel& m = PageOf(s, k).bands;
                for (int b = 1; b <= m.m_nBands - 2; ++b) {
                    const auto i = static_cast<std::size_t>(b);
                    m.m_nFreq[i] = Uniform(rng, kEqFreqMin, kEqFreqMax);
                    m.m_fGain[i] = static_cast<float>(Uniform(rng, kEqGainMin * 10, kEqGainMax * 10)) / 10.0f;
                    m.m_fQ[i] = static_cast<float>(Uniform(rng, 4, 1280)) / 10.0f;
                    m.m_nType[i] = Uniform(rng, EQ_TYPE_PEAK, EQ_TYPE_LOW_PASS);
                }
                m.SetBypassFlags(Uniform(rng, 0, 3) == 0);
            },
            [](FakeShell& s, K k) {
                const BandModel& m = PageOf(s, k).bands;
                std::string text = "bypass " + std::to_string(m.m_bBypass);
                for (int b = 1; b <= m.m_nBands - 2; ++b) text += "\n" + BandText(m, b);
                return text;
            }};
}

// The input pages' slot 0 as the hidden high-pass slider leaves it: on
// above 20 Hz.
Value HighPassSlot() {
    return {"slot 0",
            [](FakeShell& s, K k, Rng& rng) {
                BandModel& m = PageOf(s, k).bands;
                m.m_nFreq[0] = Uniform(rng, kEqFreqMin + 1, 300);
                m.m_nType[0] = EQ_TYPE_HIGH_PASS;
            },
            [](FakeShell& s, K k) { return BandText(PageOf(s, k).bands, 0); }};
}

// The music page's closing slot as the second high-pass stage: the hidden
// high-pass slider somewhere above 20 Hz, then "24db" in the slope combo.
Value SecondHighPassStage() {
    return {"closing slot",
            [](FakeShell& s, K k, Rng& rng) {
                auto& music = LogicOf<MusicLogic>(s, k);
                music.SetSliderAndLabel(IDC_INPUT_HP, Uniform(rng, kEqFreqMin + 1, 300));
                PageOf(s, k).host.SetComboSel(IDC_MUSIC_HP_SLOPE, 1);
                music.OnCbnSelchangeSlope();
            },
            [](FakeShell& s, K k) { return BandText(PageOf(s, k).bands, PageOf(s, k).bands.m_nBands - 1); }};
}

// The effect page's reverb set at `slot`: frequency, gain and Q (its filter
// code is the builder's own).
Value ReverbSlot(int slot) {
    const auto i = static_cast<std::size_t>(slot);
    return {"reverb slot " + std::to_string(slot),
            [=](FakeShell& s, K k, Rng& rng) {
                BandModel& m = PageOf(s, k).bands;
                m.m_nRevFreq[i] = Uniform(rng, kEqFreqMin, kEqFreqMax);
                m.m_fRevGain[i] = static_cast<float>(Uniform(rng, kEqGainMin * 10, kEqGainMax * 10)) / 10.0f;
                m.m_fRevQ[i] = static_cast<float>(Uniform(rng, 4, 1280)) / 10.0f;
            },
            [=](FakeShell& s, K k) {
                const BandModel& m = PageOf(s, k).bands;
                char text[64];
                std::snprintf(text, sizeof text, "%d Hz %.2f dB Q %.2f", m.m_nRevFreq[i],
                              static_cast<double>(m.m_fRevGain[i]), static_cast<double>(m.m_fRevQ[i]));
                return std::string(text);
            }};
}

// An output page's crossover side: frequency slider with its label and
// entry, family and slope chosen in the combos as the user does.
Value Crossover(bool high) {
    const int freq = high ? IDC_HP_FREQ : IDC_LP_FREQ;
    const int edit = high ? IDC_HP_EDIT : IDC_LP_EDIT;
    const int family = high ? IDC_HP_FAMILY : IDC_LP_FAMILY;
    const int slope = high ? IDC_HP_SLOPE : IDC_LP_SLOPE;
    return {high ? "high-pass" : "low-pass",
            [=](FakeShell& s, K k, Rng& rng) {
                auto& out = LogicOf<OutLogic>(s, k);
                FakeLabelPage& host = PageOf(s, k).host;
                host.SetComboSel(family, Uniform(rng, 0, static_cast<int>(host.combos[family].items.size()) - 1));
                high ? out.OnCbnSelchangeHpType() : out.OnCbnSelchangeLpType();
                host.SetComboSel(slope, Uniform(rng, 0, static_cast<int>(host.combos[slope].items.size()) - 1));
                high ? out.OnCbnSelchangeHpSlope() : out.OnCbnSelchangeLpSlope();
                const auto range = host.SliderRange(freq);
                out.SetSliderAndLabel(freq, Uniform(rng, range->first, range->second));
            },
            [=](FakeShell& s, K k) {
                const FakePage& page = PageOf(s, k);
                const SliderRow* row = page.logic->FindSlider(freq);
                // A filter switched off ("OFF", slope 0) goes out as code 0
                // whatever its family: the family travels with a slope only.
                const int slopeSel = page.host.ComboSel(slope).value_or(-9);
                return std::to_string(page.host.SliderPos(freq).value_or(-9999)) + " / " +
                       (row ? LabelText(page.host, row->label) : "(no row)") + " / entry " +
                       LabelText(page.host, edit) + " / family " +
                       (slopeSel == 0 ? "(off)" : std::to_string(page.host.ComboSel(family).value_or(-9))) +
                       " slope " + std::to_string(slopeSel);
            }};
}

// An output page's mute flag (the bass page keeps every bit) and face.
Value Mute() {
    return {"mute",
            [](FakeShell& s, K k, Rng& rng) {
                auto& out = LogicOf<OutLogic>(s, k);
                out.m_bMute = Uniform(rng, 0, k == K::Bass ? 3 : 1);
                out.UpdateMuteButton();
            },
            [](FakeShell& s, K k) {
                auto& out = LogicOf<OutLogic>(s, k);
                return std::to_string(out.m_bMute) + " face " +
                       std::to_string(PageOf(s, k).host.faces[out.Spec().muteButton]);
            }};
}

// The feedback suppressor's mode as the mic page's combo shows it.
Value FbcMode() {
    return {"feedback mode",
            [](FakeShell& s, K k, Rng& rng) {
                PageOf(s, k).host.SetComboSel(IDC_MIC_FBC_MODE, Uniform(rng, 0, kFbcModeCount - 1));
            },
            [](FakeShell& s, K k) {
                return std::to_string(PageOf(s, k).host.ComboSel(IDC_MIC_FBC_MODE).value_or(-9));
            }};
}

// The main window's master sliders and their value labels.
Value Masters() {
    return {"master volumes",
            [](FakeShell& s, K, Rng& rng) {
                for (std::size_t i = 0; i < MasterVolumeSliderIds.size(); ++i) {
                    // The user drags it: the slider moves, then the main window hears.
                    const int id = MasterVolumeSliderIds[i];
                    const auto range = s.controls.SliderRange(id);
                    s.controls.SetSliderPos(id, Uniform(rng, range->first, range->second));
                    s.shell.Masters().OnHScroll(id, *s.controls.SliderPos(id));
                }
            },
            [](FakeShell& s, K) {
                std::string text;
                for (std::size_t i = 0; i < MasterVolumeSliderIds.size(); ++i)
                    text += std::to_string(s.controls.SliderPos(MasterVolumeSliderIds[i]).value_or(-9)) + "/" +
                            s.controls.ControlText(MasterVolumeValueIds[i]).value_or("?") + " ";
                return text;
            }};
}

// The eight volume limits, each start at most its maximum.
Value Limits() {
    return {"volume limits",
            [](FakeShell& s, K, Rng& rng) {
                for (std::size_t i = 0; i < s.shell.m_nVolLimit.size(); i += 2) {
                    s.shell.m_nVolLimit[i + 1] = Uniform(rng, 0, kVolLimitMax);
                    s.shell.m_nVolLimit[i] = Uniform(rng, 0, s.shell.m_nVolLimit[i + 1]);
                }
            },
            [](FakeShell& s, K) {
                std::string text;
                for (const int limit : s.shell.m_nVolLimit) text += std::to_string(limit) + " ";
                return text;
            }};
}

// How the program builds the frames of one kind for a page.
using Send = std::function<Frames(FakeShell&, K)>;

// The deferred send's and the send-all's builder of `frames`.
Send Change(std::initializer_list<F> frames) {
    const std::vector<F> list(frames);
    return [list](FakeShell& s, K k) {
        Frames out;
        for (const F frame : list) {
            std::array<BYTE, FRAME_BUILD_MAX_LEN> buf{};
            out.push_back(Take(BuildChangeFrame(frame, TabOf(k), s.pages, buf.data())));
        }
        return out;
    };
}

// Every band frame the page serves (IWave::BuildBandCmd).
Frames BandFrames(FakeShell& s, K k) {
    Frames out;
    for (int b = 0; b <= PageKindInfo(k).highestBand; ++b) {
        EqBandCmd cmd;
        if (PageOf(s, k).BuildBandCmd(&cmd, b)) out.push_back(Take(cmd.data()));
    }
    return out;
}

// The effect page's echo middle bands, re-packed as effect EQ frames.
Frames EchoBandFrames(FakeShell& s, K k) {
    Frames out;
    std::array<BYTE, FRAME_BUILD_MAX_LEN> buf{};
    for (int b = 1; b <= PageKindInfo(k).bands - 2; ++b)
        out.push_back(Take(LogicOf<EffectLogic>(s, k).BuildEchoEqCmd(buf.data(), b)));
    return out;
}

// The reverb set's filter slots, as the send-all sends them.
Frames ReverbSlotFrames(FakeShell& s, K k) {
    Frames out;
    std::array<BYTE, FRAME_BUILD_MAX_LEN> buf{};
    for (const int slot : {0, PageKindInfo(k).bands - 1})
        out.push_back(Take(LogicOf<EffectLogic>(s, k).BuildReverbEqCmd(buf.data(), slot)));
    return out;
}

Frames MasterFrames(FakeShell& s, K) {
    Frames out;
    std::array<BYTE, FRAME_BUILD_MAX_LEN> buf{};
    for (int i = 0; i < kMasterVolumeCount; ++i)
        out.push_back(Take(s.shell.Masters().BuildMasterVolumeCmd(buf.data(), i)));
    return out;
}

Frames LimitFrames(FakeShell& s, K) {
    std::array<BYTE, FRAME_BUILD_MAX_LEN> buf{};
    return {Take(BuildVolumeLimitsCmd(buf.data(), s.shell.m_nVolLimit))};
}

struct Trip {
    const char* frame;
    std::vector<K> pages;  // empty: the main window's own frame
    Send send;
    std::vector<Value> values;
};

std::vector<Value> SliderValues(std::initializer_list<int> ids) {
    std::vector<Value> out;
    for (const int id : ids) out.push_back(Slider(id));
    return out;
}

const std::vector<K> kInputPages = {K::Music, K::Mic, K::Mic2};
const std::vector<K> kOutPages = {K::MainL, K::MainR, K::Bass};

std::vector<Trip> Trips() {
    return {
        {"CMD_DRC", {K::Music, K::Mic, K::Mic2, K::MainL, K::MainR, K::Bass}, Change({F::Compressor}),
         SliderValues({IDC_DRC_ATTACK, IDC_DRC_RELEASE, IDC_DRC_THRESHOLD, IDC_DRC_RATIO, IDC_DRC_KNEE})},
        {"CMD_NOISE_GATE", kInputPages, Change({F::NoiseGate}),
         {Slider(IDC_GATE_HOLD), Slider(IDC_GATE_ATTACK), Slider(IDC_GATE_RELEASE), Slider(IDC_GATE_START),
          Slider(IDC_GATE_END, IDC_GATE_START)}},
        {"CMD_ENERGY", {K::Music, K::Mic, K::Mic2, K::MainL, K::MainR}, Change({F::Energy}),
         SliderValues({IDC_ENERGY})},
        {"CMD_FBC", {K::Mic, K::Mic2}, Change({F::Fbc}), {FbcMode()}},
        {"CMD_EFFECT_PARAM", {K::Effect}, Change({F::EffectParam}),
         {Slider(IDC_EFFECT_DAMP), Slider(IDC_EFFECT_ROOM_SIZE), Slider(IDC_EFFECT_WIDTH),
          Slider(IDC_EFFECT_ECHO_PREDELAY), Slider(IDC_EFFECT_ECHO_DELAY),
          Slider(IDC_EFFECT_RIGHT_ECHO_PREDELAY), Slider(IDC_EFFECT_RIGHT_ECHO_DELAY),
          Slider(IDC_EFFECT_ECHO_DECAY), Slider(IDC_EFFECT_ECHO_DRY),
          // The device keeps the echo wet level on a 0..20 scale.
          Slider(IDC_EFFECT_ECHO_WET, 0, 5), Slider(IDC_EFFECT_REVERB_DRY), Slider(IDC_EFFECT_REVERB_WET),
          Slider(IDC_EFFECT_REVERB_PREDELAY)}},
        {"CMD_EFFECT_EQ filters", {K::Effect}, Change({F::EchoHp, F::EchoLp, F::ReverbHp, F::ReverbLp}),
         SliderValues({IDC_EFFECT_ECHO_HP, IDC_EFFECT_ECHO_LP, IDC_EFFECT_REVERB_HP, IDC_EFFECT_REVERB_LP})},
        {"CMD_EFFECT_EQ echo bands", {K::Effect}, EchoBandFrames, {MiddleBands()}},
        {"CMD_EFFECT_EQ reverb slots", {K::Effect}, ReverbSlotFrames, {ReverbSlot(0), ReverbSlot(4)}},
        {"CMD_EFFECT_VOLUME", {K::Effect}, Change({F::EchoVolume, F::ReverbVolume}),
         SliderValues({IDC_EFFECT_ECHO_VOLUME, IDC_EFFECT_REVERB_VOLUME})},
        {"CMD_EQ_BAND", {K::Music, K::Mic, K::Mic2, K::MainL, K::MainR, K::Bass}, BandFrames, {MiddleBands()}},
        {"CMD_EQ_BAND slot 0", kInputPages, BandFrames, {HighPassSlot()}},
        {"CMD_EQ_BAND 24 dB high-pass", {K::Music}, BandFrames, {SecondHighPassStage()}},
        {"CMD_DELAY", kOutPages, Change({F::Delay}), {OutSlider("delay", &OutPageSpec::delaySlider)}},
        {"CMD_PHASE", kOutPages, Change({F::Phase}), SliderValues({IDC_PHASE})},
        {"CMD_VOLUME output", kOutPages, Change({F::OutputVolume}), {OutSlider("volume", &OutPageSpec::volumeSlider), Mute()}},
        {"CMD_ROUTING", kOutPages, Change({F::Routing}),
         SliderValues({IDC_ROUTE_DIRECT, IDC_ROUTE_EFFECT, IDC_ROUTE_EFFECT_RIGHT, IDC_ROUTE_MUSIC_LEFT,
                       IDC_ROUTE_MUSIC_RIGHT})},
        {"CMD_HP_FILTER", kOutPages, Change({F::HighPass}), {Crossover(true)}},
        {"CMD_LP_FILTER", kOutPages, Change({F::LowPass}), {Crossover(false)}},
        {"CMD_VOLUME master", {}, MasterFrames, {Masters()}},
        {"SYS_VOLUME_LIMITS", {}, LimitFrames, {Limits()}},
    };
}

// The item a frame answers: its list (channel 7 is read as 6) and command;
// the command alone for the volume limits.
std::uint16_t ItemOf(const Frame& frame) {
    if (frame[FRAME_OFS_KIND] == FRAME_SYS) return frame[FRAME_OFS_CMD];
    const int list = frame[FRAME_OFS_CHANNEL] == CH_MUSIC2 ? CH_MUSIC : frame[FRAME_OFS_CHANNEL];
    return static_cast<std::uint16_t>(list << 8 | frame[FRAME_OFS_CMD]);
}

FrameWords WordsOf(const Frame& frame) {
    FrameWords words;
    words.fill(kStale);
    for (std::size_t i = 0; i < frame.size() && i < words.size(); ++i) words[i] = frame[i];
    return words;
}

// The device takes `frames`; then each item they belong to is read, in the
// connect's order, and its replies handed to `to`.
void ThroughTheDevice(const Frames& frames, FakeShell& to) {
    ItemReplies device;
    std::set<std::uint16_t> items;
    for (const Frame& frame : frames) {
        ASSERT_FALSE(frame.empty()) << "a builder sent nothing";
        ASSERT_TRUE(device.ApplyWrite(frame)) << "the device does not keep command " << int{frame[3]};
        items.insert(ItemOf(frame));
    }
    for (const ReadItem& item : ReadItemSequence) {
        if (!items.count(item.code)) continue;
        const auto request = BuildItemRequest(item.code);
        std::vector<FrameWords> replies;
        for (const auto& reply : device.Answer({request.data(), request[FRAME_OFS_LEN]}))
            replies.push_back(WordsOf(reply));
        ASSERT_EQ(static_cast<int>(replies.size()), item.frames) << std::hex << item.code;
        DispatchItemTo(to, replies, ReadItemList(item.code));
    }
}

TEST(RoundTrip, EveryFrameReadBackShowsWhatThePageSent) {
    constexpr int kRounds = 5;
    Rng rng(20261215);
    g_nDelayFlag = 0;  // the delay sliders are free
    for (const Trip& trip : Trips()) {
        const std::vector<K> pages = trip.pages.empty() ? std::vector<K>{K::Music} : trip.pages;
        for (const K kind : pages) {
            FakeShell from;
            StartForReplies(from);
            for (int round = 0; round < kRounds; ++round) {
                SCOPED_TRACE(std::string(trip.frame) + " from " +
                             (trip.pages.empty() ? "the main window" : "tab " + std::to_string(TabOf(kind))) +
                             ", round " + std::to_string(round));
                FakeShell to;  // at its defaults, as before a connect
                StartForReplies(to);
                for (const Value& v : trip.values) v.set(from, kind, rng);
                ThroughTheDevice(trip.send(from, kind), to);
                for (const Value& v : trip.values)
                    if (v.settle) v.settle(from, kind);
                for (const Value& v : trip.values)
                    EXPECT_EQ(v.shown(to, kind), v.shown(from, kind)) << v.name;
            }
        }
    }
}

}  // namespace
