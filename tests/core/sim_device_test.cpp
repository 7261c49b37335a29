#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "link/DeviceFrame.h"
#include "platform/SerialPort.h"
#include "tools/sim/DeviceSimulator.h"

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

namespace {

const Bytes kPoll{0xA5, 0x06, 0xF9, 0x03, 0x06, 0x08};
const Bytes kUsageQuery{0xA5, 0x05, 0xF9, 0x08, 0x06};

// Reads from the port until `count` bytes have arrived or `timeout` passed,
// then takes whatever else is already waiting.
Bytes ReadAtLeast(plat::SerialPort& port, std::size_t count, std::chrono::milliseconds timeout) {
    Bytes got;
    std::uint8_t buf[256];
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (got.size() < count && std::chrono::steady_clock::now() < end) {
        const long n = port.Read(buf, sizeof buf);
        if (n > 0)
            got.insert(got.end(), buf, buf + n);
        else
            std::this_thread::sleep_for(1ms);
    }
    for (long n; (n = port.Read(buf, sizeof buf)) > 0;) got.insert(got.end(), buf, buf + n);
    return got;
}

class Simulator : public ::testing::Test {
protected:
    sim::DeviceSimulator device;
    plat::SerialPort port;

    void SetUp() override {
        ASSERT_TRUE(device.Start());
        ASSERT_EQ(port.Open(device.SlavePath()), plat::PortOpenResult::Opened);
    }
    void Send(const Bytes& bytes) {
        ASSERT_EQ(port.Write(bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
    }
};

TEST_F(Simulator, AnswersPollWithStatusReportOfMusicInput) {
    Send(kPoll);
    EXPECT_EQ(ReadAtLeast(port, 6, 2s), (Bytes{0xA5, 0x06, 0xFA, 0x55, 0x00, 0x55}));

    device.SetMusicInput(3);
    Send(kPoll);
    EXPECT_EQ(ReadAtLeast(port, 6, 2s), (Bytes{0xA5, 0x06, 0xFA, 0x55, 0x03, 0x58}));
    EXPECT_EQ(device.Received(), (std::vector<sim::Frame>{kPoll, kPoll}));

    // The program selects LINEIN: the next report carries it.
    const Bytes select{0xA5, 0x06, 0xF9, 0x55, 0x09, 0x5D};
    Send(select);
    Send(kPoll);
    EXPECT_EQ(ReadAtLeast(port, 6, 2s), (Bytes{0xA5, 0x06, 0xFA, 0x55, 0x09, 0x5E}));
}

TEST_F(Simulator, AnswersUsageQueryWithDspAndMemoryBytes) {
    device.SetUsage(150, 7);
    Send(kUsageQuery);
    const Bytes reply = ReadAtLeast(port, 8, 2s);
    ASSERT_EQ(reply.size(), 8u);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 7),
              (Bytes{0xA5, 0x08, 0xFA, 0x08, 150, 0x00, 7}));
    EXPECT_EQ(reply[7], CalcCheckSum(reply.data()));
}

TEST_F(Simulator, FindsFramesAcrossPiecesAndSkipsDamagedOnes) {
    // Noise, a head with an impossible length, a frame with a bad checksum,
    // then a poll split over three writes and a volume write.
    const Bytes volume = sim::MakeFrame(FRAME_WRITE, CMD_VOLUME, {CH_MIC1, 1, 2, 3, 4, 5});
    Send({0x00, 0x13, 0xA5, 0x03, 0xA5, 0x06, 0xF9, 0x03, 0x06, 0x09});
    Send({0xA5, 0x06});
    Send({0xF9, 0x03});
    Send({0x06, 0x08});
    Send(volume);
    ASSERT_TRUE(device.WaitForReceived(2, 2s));
    EXPECT_EQ(device.Received(), (std::vector<sim::Frame>{kPoll, volume}));
    EXPECT_GE(device.BadFrames(), 2u);
    // The bad-checksum poll got no answer, the good one exactly one.
    EXPECT_EQ(ReadAtLeast(port, 6, 2s).size(), 6u);
}

TEST_F(Simulator, SilentAndFilteredRequestsAreRecordedButNotAnswered) {
    device.SetSilent(true);
    Send(kPoll);
    ASSERT_TRUE(device.WaitForReceived(1, 2s));
    device.SetSilent(false);
    device.AllowOnly({{FRAME_SYS, SYS_USAGE}});
    Send(kPoll);
    Send(kUsageQuery);
    ASSERT_TRUE(device.WaitForReceived(3, 2s));
    // Only the usage query is answered: earlier answers would precede it.
    const Bytes reply = ReadAtLeast(port, 8, 2s);
    ASSERT_EQ(reply.size(), 8u);
    EXPECT_EQ(reply[3], SYS_USAGE);

    device.AllowAll();
    Send(kPoll);
    EXPECT_EQ(ReadAtLeast(port, 6, 2s).size(), 6u);
}

TEST_F(Simulator, HandlerAnswersItemReadFromStoredWrite) {
    // The pattern for item reads: the reply has the layout of the write.
    device.SetHandler(FRAME_READ, CMD_DELAY, [](const sim::Frame& request, sim::DeviceState& state) {
        std::vector<sim::Frame> out;
        const auto& params = state.channels.at(request[4]).params;
        if (auto it = params.find(CMD_DELAY); it != params.end()) {
            sim::Frame reply = it->second;
            reply[FRAME_OFS_KIND] = FRAME_READ_ACK;
            SealFrame(reply.data());
            out.push_back(reply);
        }
        return out;
    });
    const Bytes write = sim::MakeFrame(FRAME_WRITE, CMD_DELAY, {CH_BASS, 0x34, 0x12, 0});
    Send(write);
    // A channel the state has no slot for makes the handler throw: no answer,
    // and the simulator goes on.
    Send(sim::MakeFrame(FRAME_READ, CMD_DELAY, {200}));
    Send(sim::MakeFrame(FRAME_READ, CMD_DELAY, {CH_BASS}));
    Bytes expected = write;
    expected[FRAME_OFS_KIND] = FRAME_READ_ACK;
    SealFrame(expected.data());
    EXPECT_EQ(ReadAtLeast(port, expected.size(), 2s), expected);
    EXPECT_EQ(device.WithState([](sim::DeviceState& s) { return s.channels[CH_BASS].params.size(); }), 1u);
}

// A simulator left running keeps only its most recent frames: the record
// stays at its size however many frames come, and the count goes on.
TEST(SimulatorRecord, KeepsTheMostRecentFramesAndCountsThemAll) {
    // Parameter writes, each one different, none answered.
    const auto write = [](std::size_t i) {
        return sim::MakeFrame(FRAME_WRITE, CMD_ENERGY, {CH_MIC1, BYTE(i), BYTE(i >> 8)});
    };
    for (const std::size_t keep : {std::size_t{8}, sim::kReceivedKept}) {
        SCOPED_TRACE(keep);
        sim::DeviceSimulator device(keep);
        ASSERT_TRUE(device.Start());
        plat::SerialPort port;
        ASSERT_EQ(port.Open(device.SlavePath()), plat::PortOpenResult::Opened);
        const std::size_t total = keep + 100;
        for (std::size_t i = 0; i < total; ++i) {
            const sim::Frame f = write(i);
            ASSERT_EQ(port.Write(f.data(), f.size()), long(f.size()));
            // The terminal holds a few kilobytes: let the reader keep up.
            if (i % 64 == 63) {
                ASSERT_TRUE(device.WaitForReceived(i + 1, 10s));
            }
        }
        ASSERT_TRUE(device.WaitForReceived(total, 10s));
        EXPECT_EQ(device.ReceivedCount(), total);
        std::vector<sim::Frame> newest;
        for (std::size_t i = total - keep; i < total; ++i) newest.push_back(write(i));
        EXPECT_EQ(device.Received(), newest);

        device.ClearReceived();
        EXPECT_EQ(device.ReceivedCount(), 0u);
        EXPECT_TRUE(device.Received().empty());
        const sim::Frame f = write(total);
        ASSERT_EQ(port.Write(f.data(), f.size()), long(f.size()));
        ASSERT_TRUE(device.WaitForReceived(1, 10s));
        EXPECT_EQ(device.Received(), std::vector<sim::Frame>{f});
    }
}

TEST(SimulatorLifecycle, LinkFollowsTheSimulatorAndStopIsIdempotent) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sim-link-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string link = (dir / "tty").string();
    {
        sim::DeviceSimulator device;
        ASSERT_TRUE(device.Start(link));
        EXPECT_FALSE(device.Start(link));
        EXPECT_EQ(std::filesystem::read_symlink(link).string(), device.SlavePath());
        plat::SerialPort port;
        ASSERT_EQ(port.Open(link), plat::PortOpenResult::Opened);
        device.Stop();
        device.Stop();
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
        EXPECT_TRUE(device.Start(link));  // a stopped simulator starts again
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));

    // A regular file is never replaced by the link.
    std::FILE* f = std::fopen(link.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    sim::DeviceSimulator device;
    EXPECT_FALSE(device.Start(link));
    EXPECT_TRUE(std::filesystem::is_regular_file(link));
    std::filesystem::remove_all(dir);
}

