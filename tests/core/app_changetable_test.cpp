// The change table: one row per private message, the timer each arms and
// what fires.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "app/ChangeTable.h"
#include "pages/PageKind.h"

namespace {

// Tab indexes of the pages as the change table takes them; the cases below also pass bare numbers
// for the other tabs.
constexpr int kMicTab = 1;
constexpr int kEffectTab = 3;
constexpr int kMainRTab = 5;

// "msg 0x466": a row's message for failure reports.
std::string MsgText(unsigned msg) {
    // Sixteen bytes hold "msg 0x" (6), up to eight hex digits of an unsigned and the terminator,
    // 15 in all.
    char text[16];
    std::snprintf(text, sizeof text, "msg 0x%X", msg);
    return text;
}

// The list below is every message the table must answer; its size equal to the table's row count,
// together with one distinct row found per message, means the table has these rows and no others.
TEST(ChangeTable, EveryMessageHasOneRow) {
    const unsigned messages[] = {WM_GRAPHWAVE_QCHANGE,
                                 WM_GRAPHWAVE_BANDCHANGE,
                                 WM_BAND_GAIN_CHANGED,
                                 WM_BAND_Q_CHANGED,
                                 WM_BAND_TYPE_CHANGED,
                                 WM_BAND_FREQ_CHANGED,
                                 WM_DELAY_CHANGED,
                                 WM_COMPRESSOR_CHANGED,
                                 WM_FBC_MODE_CHANGED,
                                 WM_NOISE_GATE_CHANGED,
                                 WM_EFFECT_PARAM_CHANGED,
                                 WM_ECHO_HP_CHANGED,
                                 WM_ECHO_LP_CHANGED,
                                 WM_REVERB_HP_CHANGED,
                                 WM_REVERB_LP_CHANGED,
                                 WM_FILTER_SLIDER_CHANGED,
                                 WM_BAND_EDIT_FOCUS,
                                 WM_INPUT_SOURCE_CHANGED,
                                 WM_BASS_LP_CHANGED,
                                 WM_MAINOUT_VOLUME_CHANGED,
                                 WM_MAINOUT2_VOLUME_CHANGED,
                                 WM_BASSOUT_VOLUME_CHANGED,
                                 WM_ECHO_VOLUME_CHANGED,
                                 WM_REVERB_VOLUME_CHANGED,
                                 WM_PHASE_CHANGED,
                                 WM_ENERGY_CHANGED,
                                 WM_ROUTE_DIRECT_CHANGED,
                                 WM_ROUTE_EFFECT_LEFT_CHANGED,
                                 WM_ROUTE_EFFECT_RIGHT_CHANGED,
                                 WM_ROUTE_MUSIC_LEFT_CHANGED,
                                 WM_ROUTE_MUSIC_RIGHT_CHANGED,
                                 WM_BASS_HP_CHANGED,
                                 WM_MAIN_HP_CHANGED,
                                 WM_MAIN_LP_CHANGED,
                                 WM_MAIN2_HP_CHANGED,
                                 WM_MAIN2_LP_CHANGED,
                                 WM_HP_SLIDER_CHANGED,
                                 WM_LP_SLIDER_CHANGED,
                                 WM_QUERY_USAGE,
                                 WM_AUTO_CONNECT};
    // Compared first so that a row added to the table without a message here fails even when every
    // lookup below succeeds.
    EXPECT_EQ(ChangeRows().size(), std::size(messages));
    // Rows are collected by address: two messages resolving to the same row make the insert return
    // false.
    std::set<const ChangeRow*> rows;
    for (unsigned msg : messages) {
        const ChangeRow* row = FindChangeRow(msg);
        ASSERT_NE(row, nullptr) << std::hex << msg;
        EXPECT_EQ(row->msg, msg);
        EXPECT_TRUE(rows.insert(row).second) << MsgText(msg);
        // Only the two crossover slider handlers answer 0.
        const bool slider = msg == WM_HP_SLIDER_CHANGED || msg == WM_LP_SLIDER_CHANGED;
        EXPECT_EQ(row->result, slider ? 0 : 1) << MsgText(row->msg);
    }
    // FindChangeRow looks up by message only, so a message with no row and a timer id both give
    // null rather than some nearby row.
    EXPECT_EQ(FindChangeRow(0x470), nullptr);
    EXPECT_EQ(FindChangeRow(IDT_MASTER_VOLUME), nullptr);
}

TEST(ChangeTable, TimerIdsOfTheRows) {
    struct Case {
        unsigned msg;
        int tab;
        int band;
        plat::TimerId id;
    };
    // In the expected ids the band sits in bits 24-31 and the tab in bits 16-23 above the low 16
    // bits, e.g. gain on band 3 of tab 1 gives 0x03010468; an expected 0 marks a row that goes at
    // once and arms no timer.
    const Case cases[] = {
        {WM_BAND_GAIN_CHANGED, kMicTab, 3, 0x03010468},
        {WM_GRAPHWAVE_BANDCHANGE, 2, 4, 0x04020467},
        {WM_FILTER_SLIDER_CHANGED, 0, 8, 0x0800047A},
        // Q, type and frequency merge on the drag's band timer on the Effect
        // page, and go at once elsewhere.
        {WM_BAND_Q_CHANGED, kEffectTab, 2, 0x02030467},
        {WM_BAND_TYPE_CHANGED, kEffectTab, 0, 0x00030467},
        {WM_GRAPHWAVE_QCHANGE, kEffectTab, 1, 0x01030467},
        {WM_BAND_Q_CHANGED, kMicTab, 2, 0},
        {WM_BAND_FREQ_CHANGED, 0, 2, 0},
        // Route 1529 on MainR sends both effect messages: two page timers.
        {WM_ROUTE_EFFECT_LEFT_CHANGED, kMainRTab, 0, 0x50487},
        {WM_ROUTE_EFFECT_RIGHT_CHANGED, kMainRTab, 0, 0x50488},
        {WM_COMPRESSOR_CHANGED, 0, 0, 0x46D},
        // Fixed timers ignore the tab.
        {WM_MAINOUT2_VOLUME_CHANGED, 2, 0, 0x480},
        {WM_QUERY_USAGE, 6, 0, 0x492},
        {WM_BAND_EDIT_FOCUS, kMicTab, 3, 0},
        {WM_HP_SLIDER_CHANGED, 4, 0, 0},
        {WM_AUTO_CONNECT, 0, 0, 0},
    };
    // ASSERT stops at a missing row, since ChangeTimerId dereferences it.
    for (const Case& c : cases) {
        const ChangeRow* row = FindChangeRow(c.msg);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(ChangeTimerId(*row, c.tab, c.band), c.id) << MsgText(row->msg) << " tab " << c.tab;
    }
}

TEST(ChangeTable, WhatFiresForEachTimer) {
    // Every timer a row arms is the timer of a row that builds frames, on the
    // page of its id or of the row.
    for (const ChangeRow& row : ChangeRows()) {
        // A row that arms no timer must carry no timer message, or FindTimerRow below would be
        // asked about a timer that never runs.
        if (row.timer == ChangeTimer::None) {
            EXPECT_EQ(row.timerMsg, 0u) << MsgText(row.msg);
            continue;
        }
        const ChangeRow* fires = FindTimerRow(row.timerMsg);
        ASSERT_NE(fires, nullptr) << MsgText(row.msg);
        EXPECT_NE(fires->frame, ChangeFrame::None) << MsgText(row.msg);
        // Fixed timers carry no tab in their id, so the row they fire must know its page itself
        // (frameTab set) or need none (the usage query); page timers fire a row without a tab of
        // its own, which then takes the tab from the id.
        const bool fixed = row.timer == ChangeTimer::Fixed;
        EXPECT_EQ(fires->frameTab != kNoTab || fires->frame == ChangeFrame::UsageQuery, fixed)
            << MsgText(row.msg);
    }
    // The Q change has no timer row of its own: on the Effect page it merges into the drag's band
    // timer, whose fired row builds the band frame.
    EXPECT_EQ(FindTimerRow(WM_BAND_Q_CHANGED), nullptr);
    EXPECT_EQ(FindTimerRow(WM_GRAPHWAVE_BANDCHANGE)->frame, ChangeFrame::BandFrame);
    EXPECT_EQ(FindTimerRow(WM_BASS_LP_CHANGED)->frameTab, PageKindInfo(PageKind::Bass).tab);
    EXPECT_EQ(FindTimerRow(WM_MAIN2_LP_CHANGED)->frameTab, PageKindInfo(PageKind::MainR).tab);
}

// byTab maps the generic crossover slider messages to the page's own message; tabs 0 to 3 have
// none, so 0 there means the slider message is not forwarded.
TEST(ChangeTable, CrossoverSlidersGoByTab) {
    const ChangeRow* hp = FindChangeRow(WM_HP_SLIDER_CHANGED);
    const ChangeRow* lp = FindChangeRow(WM_LP_SLIDER_CHANGED);
    for (int tab = 0; tab < 4; ++tab) {
        EXPECT_EQ(hp->byTab[tab], 0u);
        EXPECT_EQ(lp->byTab[tab], 0u);
    }
    EXPECT_EQ(hp->byTab[4], WM_MAIN_HP_CHANGED);
    EXPECT_EQ(hp->byTab[5], WM_MAIN2_HP_CHANGED);
    EXPECT_EQ(hp->byTab[6], WM_BASS_HP_CHANGED);
    EXPECT_EQ(lp->byTab[4], WM_MAIN_LP_CHANGED);
    EXPECT_EQ(lp->byTab[5], WM_MAIN2_LP_CHANGED);
    EXPECT_EQ(lp->byTab[6], WM_BASS_LP_CHANGED);
    // Each names a row of that tab's page.
    for (int tab = 4; tab < 7; ++tab) {
        // The mapped message must build frames for the same tab it was chosen for, so a swapped
        // entry (say MainL's message under MainR) fails here.
        EXPECT_EQ(FindChangeRow(hp->byTab[tab])->frameTab, tab);
        EXPECT_EQ(FindChangeRow(lp->byTab[tab])->frameTab, tab);
    }
}

}  // namespace
