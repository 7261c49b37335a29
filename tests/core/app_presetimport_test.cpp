// A preset import over the shell fixture with non-default values on every
// page: export then import gives the same pages and the same send-all; a
// file cut inside any page's section changes nothing and sends nothing; the
// selected tab's band view and graph; CR LF and byte-order-mark files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/MasterVolume.h"
#include "app/PresetTransfer.h"
#include "controls/Messages.h"
#include "core/FakeShell.h"
#include "platform/AtomicFile.h"
#include "res/ControlIds.h"

namespace {

// Each test builds its shells one after the other: a shell installs its
// clock as the program's event service while it lives. No device answers
// the start-up connect, so no keep-alive runs between the frames.
FakeShell& Started(FakeShell& s) {
    s.view.connectResult = plat::IDCANCEL;
    s.Start();
    s.Advance(5000);  // start-up timers out of the way
    s.queue.Clear();
    return s;
}

// Values other than the start-up ones on every page and master slider
// of `s`: every slider of a page moved within its range, every combo
// with a choice to another item, every middle band of each set changed.
void MakeNonDefault(FakeShell& s) {
    for (std::size_t i = 0; i < PresetVolumeSliderIds.size(); ++i)
        s.controls.SetSliderPos(PresetVolumeSliderIds[i], static_cast<int>(7 + 9 * i));
    for (int tab = 0; tab < kShellPageCount; ++tab) {
        FakePage& page = s.Page(tab);
        LabelHost& host = page.logic->Host();
        for (const auto& [id, pos] : std::map<int, int>(page.host.sliders)) {
            const auto range = host.SliderRange(id);
            if (!range || range->second <= range->first) continue;
            const int span = range->second - range->first;
            host.SetSliderPos(id, range->first + (pos - range->first + span / 3 + tab + 1) % (span + 1));
        }
        for (const auto& [id, combo] : std::map<int, FakeLabelPage::Combo>(page.host.combos))
            if (combo.items.size() > 1)
                host.SetComboSel(id, (combo.sel + 1) % static_cast<int>(combo.items.size()));
        BandModel& bands = page.bands;
        for (int i = 1; i + 1 < bands.m_nBands; ++i) {
            const auto k = static_cast<std::size_t>(i);
            bands.m_nFreq[k] = 100 + 150 * i + 10 * tab;
            bands.m_fGain[k] = static_cast<float>((i + tab) % 9 - 4) * 1.5f;
            bands.m_fQ[k] = 0.5f + 0.1f * static_cast<float>(i % 10);
            bands.m_nRevFreq[k] = 200 + 300 * i;
            bands.m_fRevGain[k] = static_cast<float>(i % 5) - 2.0f;
            bands.m_fRevQ[k] = 1.5f;
        }
        if (tab == 3) {
            // The echo and reverb filter sliders stand for the sets' end slots.
            const auto last = static_cast<std::size_t>(bands.m_nBands - 1);
            bands.m_nFreq[0] = *host.SliderPos(IDC_EFFECT_ECHO_HP);
            bands.m_nFreq[last] = *host.SliderPos(IDC_EFFECT_ECHO_LP);
            bands.m_nRevFreq[0] = *host.SliderPos(IDC_EFFECT_REVERB_HP);
            bands.m_nRevFreq[last] = *host.SliderPos(IDC_EFFECT_REVERB_LP);
        }
    }
}

// Imports `bytes` into `s` through the open dialog.
void Import(FakeShell& s, const std::string& bytes) {
    const std::string path = (std::filesystem::path(s.configPath).parent_path() / "in.ind").string();
    ASSERT_TRUE(plat::WriteFileAtomically(path, bytes).ok);
    s.view.presetFile = path;
    s.shell.OnCommand(ID_FILE_IMPORT);
}
// Every frame of a send-all from `s` in hex, its timers' frames included.
std::vector<std::string> SendAll(FakeShell& s) {
    s.queue.Clear();
    s.shell.Presets().SendAllParameters();
    s.Advance(1000);
    return s.queue.log;
}
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    const std::string bytes = EncodeUtf16Le(text);
    EXPECT_EQ(ReadTextLines(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), lines),
              ReadStatus::Ok);
    return lines;
}

// A shell with values other than the defaults on every page, exported
// through the save dialog: the file's bytes, its text and the shell's send-all.
struct NonDefault {
    std::string bytes, text;
    std::vector<std::string> sendAll;
};
NonDefault ExportNonDefault() {
    FakeShell a;
    Started(a);
    MakeNonDefault(a);
    NonDefault out;
    out.text = a.shell.Presets().BuildExportText();
    // The input pages' hidden bands are written from fixed values while no
    // device is connected; importing the text into the shell itself settles
    // them and changes nothing else.
    Import(a, EncodeUtf16Le(out.text));
    EXPECT_EQ(a.shell.Presets().BuildExportText(), out.text);
    const std::string path = (std::filesystem::path(a.configPath).parent_path() / "show.ind").string();
    a.view.presetFile = path;
    a.shell.OnCommand(ID_FILE_EXPORT);
    EXPECT_TRUE(a.view.boxes.empty());
    std::ifstream in(path, std::ios::binary);
    out.bytes.assign(std::istreambuf_iterator<char>(in), {});
    out.sendAll = SendAll(a);
    return out;
}

