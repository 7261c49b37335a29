// The response graph's input: any sequence of presses, moves, releases,
// wheel turns, keys, selections, band counts, sizes and timer ticks.
//
// Band values start in range, or (for the "wild" half of the inputs) as any
// bits. After every step, each band's frequency, gain and Q either is what
// it was or lies within 20..20000 Hz, -24..+12 dB and 0.4..128; the
// selection is -1 or a slot; the pulse stays within -1..4. Every message to
// the owner names a slot 1..32 and carries values in those ranges (gain and
// Q in tenths), the press flag only from a press.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <vector>

#include "FuzzCheck.h"
#include "controls/GraphInput.h"
#include "controls/GraphMessages.h"
#include "controls/GraphWaveModel.h"
#include "controls/EqLimits.h"
#include "platform/EventService.h"

namespace {

class Owner final : public plat::MessageTarget {
public:
    bool pressing = false;
    plat::LResult OnMessage(unsigned msg, plat::WParam w, plat::LParam l) override {
        if (msg == WM_GRAPHWAVE_BANDCHANGE) {
            const auto band = (w >> 16) & 0xFF;
            const auto hz = w & 0xFFFF;
            FUZZ_CHECK(band >= 1 && band < GRAPH_BAND_SLOTS, "band message names a point slot");
            FUZZ_CHECK(hz >= kEqFreqMin && hz <= kEqFreqMax, "band message frequency 20..20000");
            FUZZ_CHECK((w >> 24) == 0 || (pressing && (w >> 16) == (band | GRAPH_PRESS_FLAG)),
                       "press flag only from a press, no other bits");
            FUZZ_CHECK(l >= kEqGainMin * 10 && l <= kEqGainMax * 10, "band message gain -24..12 dB in tenths");
        } else if (msg == WM_GRAPHWAVE_QCHANGE) {
            FUZZ_CHECK(w >= 1 && w < GRAPH_BAND_SLOTS, "Q message names a point slot");
            FUZZ_CHECK(l >= int(kEqQMin * 10.0f) && l <= int(kEqQMax * 10.0f), "Q message 0.4..128 in tenths");
        } else {
            FUZZ_CHECK(false, "only the graph's two messages");
        }
        return 0;
    }
};

bool FreqOk(int hz) { return hz >= kEqFreqMin && hz <= kEqFreqMax; }
constexpr float kGainMin = kEqGainMin, kGainMax = kEqGainMax;
bool GainOk(float g) { return g >= kGainMin && g <= kGainMax; }
bool QOk(float q) { return q >= kEqQMin && q <= kEqQMax; }

// Unchanged (bit for bit) or within the range.
bool Kept(float before, float after, bool (*ok)(float)) {
    return std::bit_cast<std::uint32_t>(before) == std::bit_cast<std::uint32_t>(after) || ok(after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    plat::ManualEventService events;  // uninstalls itself when it goes
    plat::SetEvents(&events);
    Owner owner;
    {
        GraphWaveModel model;
        model.SetOwner(&owner);
        GraphInput input(model);
        const bool wild = in.ConsumeBool();
        GraphBandData& b = *model.GetBandData();
        for (std::size_t s = 0; s < GRAPH_BAND_SLOTS; ++s) {
            if (wild) {
                b.freq[s] = in.ConsumeIntegral<std::int32_t>();
                b.gain[s] = std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
                b.q[s] = std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
            } else {
                b.freq[s] = in.ConsumeIntegralInRange<int>(kEqFreqMin, kEqFreqMax);
                b.gain[s] = in.ConsumeFloatingPointInRange(kGainMin, kGainMax);
                b.q[s] = in.ConsumeFloatingPointInRange(kEqQMin, kEqQMax);
            }
            b.on[s] = in.ConsumeBool();
        }
        model.SetClientSize(in.ConsumeIntegralInRange<int>(0, 4000), in.ConsumeIntegralInRange<int>(0, 2000));
        model.SetMarginX(in.ConsumeIntegralInRange<int>(0, 200));

        for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
            const GraphBandData before = model.Bands();
            const int x = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-50, 4050) : in.ConsumeIntegral<int>();
            const int y = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-50, 2050) : in.ConsumeIntegral<int>();
            owner.pressing = false;
            switch (in.ConsumeIntegralInRange<int>(0, 10)) {
            case 0: owner.pressing = true; input.OnLButtonDown(x, y); break;
            case 1:
            case 2: input.OnMouseMove(x, y); break;
            case 3: input.OnLButtonUp(); break;
            case 4: input.OnMouseWheel(in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-480, 480) : x); break;
            case 5: input.OnKeyDown(static_cast<GraphKey>(in.ConsumeIntegralInRange<int>(0, 4))); break;
            case 6: model.SelectBand(in.ConsumeIntegralInRange<int>(-2, 34)); break;
            case 7: model.SetBandCount(in.ConsumeIntegralInRange<int>(-2, 40)); break;
            case 8: model.SetClientSize(in.ConsumeIntegralInRange<int>(0, 4000), in.ConsumeIntegralInRange<int>(0, 2000)); break;
            case 9: events.Advance(in.ConsumeIntegralInRange<int>(0, 500)); break;
            default: model.ClearSelection(); break;
            }
            const GraphBandData& after = model.Bands();
            for (std::size_t s = 0; s < GRAPH_BAND_SLOTS; ++s) {
                FUZZ_CHECK(before.freq[s] == after.freq[s] || FreqOk(after.freq[s]), "frequency 20..20000");
                FUZZ_CHECK(Kept(before.gain[s], after.gain[s], GainOk), "gain -24..12 dB");
                FUZZ_CHECK(Kept(before.q[s], after.q[s], QOk), "Q 0.4..128");
            }
            FUZZ_CHECK(model.SelBand() >= -1 && model.SelBand() < GRAPH_BAND_SLOTS, "selection is a slot");
            FUZZ_CHECK(model.Pulse() >= -1 && model.Pulse() <= 4, "pulse -1..4");
            const int hit = input.HitTest(x, y);
            FUZZ_CHECK(hit == -1 || (hit >= 1 && hit <= model.LastPointSlot()), "hits name a point slot");
            FUZZ_CHECK(FreqOk(input.MouseToFreq(x)) && GainOk(input.MouseToGain(y)), "pointer values in range");
        }
    }
    return 0;
}
