/*
 * Holds a page's per-slot equalizer state (frequency, gain, Q, type, enable) and turns it into
 * curve data and band command frames. Slot 0 and slot m_nBands-1 are end slots. The Store methods
 * accept only bands that pass IsMiddleBand. ResetBandDefaults pins the end slots at the frequency
 * edges, disabled. FillCurveBands draws the end slots as high- and low-pass filters or as spares,
 * according to the page kind looked up from m_strEqName. BuildPageBandCmd wraps BuildBaseBandCmd
 * with a range check, the channel byte and the seal.
 */
#include "pages/BandModel.h"

#include <algorithm>

#include "controls/EqLimits.h"
#include "controls/GraphBandData.h"
#include "pages/EqBandFrame.h"
#include "pages/PageKind.h"

namespace {

// The Q given to end slots by the defaults and by the non-echo filter curve.
constexpr float kEndSlotQ = 0.7f;

}  // namespace

// Clamping to 2..EQ_SLOTS keeps the closing slot m_nBands-1 at 1 or more and inside the arrays.
BandModel::BandModel(int nBands) : m_nBands(std::clamp(nBands, 2, EQ_SLOTS)) {
    m_bEnabled.fill(1);
}

void BandModel::ResetBandDefaults() {
    for (int i = 0; i < EQ_SLOTS; ++i) {
        // Slots past m_nBands get only the lowest frequency, and their enable flags keep their
        // values.
        if (i < m_nBands) {
            m_nFreq[i] = m_nDefaultFreq[i];
            m_bEnabled[i] = 1;
        } else {
            m_nFreq[i] = kEqFreqMin;
        }
        m_fGain[i] = 0.0f;
        m_fQ[i] = 1.0f;
        m_fAuxQ[i] = 1.0f;
        m_fRevQ[i] = 1.0f;
    }
    // This runs after the first loop, so it overrides that loop for both end slots. With m_nBands
    // 2 there is no middle band: slot 0 sits at kEqFreqMin and slot 1 at kEqFreqMax.
    const int closing = m_nBands - 1;
    for (const int slot : {0, closing}) {
        m_nFreq[slot] = slot == 0 ? kEqFreqMin : kEqFreqMax;
        m_fGain[slot] = 0.0f;
        m_fQ[slot] = kEndSlotQ;
        m_nType[slot] = EQ_TYPE_NONE;
        m_bEnabled[slot] = 0;
    }
}

void BandModel::ResetEqFlatBands() {
    for (int b = 1; b <= m_nBands - 2; ++b) {
        m_nFreq[b] = m_nDefaultFreq[b];
        // The flat reset keeps the current bypass, so the middle bands stay disabled while
        // bypassed.
        m_bEnabled[b] = m_bBypass ? 0 : 1;
        m_fGain[b] = 0.0f;
        m_fQ[b] = 1.0f;
        m_nType[b] = EQ_TYPE_PEAK;
    }
}

bool BandModel::StoreDraggedBand(int band, int freqHz, float gainDb) {
    // End slots and out-of-range bands return false, and nothing is stored.
    if (!IsMiddleBand(band)) return false;
    m_nFreq[band] = freqHz;
    m_fGain[band] = gainDb;
    return true;
}

bool BandModel::StoreBandQ(int band, float q) {
    if (!IsMiddleBand(band)) return false;
    m_fQ[band] = q;
    return true;
}

bool BandModel::StoreBandType(int band, int type) {
    if (!IsMiddleBand(band)) return false;
    m_nType[band] = type;
    return true;
}

void BandModel::SetBypassFlags(bool bypass) {
    m_bBypass = bypass ? 1 : 0;
    ApplyBypassToMiddleBands();
}

bool BandModel::RecomputeBypass() {
    bool anyEnabled = false;
    // Bypass is set exactly when no middle band is enabled. With m_nBands 2 the loop is empty and
    // the result is bypassed.
    for (int b = 1; b <= m_nBands - 2; ++b) anyEnabled = anyEnabled || m_bEnabled[b] != 0;
    m_bBypass = anyEnabled ? 0 : 1;
    return m_bBypass != 0;
}

void BandModel::ApplyBypassToMiddleBands() {
    for (int b = 1; b <= m_nBands - 2; ++b) m_bEnabled[b] = m_bBypass ? 0 : 1;
}

