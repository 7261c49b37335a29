// The main window's core without a window: MainShell over seven channel
// pages made of their real logic classes on plain maps, the main window's
// controls on plain maps, a real graph model, a recording view and a
// recording frame queue, all on a manual clock. Core tests of the shell
// modules build one and drive it:
//
//   FakeShell f;                       // manual clock installed, nothing started
//   f.Start();                         // the start-up as the window runs it
//   f.Page(1).host.SendToParent(...)   // a page reports a change to the shell
//   f.Advance(200);                    // timers fall due
//   EXPECT_EQ(f.queue.frames.back(), ...);
//
// What each part stands for:
//   Page(tab)   one channel page: its real logic class (`logic`: MusicLogic,
//               MicLogic, EffectLogic, MainOutLogic, BassOutLogic) over
//               `host` (its controls by id, from the page's dialog template
//               when one is registered; the band grid's shown group or half
//               in host.bandGroup / host.bandHalf) and `bands`; the page
//               itself is an IWave that forwards like the window page does,
//               and records what only the window would show (`shown`, `log`).
//   controls    the main window's controls, from template 102.
//   graph       the response graph's model; `graphView` counts repaints.
//   view        ShellView: tab selection (`tab`), texts, graph placing,
//               and the answers of dialogs and boxes (`connectResult`, ...).
//   queue       FrameQueue: every frame handed over, in order, and the
//               pauses between; `Queued()` is what the set-up page's real
//               queue then holds (repeats moved to the end, status polls added).
//   setUp       the set-up page, never started: its queue holds frames, no
//               port is open.
// The settings file is a fresh file in a temporary folder (`configPath`);
// the messages a page sends go to the shell as to the main window.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FrameQueue.h"
#include "app/MainShell.h"
#include "app/ShellPages.h"
#include "app/ShellView.h"
#include "app/StartConfig.h"
#include "controls/GraphWaveModel.h"
#include "core/FakeLabelPage.h"
#include "core/InputPageFixture.h"
#include "core/OutFixture.h"
#include "link/PageSetUp.h"
#include "pages/BandModel.h"
#include "pages/EffectLogic.h"
#include "pages/MicLogic.h"
#include "pages/MusicLogic.h"
#include "pages/OutLogic.h"
#include "pages/PageKind.h"
#include "pages/PageLanguage.h"
#include "pages/PageLogic.h"
#include "pages/PresetEqModel.h"
#include "platform/EventService.h"
#include "res/DialogTemplates.h"
#include "res/LangText.h"

// Adds every control of template `templateId` (when registered) to `page`,
// by kind: trackbars as sliders at 0 with the trackbar's range 0..100,
// combo boxes empty, check boxes and radio buttons unchecked, every other
// control with its template text. Controls without an id are left out.
inline void AddTemplateControls(FakeLabelPage& page, int templateId) {
    const res::DialogTemplate* tmpl = res::FindDialogTemplate(templateId);
    if (!tmpl) return;
    for (const res::CtlTemplate& c : tmpl->controls) {
        if (c.id == plat::IDC_STATIC) continue;
        switch (c.kind) {
        case res::CtlKind::TrackBar: page.Slider(c.id, 0).WithRange(c.id, 0, 100); break;
        case res::CtlKind::ComboBox: page.WithCombo(c.id, {}, -1); break;
        case res::CtlKind::CheckBox:
        case res::CtlKind::RadioButton: page.Check(c.id, false); break;
        default: page.controls[c.id] = c.text; break;
        }
        if (!c.visible) page.shown[c.id] = false;
    }
}

// One channel page without a window.
class FakePage final : public IWave {
public:
    // The page's real logic class where one exists (the base PageLogic
    // otherwise), started as the window page's OnInitDialog starts it:
    // full reset, flat EQ, the page's own controls.
    explicit FakePage(PageKind kind) : row(PageKindInfo(kind)), bands(row.bands), host(bands) {
        bands.m_strEqName = std::string(row.eqName);
        AddTemplateControls(host, row.templateId);
        if (const auto out = OutPageOf(kind)) {
            InitOutBandModel(bands, *out);
            // The template's value labels are plain statics there.
            AddOutControls(host, *out);
        }
        logic = MakeLogic(kind);
        logic->ResetBandDefaults(1);
        bands.ResetEqFlatBands();
        if (auto* music = dynamic_cast<MusicLogic*>(logic.get())) music->InitControls();
        if (auto* mic = dynamic_cast<MicLogic*>(logic.get())) mic->InitControls();
        if (auto* out = dynamic_cast<OutLogic*>(logic.get())) out->InitPage();
    }

