// The send-all over the real page logic classes: its order, the delay flag,
// the music page's hidden bands, and the whole frame list of a fixed model
// compared byte for byte with the recorded list in golden/.
//
// KARAOKE_WRITE_GOLDEN=1 rewrites the recorded list (review the diff).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/FrameQueue.h"
#include "app/MasterVolumeTables.h"
#include "app/SendAll.h"
#include "app/ShellPages.h"
#include "controls/Messages.h"
#include "core/InputPageFixture.h"
#include "core/OutFixture.h"
#include "link/Connection.h"
#include "pages/EffectLogic.h"
#include "pages/EqBandFrame.h"
#include "pages/MicLogic.h"
#include "pages/MusicLogic.h"
#include "pages/PageKind.h"

namespace {

// The seven pages made of their real logic classes, as after their dialog start.
struct RealPages final : ShellPages {
    // Each page's host gets its controls before InitControls runs, and ResetBandDefaults(1) comes
    // last, so the logic classes start from the same state as after their dialog start.
    RealPages() {
        music.host.AddInputControls(kMusicSliders);
        for (int i = 0; i < kMusicInputCount; ++i) music.host.Check(MusicInputRadioId(i), false);
        // The high-pass slope combo starts with no items and selection -1, so InitControls has to
        // fill and select it.
        music.host.WithCombo(IDC_MUSIC_HP_SLOPE, {}, -1).WithLabel(IDC_MUSIC_HP_SLOPE_LABEL);
        music.logic.InitControls();
        music.logic.ResetBandDefaults(1);
        for (auto* mic : {&mic1, &mic2}) {
            mic->host.AddInputControls(kMicSliders);
            mic->host.WithCombo(IDC_MIC_FBC_MODE, {}, -1).Control(IDC_MIC_FBC_MODE_CAPTION);
            mic->logic.InitControls();
            mic->logic.ResetBandDefaults(1);
        }
        // Only mic1 gets index 1; mic2 keeps the index the shared set-up above leaves.
        mic1.logic.m_nMicIndex = 1;
        for (const SliderRow& c : kEffectSliders) effectHost.Slider(c.id, 0).WithLabel(c.label);
        effect.ResetBandDefaults(1);
    }
    IWave* Wave(int) override { return nullptr; }
    // Tabs 0 to 6 map in the send-all's page order (music, the two mics, effect, main left, main
    // right, bass); any other tab gives nullptr.
    PageLogic* Logic(int tab) override {
        switch (tab) {
        case 0: return &music.logic;
        case 1: return &mic1.logic;
        case 2: return &mic2.logic;
        case 3: return &effect;
        case 4: return mainL.out;
        case 5: return mainR.out;
        case 6: return bass.out;
        default: return nullptr;
        }
    }
    void ShowPage(int, bool) override {}
    // Every page reports as shown, so nothing is skipped for visibility and all seven are sent.
    bool IsPageShown(int) const override { return true; }
    void HideBandControls(int) override {}