TEST(SimulatorLifecycle, ReopenHangsUpTheOldTerminalAndAnswersOnANewOneAtTheLink) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sim-reopen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string link = (dir / "tty").string();
    sim::DeviceSimulator device;
    EXPECT_FALSE(device.Reopen());  // nothing to reopen
    ASSERT_TRUE(device.Start(link));
    device.SetMusicInput(4);
    plat::SerialPort old;
    ASSERT_EQ(old.Open(link), plat::PortOpenResult::Opened);
    const std::string oldSlave = device.SlavePath();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(device.Reopen());
        EXPECT_TRUE(device.IsRunning());
        EXPECT_EQ(std::filesystem::read_symlink(link).string(), device.SlavePath());
        plat::SerialPort port;
        ASSERT_EQ(port.Open(link), plat::PortOpenResult::Opened);
        ASSERT_EQ(port.Write(kPoll.data(), kPoll.size()), long(kPoll.size()));
        // The state survived: the report still carries input 4.
        EXPECT_EQ(ReadAtLeast(port, 6, 2s), (Bytes{0xA5, 0x06, 0xFA, 0x55, 0x04, 0x59}));
    }
    EXPECT_NE(device.SlavePath(), oldSlave);
    // The old terminal hung up: what is written there reaches no one.
    EXPECT_EQ(old.Write(kPoll.data(), kPoll.size()), -1);
    EXPECT_EQ(device.Received().size(), 3u);
    device.Stop();
    EXPECT_FALSE(device.Reopen());
    std::filesystem::remove_all(dir);
}

}  // namespace
