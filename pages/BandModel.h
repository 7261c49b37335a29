// The band model of a channel page: 33 band slots in three parallel band
// sets, the page's enabled flags and bypass, and the values the derived
// pages keep. Qt-free; `Page` derives from it so the field names read the
// same in every page.
//
// Slots. Slot 0 is the page's high-pass slot and slot m_nBands-1 its closing
// slot (the low-pass slot); slots 1 .. m_nBands-2 are the middle (user) bands.
// On the music and mic pages the device numbers three fixed bands and then its
// low-pass after the middle bands (slots m_nBands-1 .. m_nBands+2). All other
// slots from m_nBands on are spare.
//
// Band sets:
//   main   m_nFreq, m_fGain, m_fQ, m_nType (EqFilterType), m_bEnabled: the EQ
//          as the user sees and edits it; frames and the graph use it.
//   aux    m_nAuxFreq, m_fAuxGain, m_fAuxQ, m_nAuxType: each slot as the
//          device last reported it, device filter code unchanged.
//   reverb m_nRevFreq, m_fRevGain, m_fRevQ, m_nRevType: the effect page's
//          reverb EQ, device filter codes unchanged.
//
// Every operation takes any band index: one outside its range is refused and
// nothing is read or written.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/GraphBandData.h"
#include "link/DeviceFrame.h"

// Band slots of every page: the graph's block has one entry per slot.
inline constexpr int EQ_SLOTS = GRAPH_BAND_SLOTS;

// The filter slots of the main and the reverb set: slot 0 and the closing
// slot (m_nBands - 1) of each.
enum class FilterSlot : unsigned char { MainFirst, MainLast, ReverbFirst, ReverbLast };

class BandModel {
public:
    // nBands is the page's slot count including slot 0 and the closing slot;
    // it is held to 2..33 so every slot a page names lies in the arrays.
    explicit BandModel(int nBands);
    virtual ~BandModel() = default;

    // --- fields, in the page's declaration order --------------------------
    std::array<int, EQ_SLOTS> m_nRevFreq{};
    std::array<float, EQ_SLOTS> m_fRevGain{};
    std::array<float, EQ_SLOTS> m_fRevQ{};
    std::array<int, EQ_SLOTS> m_nRevType{};
    std::array<float, EQ_SLOTS> m_fAuxGain{};
    std::array<int, EQ_SLOTS> m_nAuxType{};
    std::array<int, EQ_SLOTS> m_nAuxFreq{};
    std::array<float, EQ_SLOTS> m_fAuxQ{};
    std::array<int, EQ_SLOTS> m_nFreq{};
    std::array<float, EQ_SLOTS> m_fGain{};
    std::array<float, EQ_SLOTS> m_fQ{};
    std::array<int, EQ_SLOTS> m_nType{};
    std::array<int, EQ_SLOTS> m_bEnabled{};  // every entry 1 at construction
    int m_nBands;

    // Values the derived pages use; the base only zeroes them.
    int m_bEnergyOn = 0;
    int m_bNoiseOn = 0;
    int m_bDrcOn = 0;
    int m_nEchoPreDelayRPct = 0;
    int m_nEchoDelayRPct = 0;
    int m_bVocOn = 0;
    int m_nVocVal = 0;
    int m_bHpOn = 0;
    int m_bLpOn = 0;
    int m_nEnergyTime = 0;
    int m_bFbcInvalid = 0;
    int m_nHpFamily = 0;
    int m_nHpSlope = 0;
    int m_nLpFamily = 0;
    int m_nLpSlope = 0;

    int m_nLanguage = 0;                    // 0 zh, 1 en, 2 th, 3 vi, 4 id
    std::string m_strEqName = "[eq]";       // decides the page kind (pages/PageKind.h)
    std::array<int, EQ_SLOTS> m_nDefaultFreq{};
    // High-pass caption in the five languages, then low-pass caption in the
    // five languages (UTF-8); filled by the music and mic pages.
    std::array<const char*, 10> m_pszFilterCaptions{"", "", "", "", "", "", "", "", "", ""};
    std::uint8_t m_bBypass = 0;             // "EQ PASS": no middle band enabled
    int m_nEqAreaBottom = -1;               // set when the band controls exist
    int m_nEqAreaRight = -1;