void BandModel::FillCurveBands(GraphBandData& out, int hpFreq, int lpFreq) const {
    // An eq name with no page-kind row counts as None, so both end slots become spares.
    const PageKindRow* page = PageKindOfEqName(m_strEqName);
    const FilterSlots kind = page ? page->filterSlots : FilterSlots::None;

    // A spare is drawn as a disabled peak at kEqFreqMax with 0 dB gain.
    auto spare = [&out](int i) {
        out.freq[i] = kEqFreqMax;
        out.gain[i] = 0.0f;
        out.q[i] = 1.0f;
        out.type[i] = EQ_TYPE_PEAK;
        out.on[i] = 1;
        out.enabled[i] = 0;
    };
    auto filter = [&](int i, int freq, int type) {
        out.freq[i] = freq;
        out.type[i] = type;
        out.on[i] = 1;
        // Echo pages show the end slot's stored gain and enable flag. Other kinds draw a fixed,
        // enabled 0 dB filter with Q 0.7.
        if (kind == FilterSlots::Echo) {
            out.gain[i] = m_fGain[i];
            out.q[i] = 1.0f;
            out.enabled[i] = m_bEnabled[i];
        } else {
            out.gain[i] = 0.0f;
            out.q[i] = kEndSlotQ;
            out.enabled[i] = 1;
        }
    };

    const int closing = m_nBands - 1;
    for (int i = 0; i < EQ_SLOTS; ++i) {
        if (IsMiddleBand(i)) {
            out.freq[i] = m_nFreq[i];
            out.gain[i] = m_fGain[i];
            out.q[i] = m_fQ[i];
            out.type[i] = m_nType[i];
            out.on[i] = 1;
            out.enabled[i] = m_bEnabled[i];
        } else if (kind != FilterSlots::None && i == 0) {
            filter(i, hpFreq, EQ_TYPE_HIGH_PASS);
        } else if (kind != FilterSlots::None && i == closing) {
            filter(i, lpFreq, EQ_TYPE_LOW_PASS);
        } else {
            spare(i);
        }
    }
}

EqBandCmd* BandModel::BuildBaseBandCmd(EqBandCmd& out, int band) const {
    namespace f = eq_band_frame;
    // On a rejected slot, out is returned untouched and the result is null.
    if (!IsSlot(band)) return nullptr;
    InitWriteFrame(out.data(), LEN_EQ_BAND, CMD_EQ_BAND, kEqBandInitialChannel);
    out[f::kOn] = 1;
    out[f::kEnabled] = static_cast<BYTE>(m_bEnabled[band] & 0xFF);
    out[f::kBand] = static_cast<BYTE>(band);
    // The checksum is zeroed here. BuildPageBandCmd seals the frame after setting the channel.
    out[f::kChecksum] = 0;
    PutFrameWord(out, f::kGain, EqGainWord(m_fGain[band]));
    const int freq = m_nFreq[band];
    PutFrameWord(out, f::kFreq, static_cast<unsigned>(freq));
    // An end slot at its edge frequency is sent with kOn 0. That is slot 0 at kEqFreqMin or the
    // closing slot at kEqFreqMax, where ResetBandDefaults places them.
    if ((band == 0 && freq == kEqFreqMin) || (band == m_nBands - 1 && freq == kEqFreqMax)) {
        out[f::kOn] = 0;
    }
    PutFrameWord(out, f::kQ, EqQWord(m_fQ[band]));
    out[f::kFilterCode] = static_cast<BYTE>(FilterCodeOfType(m_nType[band]));
    return &out;
}

EqBandCmd* BandModel::BuildPageBandCmd(EqBandCmd& out, int band, BYTE channel,
                                       int highestBand) const {
    // out is initialized before the checks, so on a null return it holds the freshly initialized
    // frame, not older content.
    InitEqBandFrame(out);
    // The upper bound is the smaller of highestBand and EQ_SLOTS-1. Example: band 5 with
    // highestBand 3 returns null.
    if (band < 0 || band > std::min(highestBand, EQ_SLOTS - 1)) return nullptr;
    if (!BuildBaseBandCmd(out, band)) return nullptr;
    // This replaces the initial channel set by BuildBaseBandCmd before the frame is sealed, so the
    // seal covers the final channel.
    out[FRAME_OFS_CHANNEL] = channel;
    SealFrame(out.data());
    return &out;
}

int BandModel::StoreRxFrequency(const EqBandCmd& frame) {
    // The slot comes from the frame's band byte. A slot that fails IsSlot changes nothing, and the
    // result is 0 in every case.
    const int slot = frame[eq_band_frame::kBand];
    if (IsSlot(slot)) m_nFreq[slot] = FrameWord(frame, eq_band_frame::kFreq);
    return 0;
}

void BandModel::StoreFilterFreq(FilterSlot slot, int freqHz) {
    // The last index comes from m_nBands, and the reverb frequencies use the same first and last
    // indices as the main ones.
    const auto last = static_cast<std::size_t>(m_nBands - 1);
    switch (slot) {
    case FilterSlot::MainFirst: m_nFreq[0] = freqHz; break;
    case FilterSlot::MainLast: m_nFreq[last] = freqHz; break;
    case FilterSlot::ReverbFirst: m_nRevFreq[0] = freqHz; break;
    case FilterSlot::ReverbLast: m_nRevFreq[last] = freqHz; break;
    }
}