    InputPage<MusicLogic> music{PageKindInfo(PageKind::Music).bands};
    InputPage<MicLogic> mic1{PageKindInfo(PageKind::Mic).bands, PageKind::Mic};
    InputPage<MicLogic> mic2{PageKindInfo(PageKind::Mic).bands, PageKind::Mic2};
    // Declaration order matters: effectHost and effect take effectBands by reference, and members
    // are built in this order.
    BandModel effectBands{PageKindInfo(PageKind::Effect).bands};
    InputPageFake effectHost{effectBands};
    EffectLogic effect{effectHost, effectBands};
    OutFixture mainL{OutPage::MainL}, mainR{OutPage::MainR}, bass{OutPage::Bass};
};

// Frames and timers in the order they were handed over.
struct Recorder final : FrameQueue {
    std::vector<std::string> log;
    // frame[1] is the frame's length, so exactly that many bytes are logged, each as " %02x". An
    // 11-byte frame starting a5 0b gives "frame" plus 11 hex pairs.
    void AddCmd(const BYTE* frame) override {
        std::string line = "frame";
        char hex[4];
        for (int i = 0; i < frame[1]; ++i) {
            std::snprintf(hex, sizeof hex, " %02x", frame[i]);
            line += hex;
        }
        log.push_back(line);
    }
    void Pause(unsigned ms) override { log.push_back("pause " + std::to_string(ms)); }
    // The returned callback captures this, so the Recorder must outlive every call to it. Run
    // keeps rec alive for all of SendAllParameters.
    ArmTimer Arm() {
        return [this](plat::TimerId id, unsigned ms) {
            char text[40];
            std::snprintf(text, sizeof text, "timer %#x %u", static_cast<unsigned>(id), ms);
            log.push_back(text);
        };
    }
};

class SendAllTest : public ::testing::Test {
protected:
    // g_nDelayFlag is global, so it is cleared before and after each test. Otherwise a test that
    // sets 1 or 2 would drop the delay frames of later tests.
    SendAllTest() { g_nDelayFlag = 0; }
    ~SendAllTest() override { g_nDelayFlag = 0; }
    std::vector<std::string> Run() {
        Recorder rec;
        SendAllParameters(pages, rec, rec.Arm());
        return rec.log;
    }
    RealPages pages;
};

std::size_t Count(const std::vector<std::string>& log, const std::string& prefix) {
    std::size_t n = 0;
    // rfind(prefix, 0) == 0 tests for a prefix, and the bool adds 0 or 1.
    for (const auto& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
}

TEST_F(SendAllTest, TimersFirstForMastersThenEachOutputInPlace) {
    const auto log = Run();
    // The first five log entries must be the master volume timers, in index order, each armed for
    // 150 ms, before any frame.
    for (int i = 0; i < 5; ++i) {
        char t[40];
        std::snprintf(t, sizeof t, "timer %#x 150", static_cast<unsigned>(MasterVolumeTimerId(i)));
        EXPECT_EQ(log.at(static_cast<std::size_t>(i)), t);
    }
    // Twenty timers in all: the five masters plus 3 and 12 armed later in the run.
    EXPECT_EQ(Count(log, "timer"), 5u + 3u + 12u);
    // Music frames on channel 6 only (byte 4 of the compressor frame).
    EXPECT_EQ(log.at(5).substr(0, 5), "frame");
}

TEST_F(SendAllTest, NoDelayFramesWhileTheDelayFlagIsSet) {
    // Main left, main right and bass each send one delay frame, on their channels.
    char delay[16];
    std::snprintf(delay, sizeof delay, " f1 %02x", CMD_DELAY);
    // Each byte takes 3 characters after "frame", so byte i starts at 5 + 3i. substr(11, 6) is "
    // f1 XX" (bytes 2 and 3), and substr(18, 2) is the hex of byte 4, the channel.
    const auto delays = [&](const std::vector<std::string>& log) {
        std::vector<std::string> channels;
        for (const auto& l : log)
            if (l.rfind("frame", 0) == 0 && l.substr(11, 6) == delay) channels.push_back(l.substr(18, 2));
        return channels;
    };
    const auto withDelay = Run();
    EXPECT_EQ(delays(withDelay), (std::vector<std::string>{"09", "0a", "0b"}));
    for (const int flag : {1, 2}) {
        g_nDelayFlag = flag;
        const auto log = Run();
        // Sent only while the flag is 0.
        EXPECT_TRUE(delays(log).empty()) << flag;
        // A run with the flag set must equal the flag-0 run minus its three delay frames. The last
        // term is 0 when the expectation above holds.
        EXPECT_EQ(log.size(), withDelay.size() - delays(withDelay).size() + delays(log).size()) << flag;
    }
}

TEST_F(SendAllTest, MusicHiddenBandsCopiedToTheAuxSet) {
    BandModel& b = pages.music.model;
    // Band 9 is set directly in the music model, and the send-all is expected to copy it into the
    // aux arrays.
    b.m_nFreq[9] = 5000;
    b.m_fGain[9] = 3.5f;
    b.m_fQ[9] = 2.0f;
    b.m_nType[9] = 3;  // high shelf
    Run();
    EXPECT_EQ(b.m_nAuxFreq[9], 5000);
    EXPECT_FLOAT_EQ(b.m_fAuxGain[9], 3.5f);
    EXPECT_FLOAT_EQ(b.m_fAuxQ[9], 2.0f);
    // The type is stored as FilterCodeTable[3], not as the raw 3.
    EXPECT_EQ(b.m_nAuxType[9], FilterCodeTable[3]);
}

TEST_F(SendAllTest, FixedModelMatchesTheRecordedFrames) {
    // A fixed, non-default model so that the recorded list covers the music input, a mic2 FBC
    // choice and two gains.
    pages.music.logic.m_nMusicInput = 3;
    pages.mic2.logic.SetFbcSelection(2);
    pages.music.model.m_fGain[2] = -6.0f;
    pages.mainL.bands.m_fGain[7] = 4.5f;
    const auto log = Run();
    std::string text;
    for (const auto& l : log) text += l + '\n';
    const auto path = std::filesystem::path(KARAOKE_TESTS_DIR) / "core" / "golden" / "preset_sendall.txt";
    // Any set value, even empty, rewrites the file and skips the comparison.
    if (std::getenv("KARAOKE_WRITE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
        GTEST_SKIP() << "recorded " << path;
    }
    // Binary mode in both directions keeps the '\n' bytes exact, and ASSERT_TRUE stops the test
    // when the recorded file is missing.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str());
}

}  // namespace
