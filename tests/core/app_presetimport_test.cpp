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

#include "app/MasterVolumeTables.h"
#include "app/PresetTransfer.h"
#include "controls/Messages.h"
#include "core/FakeShell.h"
#include "core/NonDefaultShow.h"
#include "platform/AtomicFile.h"
#include "res/ControlIds.h"

namespace {

using namespace preset_show;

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
