// End to end: the real main window, offscreen, with COM1 mapped to a file
// that is no serial port. The automatic connect leaves the port's line in
// the trace and no box; a connect from the menu ends with the box that
// names the port, the reason and what to do, in the interface language.
#include <fstream>

#include "link/TraceOut.h"
#include "platform/MessageBox.h"
#include "platform/PortMap.h"
#include "res/ControlIds.h"
#include "ui/MainWindowE2E.h"

namespace {

class PortRefusalE2E : public MainWindowE2E {
protected:
    void SetUp() override {
        startWindow = false;
        MainWindowE2E::SetUp();
        file = (std::filesystem::path(configPath).parent_path() / "ttyFAKE0").string();
        std::ofstream(file) << "not a terminal\n";
        ::setenv(plat::kComPortsEnv, file.c_str(), 1);
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            boxes.push_back(box);
            return plat::IDOK;
        });
        OpenWindow();
    }
    void TearDown() override {
        MainWindowE2E::TearDown();
        plat::SetMessageBoxHook({});
    }

    std::string file;
    std::vector<plat::MessageBoxRequest> boxes;
    ScopedTraceCapture trace;
};

TEST_F(PortRefusalE2E, TheStartTracesTheRefusedPortAndTheMenuConnectExplainsIt) {
    const std::string line = "COM1 (" + file + "): cannot open: not a serial device\n";
    ASSERT_TRUE(WaitConnects(1));
    EXPECT_EQ(Shell().Replies().m_nLastConnectResult, plat::IDCANCEL);
    EXPECT_EQ(trace.LinesStartingWith("COM"), std::vector<std::string>{line});
    EXPECT_TRUE(boxes.empty());

    ASSERT_TRUE(Window().TriggerMenuCommand(ID_MENU_CONNECT));  // the dialog, then the box
    ASSERT_TRUE(Window().TriggerMenuCommand(ID_LANG_ENGLISH));
    ASSERT_TRUE(Window().TriggerMenuCommand(ID_MENU_CONNECT));
    EXPECT_EQ(Shell().Replies().m_nConnects, 3);
    EXPECT_EQ(trace.LinesStartingWith("COM"), (std::vector<std::string>{line, line, line}));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "未找到设备。无法打开端口 COM1（" + file + "）：不是串口设备。\n"
                             "请检查端口设置（KARAOKE_COM_PORTS）。");
    EXPECT_EQ(boxes[0].langId, 0x0804);
    EXPECT_EQ(boxes[1].text, "No device was found. The port COM1 (" + file +
                                 ") could not be opened: it is not a serial device.\n"
                                 "Check the port setting (KARAOKE_COM_PORTS).");
    EXPECT_EQ(boxes[1].langId, 0x0409);
    EXPECT_EQ(boxes[1].caption, "COM1");
}

}  // namespace
