// What the fuzz targets on the main window's core share: the process-wide
// device values put back to their start, the whole observable state of a
// page or of the shell as one comparable text, and the ranges every band
// model must keep.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>

#include "FuzzCheck.h"
#include "app/LinkSupervisor.h"
#include "controls/EqLimits.h"
#include "core/FakeShell.h"
#include "link/Connection.h"
#include "pages/BandModel.h"
#include "pages/PresetEq.h"

namespace fuzz {

// The values that live outside any shell, as at program start.
inline void ResetProcessValues() {
    g_bConnected = 0;
    g_nDelayFlag = 0;
    g_nEchoDelay = 0;
    g_nMainLeftDelay = 0;
    g_nMainRightDelay = 0;
    g_nBassDelay = 0;
}

inline std::string ProcessValues() {
    std::ostringstream s;
    s << "conn " << g_bConnected << " flag " << g_nDelayFlag << " echo " << g_nEchoDelay << " delays "
      << g_nMainLeftDelay << ',' << g_nMainRightDelay << ',' << g_nBassDelay << '\n';
    return s.str();
}

template <class Array>
void Put(std::ostringstream& s, const char* name, const Array& a) {
    s << name;
    for (const auto& v : a) {
        // Floats by their bits, so NaNs compare as what they are.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
            s << ' ' << std::bit_cast<std::uint32_t>(v);
        else
            s << ' ' << v;
    }
    s << '\n';
}

inline std::string BandState(const BandModel& m) {
    std::ostringstream s;
    Put(s, "freq", m.m_nFreq), Put(s, "gain", m.m_fGain), Put(s, "q", m.m_fQ), Put(s, "type", m.m_nType);
    Put(s, "on", m.m_bEnabled);
    Put(s, "afreq", m.m_nAuxFreq), Put(s, "again", m.m_fAuxGain), Put(s, "aq", m.m_fAuxQ);
    Put(s, "atype", m.m_nAuxType);
    Put(s, "rfreq", m.m_nRevFreq), Put(s, "rgain", m.m_fRevGain), Put(s, "rq", m.m_fRevQ);
    Put(s, "rtype", m.m_nRevType);
    s << "flags " << m.m_bEnergyOn << m.m_bNoiseOn << m.m_bDrcOn << ' ' << m.m_nEchoPreDelayRPct << ' '
      << m.m_nEchoDelayRPct << ' ' << m.m_bVocOn << ' ' << m.m_nVocVal << ' ' << m.m_bHpOn << m.m_bLpOn
      << ' ' << m.m_nEnergyTime << ' ' << m.m_bFbcInvalid << ' ' << m.m_nHpFamily << m.m_nHpSlope
      << m.m_nLpFamily << m.m_nLpSlope << ' ' << m.m_nLanguage << '\n';
    return s.str();
}

inline std::string ControlState(const FakeLabelPage& p) {
    std::ostringstream s;
    for (const auto& [id, pos] : p.sliders) s << "slider " << id << '=' << pos << '\n';
    for (const auto& [id, r] : p.ranges) s << "range " << id << '=' << r.first << ".." << r.second << '\n';
    for (const auto& [id, on] : p.checks) s << "check " << id << '=' << on << '\n';
    for (const auto& [id, on] : p.enabled) s << "enabled " << id << '=' << on << '\n';
    for (const auto& [id, on] : p.shown) s << "shown " << id << '=' << on << '\n';
    for (const auto& [id, l] : p.labels) s << "label " << id << '=' << l.caption << '|' << l.value << '\n';
    for (const auto& [id, t] : p.controls) s << "text " << id << '=' << t << '\n';
    for (const auto& [id, c] : p.combos) s << "combo " << id << '=' << c.sel << '/' << c.items.size() << '\n';
    s << "hp " << p.freq0 << ',' << p.type0 << " lp " << p.lastFreq << ',' << p.lastType << '\n';
    return s.str();
}

// A page as the user and the device could tell it: the preset section it
// would write, its controls and its band model (after the write, which
// derives the switch flags from the sliders).
inline std::string PageState(FakePage& page) {
    const std::string text = page.GetPresetEqText();
    return text + ControlState(page.host) + BandState(page.bands);
}

inline std::string ShellState(FakeShell& f) {
    std::string s = ControlState(f.controls) + ProcessValues();
    for (const int v : f.shell.m_nVolLimit) s += std::to_string(v) + ' ';
    s += "poll " + std::to_string(f.shell.Link().m_nPollTicks) + " input " +
         std::to_string(f.shell.Link().m_nInputReportCount) + '\n';
    for (int tab = 0; tab < kShellPageCount; ++tab) s += PageState(f.Page(tab));
    return s;
}

// Limits of a band's frequency (Hz), gain (dB) and Q.
struct EqBounds {
    int freqMin, freqMax;
    float gainMin, gainMax, qMin, qMax;
};
// What the preset writer writes and the band edits allow.
inline constexpr EqBounds kWriterBounds = {kEqFreqMin, kEqFreqMax, kEqGainMin, kEqGainMax, kEqQMin, kEqQMax};
// What a device reply can carry: a 16-bit frequency, a gain of
// ((byte - 100) x 256 + byte) / 100 and a 16-bit Q word / 100.
inline constexpr EqBounds kReplyBounds = {0, 0xFFFF, -256.0f, 400.0f, 0.0f, 655.35f};

// Stops the run when two states differ, showing the first line that does.
inline void CheckSame(const std::string& a, const std::string& b, const char* what) {
    if (a == b) return;
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    while (std::getline(sa, la) && std::getline(sb, lb) && la == lb) {
    }
    std::fprintf(stderr, "first difference:\n  %s\n  %s\n", la.c_str(), lb.c_str());
    FUZZ_CHECK(a == b, what);
}

inline bool InBounds(const EqBounds& b, int freq, float gain, float q) {
    return freq >= b.freqMin && freq <= b.freqMax && std::isfinite(gain) && gain >= b.gainMin &&
           gain <= b.gainMax && std::isfinite(q) && q >= b.qMin && q <= b.qMax;
}

// Every slot of the main, aux and reverb sets that differs from `start`
// holds a value within `bounds` (a slot nothing wrote keeps its start,
// zeros included); main types stay band types.
inline void CheckBands(const BandModel& m, const BandModel& start, const EqBounds& bounds) {
    const auto check = [&](int f, float g, float q, int f0, float g0, float q0, const char* what) {
        const bool same = f == f0 && std::bit_cast<std::uint32_t>(g) == std::bit_cast<std::uint32_t>(g0) &&
                          std::bit_cast<std::uint32_t>(q) == std::bit_cast<std::uint32_t>(q0);
        FUZZ_CHECK(same || InBounds(bounds, f, g, q), what);
    };
    for (std::size_t s = 0; s < EQ_SLOTS; ++s) {
        check(m.m_nFreq[s], m.m_fGain[s], m.m_fQ[s], start.m_nFreq[s], start.m_fGain[s], start.m_fQ[s],
              "main set stays in range");
        FUZZ_CHECK(m.m_nType[s] >= 0 && m.m_nType[s] <= 5, "main set types stay band types");
        check(m.m_nAuxFreq[s], m.m_fAuxGain[s], m.m_fAuxQ[s], start.m_nAuxFreq[s], start.m_fAuxGain[s],
              start.m_fAuxQ[s], "aux set stays in range");
        check(m.m_nRevFreq[s], m.m_fRevGain[s], m.m_fRevQ[s], start.m_nRevFreq[s], start.m_fRevGain[s],
              start.m_fRevQ[s], "reverb set stays in range");
    }
}

// Every slider that has a range stands inside it.
inline void CheckSlidersInRange(const FakeLabelPage& p) {
    for (const auto& [id, r] : p.ranges) {
        const int pos = p.sliders.at(id);
        FUZZ_CHECK(pos >= r.first && pos <= r.second, "a slider stands inside its range");
    }
}

}  // namespace fuzz
