// A show with values other than the defaults on every page, made and
// exported over the shell fixture (tests/core/FakeShell.h), for tests of
// the preset import: its file bytes, its text and the frames of its send-all.
//
// A FakeShell installs its clock as the program's event service while it
// lives: build shells one after the other, and install your own service
// again after ExportNonDefault.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/PresetTransfer.h"
#include "core/FakeShell.h"
#include "platform/AtomicFile.h"
#include "res/ControlIds.h"

namespace preset_show {

// Each test builds its shells one after the other: a shell installs its
// clock as the program's event service while it lives. No device answers
// the start-up connect, so no keep-alive runs between the frames.
inline FakeShell& Started(FakeShell& s) {
    s.view.connectResult = plat::IDCANCEL;
    s.Start();
    s.Advance(5000);  // start-up timers out of the way
    s.queue.Clear();
    return s;
}

// Values other than the start-up ones on every page and master slider
// of `s`: every slider of a page moved within its range, every combo
// with a choice to another item, every middle band of each set changed.
inline void MakeNonDefault(FakeShell& s) {
    for (std::size_t i = 0; i < PresetVolumeSliderIds.size(); ++i)
        s.controls.SetSliderPos(PresetVolumeSliderIds[i], static_cast<int>(7 + 9 * i));
    for (int tab = 0; tab < kPageCount; ++tab) {
        FakePage& page = s.Page(tab);
        LabelHost& host = page.logic->Host();
        for (const auto& [id, pos] : std::map<int, int>(page.host.sliders)) {
            // The hidden right-channel echo offsets are the device's: no file
            // carries them (it carries the page's right-channel fields, below).
            if (id == IDC_EFFECT_RIGHT_ECHO_PREDELAY || id == IDC_EFFECT_RIGHT_ECHO_DELAY) continue;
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
            bands.m_nEchoPreDelayRPct = 71;
            bands.m_nEchoDelayRPct = 33;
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
inline void Import(FakeShell& s, const std::string& bytes) {
    const std::string path = (std::filesystem::path(s.configPath).parent_path() / "in.ind").string();
    ASSERT_TRUE(plat::WriteFileAtomically(path, bytes).ok);
    s.view.presetFile = path;
    s.shell.OnCommand(ID_FILE_IMPORT);
}
// Every frame of a send-all from `s` in hex, its timers' frames included.
inline std::vector<std::string> SendAll(FakeShell& s) {
    s.queue.Clear();
    s.shell.Presets().SendAllParameters();
    s.Advance(1000);
    return s.queue.log;
}
inline std::vector<std::string> Lines(const std::string& text) {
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
inline NonDefault ExportNonDefault() {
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

}  // namespace preset_show
