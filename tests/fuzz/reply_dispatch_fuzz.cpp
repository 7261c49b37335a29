// The reply dispatcher over any replies and any requested lists, on the real
// pages of the shell fixture.
//
// Input: steps, each
//   ctl      bit 0: a new item is requested before the reply
//   list     the list of the request in flight (m_nReplyChannel)
//   L        the frame length (5..100; other values 5 + L mod 96)
//   kind, command, then bytes 4..L-1 (zeros where the input ends).
// The same steps run on two shells whose frame words past L hold different
// stale bytes (zeros in one, other bytes in the other), as the receive
// storage does after an earlier, longer frame.
//
// Checked: every answer is 0, 1 or 2 (0 for a kind other than F6 and FA), and
// both shells answer alike, record alike and end in the same state, so
// nothing past the frame was read; a reply's record holds zeros past the
// frame; every band value stored is one a reply can carry (the device's
// values are kept as sent; the preset writer and the graph hold them to the
// EQ limits); the volume
// limits stay 0..64 with every start at or below its end; the effect group
// stays one of 16; the multi-frame count stays within the longest item.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "ShellFuzz.h"
#include "app/ParaDumpFile.h"
#include "app/ReplyDispatcher.h"
#include "res/ControlIds.h"

namespace {

struct Step {
    bool request;
    int list;
    std::vector<BYTE> frame;  // L bytes
};

std::vector<Step> StepsOf(std::span<const BYTE> in) {
    std::vector<Step> steps;
    const auto take = [&]() -> BYTE {
        if (in.empty()) return 0;
        const BYTE b = in[0];
        in = in.subspan(1);
        return b;
    };
    while (in.size() >= 3 && steps.size() < 200) {
        Step s;
        s.request = (take() & 1) != 0;
        s.list = take();
        BYTE len = take();
        if (len < 5 || len > FRAME_RECV_MAX_LEN) len = static_cast<BYTE>(5 + len % 96);
        s.frame = {FRAME_HEAD, len};
        for (int i = 2; i < len; ++i) s.frame.push_back(take());
        steps.push_back(std::move(s));
    }
    return steps;
}

FrameWords WordsOf(const std::vector<BYTE>& frame, bool staleZero) {
    FrameWords words;
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = i < frame.size() ? frame[i] : staleZero ? 0u : ((i * 37 + 0x11) & 0xFF) | 1u;
    return words;
}

struct Run {
    std::vector<int> answers;
    int recordBytes = 0;
    std::string state;
};

Run RunSteps(const std::vector<Step>& steps, bool staleZero) {
    fuzz::ResetProcessValues();
    FakeShell f;
    f.Start();
    std::vector<std::string> groups;
    for (int g = 1; g <= 16; ++g) groups.push_back("Group " + std::to_string(g));
    f.controls.WithCombo(IDC_MAIN_EFFECT_GROUP, groups, 0);
    f.shell.Replies().m_fileParaDump.Open(f.configPath + ".para");  // counted, never written
    std::vector<BandModel> start;
    for (int tab = 0; tab < kPageCount; ++tab) start.push_back(f.Page(tab).bands);
    Run run;
    for (const Step& s : steps) {
        f.shell.m_nReplyChannel = s.list;
        if (s.request) f.shell.OnItemRequested(static_cast<std::uint16_t>(s.list << 8));
        const FrameWords words = WordsOf(s.frame, staleZero);
        const int answer = f.shell.DispatchDeviceFrame(words);
        FUZZ_CHECK(answer >= 0 && answer <= 2, "answers 0, 1 or 2");
        const BYTE kind = s.frame[FRAME_OFS_KIND];
        FUZZ_CHECK(kind == FRAME_READ_ACK || kind == FRAME_SYS_ACK || answer == 0, "other kinds answer 0");
        const ReplyFrame reply(words);
        const ParaRecord record = MakeParaRecord(reply);
        for (std::size_t i = 1; i < record.size(); ++i)
            FUZZ_CHECK(kParaFirstFrameByte + i - 1 < s.frame.size() || record[i] == 0,
                       "a record holds zeros past the frame");
        const int frames = f.shell.Replies().m_nReplyFrames;
        FUZZ_CHECK(frames >= 0 && frames < EQ_SLOTS, "the multi-frame count stays within an item");
        run.answers.push_back(answer);
    }
    run.recordBytes = f.shell.Replies().m_fileParaDump.Bytes();

    for (int tab = 0; tab < kPageCount; ++tab) {
        fuzz::CheckBands(f.Page(tab).bands, start[static_cast<std::size_t>(tab)], fuzz::kReplyBounds);
        fuzz::CheckSlidersInRange(f.Page(tab).host);
    }
    fuzz::CheckSlidersInRange(f.controls);
    const VolLimits& limits = f.shell.m_nVolLimit;
    for (std::size_t i = 0; i < limits.size(); i += 2)
        FUZZ_CHECK(limits[i] >= 0 && limits[i] <= limits[i + 1] && limits[i + 1] <= kVolLimitMax,
                   "volume limits 0..64, start at or below end");
    const int group = f.controls.ComboSel(IDC_MAIN_EFFECT_GROUP).value_or(-1);
    FUZZ_CHECK(group >= -1 && group < 16, "effect group one of 16");
    run.state = fuzz::ShellState(f);
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Step> steps = StepsOf({data, size});
    if (steps.empty()) return 0;
    const Run zero = RunSteps(steps, true);
    const Run stale = RunSteps(steps, false);
    FUZZ_CHECK(zero.answers == stale.answers, "answers do not depend on bytes past the frame");
    FUZZ_CHECK(zero.recordBytes == stale.recordBytes, "records do not depend on bytes past the frame");
    fuzz::CheckSame(zero.state, stale.state, "stored values do not depend on bytes past the frame");
    return 0;
}