    const PageKindRow& row;
    BandModel bands;
    InputPageFake host;  // reaches the band model like the window page
    std::unique_ptr<PageLogic> logic;

    // What the window would show.
    bool shown = false;
    int eqAreaBottom = 200;   // GetEqAreaBottom
    int refreshes = 0;        // RefreshEqControls calls
    std::vector<std::string> log;

    // --- IWave, forwarding as the window page does ---------------------------
    void GetCurveBands(GraphBandData* out) override {
        if (!out) return;
        const bool effect = row.kind == PageKind::Effect;
        const auto hp = host.SliderPos(effect ? 1421 : 1602);
        const auto lp = host.SliderPos(effect ? 1422 : 1610);
        bands.FillCurveBands(*out, hp ? *hp : bands.m_nFreq[0],
                             lp ? *lp : bands.m_nFreq[static_cast<std::size_t>(bands.m_nBands - 1)]);
    }
    void GetCurveBands2(GraphBandData* out) override { GetCurveBands(out); }
    void OnGraphDragBand(int band, int freqHz, float gainDb) override {
        if (bands.StoreDraggedBand(band, freqHz, gainDb)) log.push_back("drag " + std::to_string(band));
    }
    int GetBandCount() override { return bands.m_nBands; }
    void ResetBandDefaults(int full) override { logic->ResetBandDefaults(full); }
    void ResetEqFlat(int) override { bands.ResetEqFlatBands(); }
    void RefreshEqControls() override {
        bands.ApplyBypassToMiddleBands();
        ++refreshes;
    }
    EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override { return logic->BuildBandCmd(out, band); }
    void SetLanguage(int lang) override {
        bands.m_nLanguage = texts::Lang(lang);
        ApplyPageLanguage(host, bands.m_nLanguage);
        logic->SetLanguage(bands.m_nLanguage);
        log.push_back("language " + std::to_string(bands.m_nLanguage));
    }
    void RefreshLpFilterLabels() override { RefreshLowPassLabels(host, bands.m_nLanguage, LpRefresh::Labels); }
    void RefreshLpFilterCaptions() override {
        RefreshLowPassLabels(host, bands.m_nLanguage, LpRefresh::Captions);
    }
    void RefreshLpFilterAndDelayLabels() override {
        RefreshLowPassLabels(host, bands.m_nLanguage, LpRefresh::CaptionsAndDelay);
    }
    std::string GetEqText() override { return EchoEqText(PresetPageOf(bands)); }
    std::string GetReverbEqText() override { return ReverbEqText(PresetPageOf(bands)); }
    std::string GetPresetEqText() override { return logic->GetPresetEqText(); }
    void LoadPresetEq(std::vector<std::string>& lines) override { logic->LoadPresetEq(lines); }
    void LoadReverbEq(std::vector<std::string>& lines) override {
        StoreReverbEq(bands, ReadReverbEq(lines, bands.m_strEqName, bands.m_nBands));
    }
    bool UpdateBypassState() override { return bands.RecomputeBypass(); }
    void SetBypass(bool bypass) override { bands.SetBypassFlags(bypass); }
    void SetBandQ(int band, float q) override { bands.StoreBandQ(band, q); }
    int ApplyRxFrequency(EqBandCmd* frame) override { return logic->ApplyRxFrequency(frame); }
    int GetEqAreaBottom() override { return eqAreaBottom; }

private:
    std::unique_ptr<PageLogic> MakeLogic(PageKind kind) {
        switch (kind) {
        case PageKind::Music: return std::make_unique<MusicLogic>(host, bands);
        case PageKind::Mic:
        case PageKind::Mic2: return std::make_unique<MicLogic>(host, bands, kind);
        case PageKind::Effect: return std::make_unique<EffectLogic>(host, bands);
        case PageKind::MainL:
        case PageKind::MainR: return std::make_unique<MainOutLogic>(host, bands, *OutPageOf(kind));
        case PageKind::Bass: return std::make_unique<BassOutLogic>(host, bands);
        }
        return std::make_unique<PageLogic>(host, bands);
    }
    static std::optional<OutPage> OutPageOf(PageKind kind) {
        switch (kind) {
        case PageKind::MainL: return OutPage::MainL;
        case PageKind::MainR: return OutPage::MainR;
        case PageKind::Bass: return OutPage::Bass;
        default: return std::nullopt;
        }
    }
};