const char* const kPageHeaders[] = {"[MUSIC_DATA]", "[MIC1_DATA]", "[MIC2_DATA]", "[EFF_DATA]",
                                     "[OUTL_DATA]",  "[OUTR_DATA]", "[SUB_DATA]"};

TEST(PresetImport, ExportThenImportGivesTheSamePagesAndTheSameSendAll) {
    const NonDefault a = ExportNonDefault();
    std::string defaults;
    {
        FakeShell fresh;
        defaults = Started(fresh).shell.Presets().BuildExportText();
    }
    // The volume block and every page's section differ from the defaults.
    const auto before = Lines(defaults);
    const auto after = Lines(a.text);
    ASSERT_EQ(before.size(), after.size());
    std::vector<std::string> changedIn;
    std::string section;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].front() == '[' && after[i].back() == ']') section = after[i];
        if (after[i] != before[i] && (changedIn.empty() || changedIn.back() != section))
            changedIn.push_back(section);
    }
    std::vector<std::string> all = {"[TOTAL_VOLUME_DATA]"};
    all.insert(all.end(), std::begin(kPageHeaders), std::end(kPageHeaders));
    EXPECT_EQ(changedIn, all);

    FakeShell b;
    Import(Started(b), a.bytes);
    ASSERT_TRUE(b.view.boxes.empty());
    EXPECT_EQ(b.shell.Presets().BuildExportText(), a.text);
    EXPECT_EQ(SendAll(b), a.sendAll);
}

TEST(PresetImport, CrLfAndByteOrderMarkFilesNowImportLikeAnyOther) {
    const NonDefault a = ExportNonDefault();
    std::string crlf;
    for (const char c : a.text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string bom = "\xFF\xFE";
    struct Case { const char* name; std::string bytes; };
    for (const Case& c : {Case{"CR LF", EncodeUtf16Le(crlf)}, Case{"BOM", bom + a.bytes},
                          Case{"BOM and CR LF", bom + EncodeUtf16Le(crlf)}}) {
        FakeShell s;
        Import(Started(s), c.bytes);
        EXPECT_TRUE(s.view.boxes.empty()) << c.name;
        EXPECT_EQ(s.shell.Presets().BuildExportText(), a.text) << c.name;
        EXPECT_EQ(SendAll(s), a.sendAll) << c.name;
    }
}

TEST(PresetImport, CutInsideAnyPagesSectionChangesNothingAndSendsNothing) {
    const auto lines = Lines(ExportNonDefault().text);
    FakeShell b;
    Started(b);
    const std::string untouched = b.shell.Presets().BuildExportText();
    for (const char* header : kPageHeaders) {
        std::size_t h = 0;
        while (h < lines.size() && lines[h] != header) ++h;
        ASSERT_LT(h, lines.size()) << header;
        std::size_t end = h + 1;
        while (end < lines.size() && lines[end].front() != '[') ++end;
        // Cut after the header's first line, and before the section's last line.
        for (const std::size_t keep : {h + 2, end - 1}) {
            std::string text;
            for (std::size_t i = 0; i < keep; ++i) text += lines[i] + '\n';
            b.view.boxes.clear();
            Import(b, EncodeUtf16Le(text));
            ASSERT_EQ(b.view.boxes.size(), 1u) << header << " " << keep - h;
            EXPECT_EQ(b.view.boxes[0].text, "遇到不适当的参数。");
            EXPECT_EQ(b.view.boxes[0].type & plat::MB_ICONMASK, plat::MB_ICONSTOP);
            EXPECT_EQ(b.shell.Presets().BuildExportText(), untouched) << header << " " << keep - h;
            EXPECT_TRUE(b.queue.frames.empty()) << header;
            EXPECT_FALSE(b.shell.IsTimerArmed(MasterVolumeTimerId(0))) << header;
            EXPECT_FALSE(b.shell.IsTimerArmed(WM_MAINOUT_VOLUME_CHANGED)) << header;
        }
    }
}

TEST(PresetImport, SelectedTabGetsItsGraphAndBandViewBack) {
    const NonDefault a = ExportNonDefault();
    const auto lines = Lines(a.text);
    struct Case { int tab; std::optional<int> group; };
    // Effect keeps its band view; MainL goes back to its first group of six.
    for (const Case c : {Case{3, std::nullopt}, Case{4, 0}}) {
        FakeShell s;
        Started(s).SelectTab(c.tab);
        s.shell.Pages().SetBandGroup(4, 2);
        s.Page(c.tab).host.bandGroup.reset();
        s.graph.SelectBand(3);
        Import(s, a.bytes);
        ASSERT_TRUE(s.view.boxes.empty());
        EXPECT_EQ(s.Page(c.tab).host.bandGroup, c.group) << c.tab;
        EXPECT_EQ(s.graph.SelBand(), -1) << c.tab;
        // The graph shows the selected page's bands as the file holds them.
        const BandModel& bands = s.Page(c.tab).bands;
        GraphBandData expected;
        s.Page(c.tab).GetCurveBands(&expected);
        for (int i = 1; i + 1 < bands.m_nBands; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(bands.m_nFreq[k], 100 + 150 * i + 10 * c.tab) << c.tab << " " << i;
            EXPECT_EQ(s.graph.Bands().freq[k], expected.freq[k]) << c.tab << " " << i;
            EXPECT_FLOAT_EQ(s.graph.Bands().gain[k], expected.gain[k]) << c.tab << " " << i;
        }
    }
}

}  // namespace
