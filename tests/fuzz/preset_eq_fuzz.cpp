// Preset EQ lines: any file text read by any page, and any band model
// written out and read back.
//
// Input: the file text (up to a backslash that is not doubled; split at line
// feeds, empty lines dropped, as the preset file reader hands them on), then
// from the input's end the page, the connected flag and the band values.
//
// Reading: every EQ line that reads gives a frequency of 20..20000 Hz, a
// finite gain of -24..+12 dB, a Q of 0.4..128 and a code of 0..7; a block
// fills only the slots of its page's block; a file of no more than
// m_nBands + 2 lines reads nothing; a model whose values were in range keeps
// every value in range after the store, and the band controls of a stored
// slot show texts and a slider position within the ranges. Writing: every
// line of every block is four in-range numbers with one of the three line
// endings; a value read from a written line writes the same line again.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <optional>
#include <bit>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "pages/BandModel.h"
#include "pages/EqValidation.h"
#include "pages/PresetEq.h"
#include "pages/PresetEqModel.h"

namespace {

struct PageKind {
    const char* eqName;
    int bands;
    const char* header;  // its section in a preset file
};
constexpr std::array<PageKind, 8> kPages = {{
    {"[music eq]", 9, "[MUSIC_DATA]"},
    {"[mic eq]", 14, "[MIC1_DATA]"},
    {"[mic2 eq]", 14, "[MIC2_DATA]"},
    {"[effect eq]", 5, "[EFF_DATA]"},
    {"[main eq]", 33, "[OUTL_DATA]"},
    {"[main2 eq]", 33, "[OUTR_DATA]"},
    {"[bass eq]", 7, "[SUB_DATA]"},
    {"[eq]", 12, "[NONE]"},  // a page of no section
}};

bool InRange(int freq, float gain, float q) {
    return freq >= kEqFreqMin && freq <= kEqFreqMax && std::isfinite(gain) &&
           gain >= kEqGainMin && gain <= kEqGainMax && q >= kEqQMin && q <= kEqQMax;
}

std::string WrittenLine(const PresetEqLine& l) {
    return FormatEqLine(EqLineForm::Plain, l.freq, PresetGainCode(l.gain), PresetQCode(l.q), l.code.value_or(0));
}

void CheckLine(const PresetEqLine& l) {
    FUZZ_CHECK(InRange(l.freq, l.gain, l.q), "a line reads within the writer's ranges");
    FUZZ_CHECK(!l.code || (*l.code >= 0 && *l.code <= kPresetMaxFilterCode), "filter code 0..7 or none");
    // What the writer makes of the values reads back as values that it
    // writes the same way (a gain code with a fraction, which no writer
    // makes, is dropped to the 0.1 dB grid once).
    const std::string line = WrittenLine(l);
    const auto back = ParseEqLine(line);
    FUZZ_CHECK(back && WrittenLine(*back) == line, "a written line reads back as itself");
}

// A written block: the expected number of lines, each four in-range
// numbers and a comma each, then nothing, the end comment or the fixed one.
void CheckWritten(const std::string& text, std::size_t count) {
    FUZZ_CHECK(text.empty() || text.back() == '\n', "a block ends with a line feed");
    const auto lines = fuzz::LinesOf(text);
    FUZZ_CHECK(lines.size() == count, "a block has its page's number of lines");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::size_t at = 0;
        int values[4] = {};
        for (int& v : values) {
            const std::size_t comma = line.find(',', at);
            FUZZ_CHECK(comma != std::string::npos && comma > at, "four numbers, each with a comma");
            for (std::size_t k = at; k < comma; ++k)
                FUZZ_CHECK(line[k] >= '0' && line[k] <= '9', "written numbers are plain digits");
            v = std::stoi(line.substr(at, comma - at));
            at = comma + 1;
        }
        FUZZ_CHECK(values[0] >= kEqFreqMin && values[0] <= kEqFreqMax, "written frequency");
        FUZZ_CHECK(values[1] >= 0 && values[1] <= kPresetMaxGainCode, "written gain code");
        FUZZ_CHECK(values[2] >= kPresetMinQCode && values[2] <= kPresetMaxQCode, "written Q code");
        FUZZ_CHECK(values[3] >= 0 && values[3] <= kPresetMaxFilterCode, "written filter code");
        const std::string rest = line.substr(at);
        const std::string end = "///eq" + std::to_string(i) + ":freq;gain,q,type";
        FUZZ_CHECK(rest.empty() || rest == end || rest == " ///fixed gain 240", "line ending");
    }
}

float AnyFloat(FuzzedDataProvider& in, bool wild, float lo, float hi) {
    if (wild) return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
    return in.ConsumeFloatingPointInRange(lo, hi);
}

int AnyInt(FuzzedDataProvider& in, bool wild, int lo, int hi) {
    return wild ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange<int>(lo, hi);
}

void FillSet(FuzzedDataProvider& in, bool wild, std::array<int, EQ_SLOTS>& freq,
             std::array<float, EQ_SLOTS>& gain, std::array<float, EQ_SLOTS>& q,
             std::array<int, EQ_SLOTS>& type, int maxType) {
    for (std::size_t s = 0; s < EQ_SLOTS; ++s) {
        freq[s] = AnyInt(in, wild, kEqFreqMin, kEqFreqMax);
        gain[s] = AnyFloat(in, wild, kEqGainMin, kEqGainMax);
        q[s] = AnyFloat(in, wild, kEqQMin, kEqQMax);
        type[s] = AnyInt(in, wild, 0, maxType);
    }
}