class FakeShellPages final : public ShellPages {
public:
    FakeShellPages() {
        for (const PageKindRow& row : kPageKinds)
            pages[static_cast<std::size_t>(row.tab)] = std::make_unique<FakePage>(row.kind);
    }
    FakePage* Page(int tab) const {
        return tab >= 0 && tab < kPageCount ? pages[static_cast<std::size_t>(tab)].get() : nullptr;
    }

    IWave* Wave(int tab) override { return Page(tab); }
    PageLogic* Logic(int tab) override { return Page(tab) ? Page(tab)->logic.get() : nullptr; }
    void ShowPage(int tab, bool show) override {
        if (FakePage* p = Page(tab)) p->shown = show;
    }
    bool IsPageShown(int tab) const override { return Page(tab) && Page(tab)->shown; }
    void HideBandControls(int tab) override {
        if (FakePage* p = Page(tab)) p->log.push_back("hide bands");
    }
    std::array<std::unique_ptr<FakePage>, kPageCount> pages;
};

class FakeView final : public ShellView {
public:
    int tab = 0;
    int tabCount = kPageCount;
    std::array<std::string, kPageCount> tabTexts;
    std::vector<int> graphUnder;  // PlaceGraphUnder, in order
    // Answers and counts of the dialogs.
    int connectResult = plat::IDOK;
    std::function<int()> onConnect;  // when set, answers RunConnectDialog
    int connects = 0;
    int waits = 0;
    std::function<void()> onWait;  // when set, runs inside RunWaitDialog (the modal wait)
    int startedWaits = 0;
    struct Box {
        std::string text, caption;
        unsigned type;
        int langId;
    };
    std::vector<Box> boxes;
    int boxAnswer = plat::IDOK;
    std::optional<std::string> presetFile;
    std::vector<bool> fileAsks;  // true: a save dialog
    bool limitsOk = false;
    VolLimits limitsAnswer = kVolLimitDefaults;
    int limitsLang = -1;     // what the last volume-limit dialog was given
    VolLimits limitsShown{};
    std::vector<int> menus;
    int endResult = 0;  // 0 while the window runs
    bool modalOpen = false;  // another modal dialog is open

    int TabCurSel() const override { return tabCount > 0 ? tab : -1; }
    int TabCount() const override { return tabCount; }
    void SetTabText(int t, std::string_view text) override {
        if (t >= 0 && t < kPageCount) tabTexts[static_cast<std::size_t>(t)] = text;
    }
    void PlaceGraphUnder(int t) override { graphUnder.push_back(t); }
    // Without onConnect: connectResult; a cancel then stands for a read
    // that found no device, told to `owner` as the connect tells it.
    int RunConnectDialog() override {
        ++connects;
        if (onConnect) return onConnect();
        if (connectResult != plat::IDOK && owner) owner->OnNoDeviceFound(std::nullopt);
        return connectResult;
    }
    ConnectOwner* owner = nullptr;  // the shell
    void RunWaitDialog() override {
        ++waits;
        if (onWait) onWait();
    }
    void StartWaitDialog() override { ++startedWaits; }
    int MessageBox(std::string_view text, std::string_view caption, unsigned type, int langId) override {
        boxes.push_back({std::string(text), std::string(caption), type, langId});
        if (onBox) onBox();
        return boxAnswer;
    }
    std::function<void()> onBox;  // when set, runs inside MessageBox (while the box is open)
    std::optional<std::string> AskPresetFile(bool save) override {
        fileAsks.push_back(save);
        return presetFile;
    }
    bool RunVolumeLimitDialog(int lang, VolLimits& limits) override {
        limitsLang = lang;
        limitsShown = limits;
        if (limitsOk) limits = limitsAnswer;
        return limitsOk;
    }
    bool IsModalDialogOpen() const override { return modalOpen; }
    void SetLanguageMenu(int lang) override { menus.push_back(lang); }
    void EndMainWindow(int result) override { endResult = result; }
};