    // --- slot queries -------------------------------------------------------
    int GetBandCount() const { return m_nBands; }
    bool IsMiddleBand(int band) const { return band >= 1 && band <= m_nBands - 2; }
    static bool IsSlot(int band) { return band >= 0 && band < EQ_SLOTS; }

    // --- band operations (data only; the page updates its controls) --------

    // Every slot below m_nBands to its default frequency and enabled; every
    // other slot to 20 Hz (enabled left). Every slot 0 dB, Q 1.0, aux and
    // reverb Q 1.0. Slot 0 and the closing slot then 20 / 20000 Hz, 0 dB,
    // Q 0.7, type 0, disabled. Middle-band types and the other aux and reverb
    // values are left.
    void ResetBandDefaults();

    // Every middle band to its default frequency, 0 dB, Q 1.0, peaking, and
    // enabled unless the page is bypassed. Slot 0 and the closing slot are
    // left.
    void ResetEqFlatBands();

    // Stores a dragged middle band; false (nothing stored) for any other slot.
    bool StoreDraggedBand(int band, int freqHz, float gainDb);

    // Stores a middle band's Q; false for any other slot.
    bool StoreBandQ(int band, float q);

    // Stores a middle band's type; false for any other slot.
    bool StoreBandType(int band, int type);

    // m_bBypass = bypass; every middle band enabled when not bypassed, else
    // disabled.
    void SetBypassFlags(bool bypass);

    // m_bBypass = 1 unless some middle band is enabled (also with no middle
    // band); returns it.
    bool RecomputeBypass();

    // Every middle band enabled when not bypassed, else disabled (the
    // enabled part of a refresh from the main set).
    void ApplyBypassToMiddleBands();

    // Fills all 33 slots of the graph's block. The page kind of m_strEqName
    // (pages/PageKind.h) decides slot 0 and the closing slot: the Effect page
    // draws them as the echo filters at hpFreq / lpFreq (Q 1.0, main-set gain
    // and enabled); the output pages as the crossover filters at hpFreq /
    // lpFreq (0 dB, Q 0.7, enabled); the input pages and a name of no kind
    // as spare slots. A spare slot is 20000 Hz, 0 dB, Q 1.0, peaking, on,
    // disabled.
    void FillCurveBands(GraphBandData& out, int hpFreq, int lpFreq) const;

    // The base band frame of `band` from the main set, channel byte 1 and
    // checksum 0 (never sent as it is). Returns &out, or nullptr for a slot
    // outside 0..32 with `out` untouched.
    [[nodiscard]] EqBandCmd* BuildBaseBandCmd(EqBandCmd& out, int band) const;

    // The per-page band frame: `out` gets InitEqBandFrame's state; for a band
    // from 0 to `highestBand` the base frame is built with `channel` in byte 4
    // and the checksum sealed, and &out is returned. For any other band `out`
    // keeps the initial state (channel 1, band 0, checksum 0) and nullptr is
    // returned, so the caller can tell there is no frame to send.
    [[nodiscard]] EqBandCmd* BuildPageBandCmd(EqBandCmd& out, int band, BYTE channel,
                                              int highestBand) const;

    // Stores the frame's frequency (bytes 10-11) in m_nFreq of the frame's
    // slot (byte 7); a slot number past the arrays is ignored. Returns 0: no
    // further frame is to be queued.
    int StoreRxFrequency(const EqBandCmd& frame);

    // Stores `freqHz` as the frequency of filter slot `slot`; its type and
    // every other field stay as they are.
    void StoreFilterFreq(FilterSlot slot, int freqHz);
};
