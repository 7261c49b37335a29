// The reply dispatcher on the shell fixture: replies handed over as the
// connect hands them, with the list of the request in flight, and short
// ways to read what a page or the main window then shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ReplyDispatcher.h"
#include "core/FakeShell.h"
#include "core/ReplyWords.h"
#include "link/Connection.h"
#include "pages/EffectLogic.h"
#include "pages/InputPageLogic.h"
#include "pages/PageKind.h"
#include "res/ControlIds.h"

inline constexpr int kMusicTab = 0, kMicTab = 1, kMic2Tab = 2, kEffectTab = 3, kMainLTab = 4,
                     kMainRTab = 5, kBassTab = 6;

// Starts `f` as the window starts, with what the connect needs besides: the
// effect-group combo's sixteen groups, and the value labels that the window
// pages bind over their template's statics as two-part labels.
inline void StartForReplies(FakeShell& f) {
    f.Start();
    std::vector<std::string> groups;
    for (int g = 1; g <= 16; ++g) groups.push_back("Group " + std::to_string(g));
    f.controls.WithCombo(IDC_MAIN_EFFECT_GROUP, groups, 0);
    for (const int tab : {kMusicTab, kMicTab, kMic2Tab})
        for (const SliderRow& s : dynamic_cast<InputPageLogic&>(*f.Page(tab).logic).Sliders())
            f.Page(tab).host.WithLabel(s.label);
    for (const SliderRow& c : kEffectSliders) f.Page(kEffectTab).host.WithLabel(c.label);
}

// The replies of one item in a row, after its request for list `list`;
// the dispatcher's answers.
inline std::vector<int> DispatchItemTo(FakeShell& f, const std::vector<FrameWords>& replies, int list) {
    f.shell.m_nReplyChannel = list;
    f.shell.OnItemRequested(static_cast<std::uint16_t>(list << 8));
    std::vector<int> answers;
    for (const FrameWords& r : replies) answers.push_back(f.shell.DispatchDeviceFrame(r));
    return answers;
}

class ReplyTest : public ::testing::Test {
protected:
    ReplyTest() {
        g_nDelayFlag = 0;
        g_nEchoDelay = 0;
        g_nMainLeftDelay = 0;
        g_nMainRightDelay = 0;
        g_nBassDelay = 0;
        StartForReplies(f);
    }

    // Hands `reply` to the dispatcher while list `list` is requested.
    int Dispatch(const FrameWords& reply, int list) {
        f.shell.m_nReplyChannel = list;
        return f.shell.DispatchDeviceFrame(reply);
    }
    // The replies of one item in a row, after its request; the answers.
    std::vector<int> DispatchItem(const std::vector<FrameWords>& replies, int list) {
        return DispatchItemTo(f, replies, list);
    }

    FakePage& Page(int tab) { return f.Page(tab); }
    BandModel& Bands(int tab) { return f.Page(tab).bands; }
    template <class T>
    T& Logic(int tab) {
        return *dynamic_cast<T*>(f.Page(tab).logic.get());
    }
    int Pos(int tab, int id) { return f.Page(tab).host.SliderPos(id).value_or(-9999); }
    std::string Value(int tab, int label) { return f.Page(tab).host.labels[label].value; }
    int MasterPos(int id) { return f.controls.SliderPos(id).value_or(-9999); }
    std::string Text(int id) { return f.controls.ControlText(id).value_or("?"); }

    FakeShell f;
};