// Records every frame handed over and passes it on to the set-up page's
// queue, which keeps what the program would send.
class RecordingQueue final : public FrameQueue {
public:
    explicit RecordingQueue(PageSetUp& setUp) : m_setUp(setUp) {}

    std::vector<std::vector<BYTE>> frames;
    std::vector<std::string> log;  // "frame <hex bytes>" and "pause <ms>"

    void AddCmd(const BYTE* frame) override {
        if (!frame || frame[FRAME_OFS_LEN] <= FRAME_OFS_KIND) return;
        frames.emplace_back(frame, frame + frame[FRAME_OFS_LEN]);
        std::string line = "frame";
        char hex[4];
        for (const BYTE b : frames.back()) {
            std::snprintf(hex, sizeof hex, " %02x", b);
            line += hex;
        }
        log.push_back(line);
        m_setUp.AddCmd(frame);
    }
    void Pause(unsigned ms) override { log.push_back("pause " + std::to_string(ms)); }
    std::vector<std::vector<BYTE>> Queued() const { return m_setUp.QueuedFrames(); }
    void Clear() { frames.clear(); log.clear(); }

private:
    PageSetUp& m_setUp;
};

class RecordingGraphView final : public GraphView {
public:
    int repaints = 0;
    void InvalidateAll() override { ++repaints; }
    void InvalidateRect(const GraphRect&) override { ++repaints; }
};

class FakeShell {
public:
    // `link`: the port and loader the link supervision works on (the
    // set-up page's Uart and the real loader start when empty).
    explicit FakeShell(LinkParts link = {}) : m_link(std::move(link)) {
        plat::SetEvents(&events);
        AddTemplateControls(controls, res::IDD_MAIN);
        graph.SetView(&graphView);
        graph.SetOwner(&shell);
        for (auto& page : pages.pages) page->host.parent = &shell;
        view.owner = &shell;
        shell.m_strConfigPath = configPath;
    }
    ~FakeShell() {
        graph.SetView(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;

    FakePage& Page(int tab) { return *pages.Page(tab); }

    // How a read (the connect dialog) ends, told to the shell as the
    // connect machine tells it: Ok (the handshake showed connected),
    // Silent (a device answered the handshake, then fell silent or went),
    // NoDevice (no port answered), and the user's cancel before or after a
    // device answered.
    enum class ReadOutcome { Ok, Silent, NoDevice, CancelBeforeAnswer, CancelAfterAnswer };
    // A RunConnectDialog answer (view.onConnect) that ends so.
    std::function<int()> ReadEndsWith(ReadOutcome end) {
        return [this, end] {
            switch (end) {
            case ReadOutcome::Ok: shell.SetConnectIndicator(1); return plat::IDOK;
            case ReadOutcome::Silent: break;
            case ReadOutcome::NoDevice: shell.OnNoDeviceFound(std::nullopt); break;
            case ReadOutcome::CancelBeforeAnswer:
            case ReadOutcome::CancelAfterAnswer:
                shell.SetConnectIndicator(0);
                shell.OnConnectCancelled(end == ReadOutcome::CancelAfterAnswer);
                return plat::IDCANCEL;
            }
            shell.SetConnectIndicator(0);
            return plat::IDCANCEL;
        };
    }

    // The start-up as the window runs it around its page layout, with
    // `config` (the defaults unless given).
    void Start(const StartConfig& config = {}) {
        shell.ApplyStartConfig(config);
        shell.CompleteStart();
    }
    // The user picks tab `tab`.
    void SelectTab(int tab) {
        view.tab = tab;
        shell.OnTcnSelchangeTab();
    }
    void Advance(std::uint64_t ms) { events.Advance(ms); }
    // The settings file's whole content ("" while it does not exist).
    std::string ConfigText() const {
        std::ifstream in(configPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    plat::ManualEventService events;  // first: the shell's timers die before it
    FakeShellPages pages;
    FakeLabelPage controls;
    RecordingGraphView graphView;
    GraphWaveModel graph;
    FakeView view;
    PageSetUp setUp;
    RecordingQueue queue{setUp};

private:
    std::filesystem::path m_dir = MakeDir();
    LinkParts m_link;

public:
    std::string configPath = (m_dir / "config.ini").string();
    MainShell shell{pages, controls, graph, view, queue, setUp, m_link};

private:
    static std::filesystem::path MakeDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fakeshell-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        return pattern;
    }
};
