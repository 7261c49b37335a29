// An output page (main left, main right or bass) as plain maps: every
// control of its template that the logic reaches, a band model set up as
// the page's constructor sets it, and the page's logic, reset and
// initialised as after OnInitDialog.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FakeLabelPage.h"
#include "pages/BandModel.h"
#include "pages/BassOutLogic.h"
#include "pages/MainOutLogic.h"
#include "pages/OutControls.h"
#include "res/ControlIds.h"

// The fake's filter-slot hooks write the band model, as the real page does.
struct OutHost : FakeLabelPage {
    explicit OutHost(BandModel& b) : bands(b) {}
    BandModel& bands;
    int HighPassFreq() const override { return bands.m_nFreq[0]; }
    void StoreHighPassSlot(int f, int t) override {
        bands.m_nFreq[0] = f;
        bands.m_nType[0] = t;
    }
    void StoreLowPassSlot(int f, int t) override {
        const auto last = static_cast<std::size_t>(bands.m_nBands - 1);
        bands.m_nFreq[last] = f;
        bands.m_nType[last] = t;
    }
};

// Every control of output page `page` that its logic reaches, on `host`:
// the sliders of its slider table (at 0, no range until a reset), the
// value labels, entries, captions and the four filter combos (empty).
inline void AddOutControls(FakeLabelPage& host, OutPage page) {
    for (const SliderRow& c : OutSliders(page)) host.Slider(c.id, 0);
    for (int label : {IDC_DRC_THRESHOLD_LABEL, IDC_DRC_ATTACK_LABEL, IDC_DRC_RELEASE_LABEL,
                      IDC_DRC_RATIO_LABEL, IDC_DRC_KNEE_LABEL, IDC_PHASE_LABEL,
                      IDC_ROUTE_DIRECT_LABEL, IDC_ROUTE_EFFECT_LABEL, IDC_ROUTE_EFFECT_RIGHT_LABEL,
                      IDC_ROUTE_MUSIC_LEFT_LABEL, IDC_ROUTE_MUSIC_RIGHT_LABEL, IDC_HP_LABEL,
                      IDC_LP_LABEL})
        host.WithLabel(label);
    for (int id : {IDC_HP_EDIT, IDC_LP_EDIT, IDC_HP_FAMILY_CAPTION, IDC_HP_SLOPE_CAPTION,
                   IDC_LP_FAMILY_CAPTION, IDC_LP_SLOPE_CAPTION})
        host.Control(id);
    for (int id : {IDC_HP_FAMILY, IDC_HP_SLOPE, IDC_LP_FAMILY, IDC_LP_SLOPE})
        host.WithCombo(id, {}, -1);
    if (page == OutPage::Bass) {
        host.WithLabel(IDC_BASS_DELAY_LABEL).WithLabel(IDC_BASS_VOLUME_LABEL).Control(IDC_BASS_MUTE);
    } else {
        host.WithLabel(IDC_OUT_DELAY_LABEL).WithLabel(IDC_ENERGY_LABEL)
            .WithLabel(IDC_OUT_LEFT_VOLUME_LABEL).WithLabel(IDC_OUT_RIGHT_VOLUME_LABEL)
            .Control(IDC_OUT_LEFT_MUTE).Control(IDC_OUT_RIGHT_MUTE)
            .Control(IDC_OUT_LEFT_CAPTION).Control(IDC_OUT_RIGHT_CAPTION)
            .Control(IDC_PAGE_PREV).Control(IDC_PAGE_NEXT);
    }
}

struct OutFixture {
    explicit OutFixture(OutPage page)
        : page(page), bands(PageKindInfo(OutPageSpecOf(page).kind).bands), host(bands) {
        InitOutBandModel(bands, page);
        AddOutControls(host, page);
        if (page == OutPage::Bass) {
            auto logic = std::make_unique<BassOutLogic>(host, bands);
            out = logic.get();
            owned = std::move(logic);
        } else {
            auto logic = std::make_unique<MainOutLogic>(host, bands, page);
            main = logic.get();
            out = logic.get();
            owned = std::move(logic);
        }
        out->ResetBandDefaults(1);
        out->InitPage();
        host.sent.clear();
        host.log.clear();
    }

    std::vector<BYTE> Frame(BYTE* (OutLogic::*build)(BYTE*)) {
        std::array<BYTE, 32> buf{};
        (out->*build)(buf.data());
        return {buf.begin(), buf.begin() + buf[1]};
    }
    int Pos(int id) const { return host.sliders.at(id); }
    int Sel(int combo) const { return host.combos.at(combo).sel; }
    std::size_t Items(int combo) const { return host.combos.at(combo).items.size(); }
    // Selects `sel` in combo `id` as the user does (the handler follows).
    void Pick(int id, int sel) { host.combos.at(id).sel = sel; }

    OutPage page;
    BandModel bands;
    OutHost host;
    std::unique_ptr<OutLogic> owned;
    OutLogic* out = nullptr;
    MainOutLogic* main = nullptr;  // null on the bass page
};

// A frame with its checksum (low byte of the sum of bytes 1 .. L-2), computed
// here independently of the program.
inline std::vector<BYTE> Sealed(std::vector<BYTE> bytes) {
    unsigned sum = 0;
    for (std::size_t i = 1; i < bytes.size(); ++i) sum += bytes[i];
    bytes.push_back(static_cast<BYTE>(sum & 0xFF));
    return bytes;
}
