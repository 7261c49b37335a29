// Typed band values: any text typed into any band edit of any page, in any
// language, over any stored band values.
//
// An accepted frequency is 20..20000 Hz, a gain -24..+12 dB kept to 0.1 dB,
// a Q 0.4..128; the edit then shows text that reads back as the value, and
// the message carries the value (Hz or tenths). A gain that reads as zero
// is accepted only in one of the five zero forms. A refused text gets a box
// and the edit shows the stored value again. A number is what the C
// library reads from the same text, and only plain decimal text is one.
// A Q step from a Q in range stays in range.
//
// Input: the typed text (up to a backslash that is not doubled), then from
// the input's end the page's band count, the control id, the language and
// the stored band values.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "pages/BandModel.h"
#include "pages/EqValidation.h"

namespace {

void CheckNumber(std::string_view text, std::string_view unit) {
    const std::optional<double> n = ParseEqNumber(text, unit);
    if (!n) return;
    FUZZ_CHECK(!std::isnan(*n), "a number is never NaN");
    for (const char c : text) {
        const bool plain = (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == ' ' ||
                           c == '\t' || unit.find(c) != std::string_view::npos ||
                           (c >= 'A' && c <= 'Z' && unit.find(char(c - 'A' + 'a')) != std::string_view::npos) ||
                           (c >= 'a' && c <= 'z' && unit.find(char(c - 'a' + 'A')) != std::string_view::npos);
        FUZZ_CHECK(plain, "only plain decimal text and the unit make a number");
    }
    if (std::isfinite(*n) && *n != 0.0) {
        const std::string s(text);
        FUZZ_CHECK(std::strtod(s.c_str(), nullptr) == *n, "the C library reads the same number");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string text = in.ConsumeRandomLengthString(100);
    const int nBands = in.ConsumeIntegralInRange<int>(-2, 40);
    const int id = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(1790, 2440) : in.ConsumeIntegral<int>();
    BandModel model(nBands);
    model.m_nLanguage = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(0, 4) : in.ConsumeIntegral<int>();
    for (std::size_t s = 0; s < EQ_SLOTS; ++s) {
        model.m_nFreq[s] = in.ConsumeIntegral<int>();
        model.m_fGain[s] = std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
        model.m_fQ[s] = std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
    }
    const float q = in.ConsumeFloatingPointInRange(kEqQMin, kEqQMax);
    const bool up = in.ConsumeBool();

    CheckNumber(text, "Hz");
    CheckNumber(text, "dB");
    CheckNumber(text, "");
    const float stepped = StepBandQ(q, up);
    FUZZ_CHECK(stepped >= kEqQMin && stepped <= kEqQMax, "a Q step stays within 0.4..128");

    const std::optional<EqEditTarget> target = EqEditOfId(id, model.GetBandCount());
    if (!target) return 0;
    FUZZ_CHECK(model.IsMiddleBand(target->band), "an edit belongs to a middle band");
    const auto b = static_cast<std::size_t>(target->band);
    const EqEditDecision d = DecideEqEdit(model, *target, text);
    FUZZ_CHECK(d.accepted != d.box.has_value(), "a box exactly when refused");
    if (!d.accepted) {
        const std::string stored = target->kind == EqEditKind::Freq   ? FormatFreqText(model.m_nFreq[b])
                                   : target->kind == EqEditKind::Gain ? FormatGainText(model.m_fGain[b])
                                                                      : FormatQText(model.m_fQ[b]);
        FUZZ_CHECK(d.shown == stored, "a refused edit shows the stored value again");
        FUZZ_CHECK(!d.box->text.empty() && !d.box->caption.empty(), "the box has a text and a caption");
        return 0;
    }
    switch (target->kind) {
    case EqEditKind::Freq: {
        FUZZ_CHECK(d.freq >= kEqFreqMin && d.freq <= kEqFreqMax, "frequency 20..20000");
        FUZZ_CHECK(d.lParam == d.freq, "the message carries the frequency");
        FUZZ_CHECK(ParseEqNumber(d.shown, "Hz") == double(d.freq), "shown frequency reads back");
        break;
    }
    case EqEditKind::Gain: {
        FUZZ_CHECK(d.value >= kEqGainMin && d.value <= kEqGainMax, "gain -24..12");
        FUZZ_CHECK(d.lParam == TenthsOf(d.value) && d.lParam >= kEqGainMin * 10 && d.lParam <= kEqGainMax * 10, "gain tenths");
        const auto shown = ParseEqNumber(d.shown, "dB");
        FUZZ_CHECK(shown && static_cast<float>(*shown) == d.value, "shown gain reads back as stored");
        const auto typed = ParseEqNumber(text, "dB");
        if (typed && static_cast<float>(*typed) == 0.0f)
            FUZZ_CHECK(text == "0" || text == "0 dB" || text == "+0 dB" || text == "+0.0 dB" ||
                           text == "0.0 dB",
                       "a zero gain only in its five forms");
        break;
    }
    case EqEditKind::Q: {
        FUZZ_CHECK(d.value >= kEqQMin && d.value <= kEqQMax, "Q 0.4..128");
        FUZZ_CHECK(d.lParam == TenthsOf(d.value) && d.lParam >= int(kEqQMin * 10.0f) && d.lParam <= int(kEqQMax * 10.0f), "Q tenths");
        const auto shown = ParseEqNumber(d.shown, "");
        FUZZ_CHECK(shown && std::fabs(*shown - d.value) <= 0.05 + 1e-6, "shown Q is the Q to 0.1");
        break;
    }
    }
    return 0;
}
