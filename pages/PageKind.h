// The seven channel page kinds and what tells them apart, in one table:
// tab, dialog template, EQ name, preset section, device channel, band slots.
// Every decision "which page is this" goes through this table; nothing else
// compares EQ names. Qt-free.
//
// A page is identified by its EQ name (BandModel::m_strEqName), matched
// exactly, letter case included; a name of no row (the base "[eq]") is no
// kind: its filter slots are drawn as spare slots and it has no preset block.
#pragma once

#include <array>
#include <string_view>

#include "link/DeviceFrame.h"
#include "res/DialogTemplates.h"

enum class PageKind { Music, Mic, Mic2, Effect, MainL, MainR, Bass };
// The channel pages, one per tab of the main window (tabs 0..6).
inline constexpr int kPageCount = 7;

// How the graph draws a page's slot 0 and closing slot.
enum class FilterSlots {
    None,    // spare slots (the input pages keep their filters elsewhere)
    Echo,    // the echo high-pass and low-pass sliders, gain and enabled flag of the slot
    Output,  // the crossover sliders, 0 dB, Q 0.7, always enabled
};

struct PageKindRow {
    PageKind kind;
    int tab;                        // tab index of the main window, 0..6
    int templateId;                 // the page's dialog template
    std::string_view eqName;        // m_strEqName
    std::string_view section;       // preset file section header
    int sectionFirstLine;           // the EQ block starts this many lines after the header
    BYTE channel;                   // DeviceChannel of the page's parameter frames
    BYTE bandCmdChannel;            // byte 4 of the page's IWave band frame
    int bands;                      // m_nBands: slot 0, middle bands, closing slot
    int hiddenBands;                // device bands after the closing slot without controls
    int highestBand;                // highest slot the page's band frame serves
    FilterSlots filterSlots;
};

// Rows in tab order. The Effect page's band frame carries channel 7, which
// marks it for repacking into an effect EQ frame before it is sent; its
// section has the "///echo" line before the EQ block.
inline constexpr std::array<PageKindRow, kPageCount> kPageKinds = {{
    {PageKind::Music, 0, res::IDD_PAGE_MUSIC, "[music eq]", "[MUSIC_DATA]", 1, CH_MUSIC, CH_MUSIC,
     9, 3, 11, FilterSlots::None},
    {PageKind::Mic, 1, res::IDD_PAGE_MIC, "[mic eq]", "[MIC1_DATA]", 1, CH_MIC1, CH_MIC1, 14, 3,
     16, FilterSlots::None},
    {PageKind::Mic2, 2, res::IDD_PAGE_MIC2, "[mic2 eq]", "[MIC2_DATA]", 1, CH_MIC2, CH_MIC2, 14,
     3, 16, FilterSlots::None},
    {PageKind::Effect, 3, res::IDD_PAGE_EFFECT, "[effect eq]", "[EFF_DATA]", 2, CH_EFFECT,
     CH_MUSIC2, 5, 0, 4, FilterSlots::Echo},
    {PageKind::MainL, 4, res::IDD_PAGE_MAINOUT, "[main eq]", "[OUTL_DATA]", 1, CH_MAIN_LEFT,
     CH_MAIN_LEFT, 33, 0, 32, FilterSlots::Output},
    {PageKind::MainR, 5, res::IDD_PAGE_MAINOUT2, "[main2 eq]", "[OUTR_DATA]", 1, CH_MAIN_RIGHT,
     CH_MAIN_RIGHT, 33, 0, 32, FilterSlots::Output},
    {PageKind::Bass, 6, res::IDD_PAGE_BASSOUT, "[bass eq]", "[SUB_DATA]", 1, CH_BASS, CH_BASS, 7,
     0, 6, FilterSlots::Output},
}};

// The row of `kind`.
constexpr const PageKindRow& PageKindInfo(PageKind kind) {
    return kPageKinds[static_cast<std::size_t>(kind)];
}

// The row whose EQ name equals `eqName` exactly, or nullptr.
constexpr const PageKindRow* PageKindOfEqName(std::string_view eqName) {
    for (const PageKindRow& row : kPageKinds)
        if (row.eqName == eqName) return &row;
    return nullptr;
}

// Tab index of the page of `kind`.
constexpr int TabOf(PageKind kind) { return PageKindInfo(kind).tab; }

// Whether the page of `kind` shows its band controls in groups with PREV and
// NEXT (Music, Mic and Mic2 in two halves, MainL and MainR in groups of six);
// Effect and Bass show all their bands at once.
constexpr bool HasBandGroups(PageKind kind) { return kind != PageKind::Effect && kind != PageKind::Bass; }

// The row of tab `tab`, or nullptr for a tab outside 0..6.
constexpr const PageKindRow* PageKindOfTab(int tab) {
    return (tab >= 0 && tab < kPageCount) ? &kPageKinds[static_cast<std::size_t>(tab)]
                                              : nullptr;
}

// HasBandGroups of the page of tab `tab`; false for a tab outside 0..6.
constexpr bool TabHasBandGroups(int tab) {
    const PageKindRow* row = PageKindOfTab(tab);
    return row && HasBandGroups(row->kind);
}

namespace page_kind_checks {
constexpr bool RowsConsistent() {
    for (std::size_t i = 0; i < kPageKinds.size(); ++i) {
        const PageKindRow& r = kPageKinds[i];
        if (static_cast<std::size_t>(r.kind) != i || r.tab != static_cast<int>(i)) return false;
        // The device's bands follow the closing slot; all fit the 33 slots.
        if (r.highestBand != r.bands - 1 + r.hiddenBands || r.highestBand > 32) return false;
        if (r.bands < 2) return false;
    }
    return true;
}
static_assert(RowsConsistent(), "page kind rows: order, tabs and band counts");
}  // namespace page_kind_checks
