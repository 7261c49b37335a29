// End to end: effect groups between the main window and the device
// simulator. The wait dialog after a load runs its hundred steps on a faster
// clock (tests/ui/FastWaitEvents.h) over the fixture's fast connect;
// everything else runs in real time.
#include <QComboBox>

#include "link/FrameLayouts.h"
#include "platform/MessageBox.h"
#include "res/ControlIds.h"
#include "ui/FastWaitEvents.h"
#include "ui/MainWindowE2E.h"

namespace {

class GroupsE2E : public MainWindowE2E {
protected:
    void SetUp() override {
        startWindow = false;
        MainWindowE2E::SetUp();
        plat::SetEvents(&fast);
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return plat::IDOK;
        });
        OpenWindow();
    }
    void TearDown() override {
        MainWindowE2E::TearDown();
        plat::SetMessageBoxHook({});
    }

    // The music page's compressor ratio slider dragged to `pos`, and the
    // device has received the compressor frame with it.
    void SetMusicRatio(int pos) {
        DragSlider(PageControl(0, IDC_DRC_RATIO), pos);
        ASSERT_TRUE(WaitForFrame([pos](const sim::Frame& f) {
            return f.size() == LEN_DRC && f[FRAME_OFS_KIND] == FRAME_WRITE && f[FRAME_OFS_CMD] == CMD_DRC &&
                   f[FRAME_OFS_CHANNEL] == CH_MUSIC && FrameWord(f, drc_frame::kRatio) == pos * 10;
        }));
    }
    int MusicRatio() { return dynamic_cast<plat::TrackBar*>(PageControl(0, IDC_DRC_RATIO))->GetPos(); }
    bool Received(std::initializer_list<std::uint8_t> frame) {
        return WaitForFrame([want = sim::Frame(frame)](const sim::Frame& f) { return f == want; });
    }

    FastWaitEvents fast{TestEvents()};
    std::vector<std::string> boxes;
};

TEST_F(GroupsE2E, ALoadedGroupComesBackThroughTheWaitAndTheReadBack) {
    ASSERT_TRUE(WaitConnected());
    SetMusicRatio(40);

    // Group 2 picked with the keyboard, then Save.
    auto* combo = dynamic_cast<QComboBox*>(MainControl(IDC_MAIN_EFFECT_GROUP));
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    Key(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), 1);
    Click(MainControl(IDC_MAIN_SAVE));
    ASSERT_TRUE(Received({0xA5, 0x06, 0xF9, 0x05, 0x02, 0x06}));
    EXPECT_EQ(fast.WaitsStarted(), 0) << "a save does not wait";

    SetMusicRatio(70);

    // Load: the wait dialog runs inside the click; the connect follows it.
    Click(MainControl(IDC_MAIN_LOAD));
    EXPECT_EQ(fast.WaitsStarted(), 1);
    ASSERT_TRUE(Received({0xA5, 0x06, 0xF9, 0x06, 0x02, 0x07}));
    ASSERT_TRUE(WaitConnects(2));
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDOK);

    EXPECT_EQ(boxes, (std::vector<std::string>{"Save Effect to Group2?", "Load Effect to Group2?"}));
    EXPECT_EQ(MusicRatio(), 40) << "the saved value, read back from the device";
    EXPECT_EQ(combo->currentIndex(), 1) << "the device reports group 2";
    EXPECT_TRUE(Shell().IsTimerArmed(IDT_KEEP_ALIVE));
}

}  // namespace