// `deviceCodes`: the slots hold device codes as the file wrote them (the
// reverb set), which the writer clamps to 0..7.
void CheckReadSlots(const PresetSlots& slots, std::size_t blockLines, bool deviceCodes = false) {
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (!slots[s]) continue;
        FUZZ_CHECK(s < blockLines, "only the slots of the page's block are read");
        const PresetSlot& slot = *slots[s];
        std::optional<int> code = slot.code;
        if (deviceCodes && code) code = ClampFilterCode(*code);
        CheckLine({slot.freq, slot.gain, slot.q, code});
        FUZZ_CHECK(!slot.type || (*slot.type >= 1 && *slot.type <= 5), "a read type is a band type");
        const PresetBandView view = PresetBandControls(slot);
        FUZZ_CHECK(view.sliderPos >= -kEqGainMax * 10 && view.sliderPos <= -kEqGainMin * 10, "slider within its range");
        const auto g = ParseEqNumber(view.gainText, "dB");
        const auto f = ParseEqNumber(view.freqText, "Hz");
        const auto q = ParseEqNumber(view.qText, "");
        FUZZ_CHECK(g && *g >= kEqGainMin && *g <= kEqGainMax && f && *f == slot.freq && q &&
                       *q >= kEqQMin - 0.05 && *q <= kEqQMax,
                   "the band controls show values in range");
    }
}

void CheckModelInRange(const BandModel& m) {
    for (std::size_t s = 0; s < EQ_SLOTS; ++s) {
        FUZZ_CHECK(InRange(m.m_nFreq[s], m.m_fGain[s], m.m_fQ[s]), "main set stays in range");
        FUZZ_CHECK(m.m_nType[s] >= 0 && m.m_nType[s] <= 5, "main set types stay band types");
        FUZZ_CHECK(InRange(m.m_nRevFreq[s], m.m_fRevGain[s], m.m_fRevQ[s]), "reverb set stays in range");
        // Reverb codes are device codes kept as the file wrote them; the
        // writer and the frame builder clamp them (CheckWritten).
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string fileText = in.ConsumeRandomLengthString(1 << 16);
    const PageKind page = kPages[in.ConsumeIntegralInRange<std::size_t>(0, kPages.size() - 1)];
    const bool connected = in.ConsumeBool();
    const bool wild = in.ConsumeBool();  // any bits in the model, not only in-range values
    const int hidden = HasHiddenPresetBands(page.eqName) ? 3 : 0;
    const std::string_view eqName = page.eqName;

    BandModel model(page.bands);
    model.m_strEqName = page.eqName;
    FillSet(in, wild, model.m_nFreq, model.m_fGain, model.m_fQ, model.m_nType, 5);
    FillSet(in, wild, model.m_nAuxFreq, model.m_fAuxGain, model.m_fAuxQ, model.m_nAuxType, 7);
    FillSet(in, wild, model.m_nRevFreq, model.m_fRevGain, model.m_fRevQ, model.m_nRevType, 7);

    // Reading any file.
    const std::vector<std::string> lines = fuzz::LinesOf(fileText);
    for (const std::string& line : lines) {
        if (const auto l = ParseEqLine(line)) CheckLine(*l);
    }
    const std::size_t block = static_cast<std::size_t>(page.bands + hidden);
    const PresetSlots read = ReadPresetEq(lines, eqName, page.bands);
    const PresetSlots reverb = ReadReverbEq(lines, eqName, page.bands);
    CheckReadSlots(read, block);
    CheckReadSlots(reverb, static_cast<std::size_t>(page.bands), true);
    if (lines.size() <= static_cast<std::size_t>(page.bands + 2)) {
        for (std::size_t s = 0; s < EQ_SLOTS; ++s)
            FUZZ_CHECK(!read[s] && !reverb[s], "a file of m_nBands + 2 lines or fewer reads nothing");
    }
    BandModel stored = model;
    const std::vector<int> middle = StorePresetEq(stored, read);
    StoreReverbEq(stored, reverb);
    for (std::size_t i = 0; i < middle.size(); ++i)
        FUZZ_CHECK(stored.IsMiddleBand(middle[i]) && (i == 0 || middle[i - 1] < middle[i]),
                   "stored middle slots, ascending");
    if (!wild) CheckModelInRange(stored);

    // Writing any model, then reading it back.
    const PresetPage view = PresetPageOf(model);
    const std::string presetText = PresetEqText(view, connected);
    CheckWritten(presetText, block);
    if (eqName == "[effect eq]") {
        CheckWritten(EchoEqText(view), block);
        CheckWritten(ReverbEqText(view), block);
    }
    std::vector<std::string> file = {page.header};
    if (eqName == "[effect eq]") file.emplace_back("///echo");
    for (auto& l : fuzz::LinesOf(eqName == "[effect eq]" ? EchoEqText(view) : presetText)) file.push_back(l);
    file.emplace_back("[END]");
    file.emplace_back("[END]");
    const PresetSlots back = ReadPresetEq(file, eqName, page.bands);
    CheckReadSlots(back, block);
    BandModel again = model;
    StorePresetEq(again, back);
    const std::string againText = PresetEqText(PresetPageOf(again), connected);
    const auto before = fuzz::LinesOf(presetText), after = fuzz::LinesOf(againText);
    for (int s = 1; s + 1 < page.bands && eqName != "[eq]"; ++s) {
        const auto k = static_cast<std::size_t>(s);
        FUZZ_CHECK(before[k] == after[k], "a middle band read from its line writes that line again");
    }
    return 0;
}
