// OutLogic: the Qt-free half shared by the three output pages, main left
// (MainOutLogic, PageKind::MainL), main right (MainOutLogic, MainR) and bass
// (BassOutLogic). Each page has an output delay, a compressor, high-pass and
// low-pass crossover filters with family and slope, phase, the output's
// volume and mute, and five route levels; the main pages add a hidden energy
// slider and the band groups of six (pages/MainOutLogic.h).
//
// What tells the pages apart is one row of OutPageSpec (OutPageSpecOf) and
// its own slider table (pages/OutControls.h); there is no other
// per-page code besides the additions of the two subclasses.
//
// The mute flag m_bMute: on the main pages 0 or 1, every way in (the mute
// button, a device reply through SetMute, a preset) storing 1 for any
// non-zero value. The bass page keeps the whole value: its face and its
// button look only at bit 0 (a 2 shows unmuted, the button makes it 3),
// while the volume frame carries the flag's whole low byte.
//
// All calls run on the GUI thread.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "pages/LabelHost.h"
#include "pages/OutFrames.h"
#include "pages/PageKind.h"
#include "pages/PageLogic.h"
#include "pages/SliderLabels.h"

// Mute button faces (COLORREF, blue in the high byte).
inline constexpr std::uint32_t MuteOnColor = 0xEAD999;
inline constexpr std::uint32_t MuteOffColor = 0xF3F3F3;

// Index of each output page (OutPageSpecOf, OutSliders).
enum class OutPage { MainL = 0, MainR = 1, Bass = 2 };
inline constexpr int kOutPageCount = 3;

// What sets one output page apart, besides its control defaults.
struct OutPageSpec {
    OutPage page;
    PageKind kind;                  // tab, EQ name, section, channel, slots
    int delaySlider;                // 1277 on the main pages, 1278 on the bass page
    std::atomic<int>* storedDelay;  // the delay the device last reported
    int volumeSlider;               // the output's (shown) volume slider
    int muteButton;                 // the mute button the page shows and handles
    unsigned volumeMessage;         // volume and mute changes
    unsigned hpMessage;             // high-pass family and slope changes
    unsigned lpMessage;             // low-pass family and slope changes
    BYTE routingOutput;             // byte 5 of the routing frame
};
const OutPageSpec& OutPageSpecOf(OutPage page);

// Default band frequencies (m_nDefaultFreq) of the main pages, slots 0..31
// (slot 1 is 22 Hz, slot 3 32 Hz; slot 32 has none), and of the bass page,
// slots 0..6.
inline constexpr std::array<int, 32> MainOutEqDefaultFreqs = {
    20,   22,   25,   32,   40,   50,   63,   80,   100,  125,   160,   200,   250,   315,   400,   500,
    630,  800,  1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000,  6300,  8000,  10000, 12500, 16000, 20000};
inline constexpr std::array<int, 7> BassOutEqDefaultFreqs = {0, 25, 40, 60, 150, 280, 0};

// What the output page's constructor sets on its band model, which must
// have the page's slot count (PageKindInfo(OutPageSpecOf(page).kind).bands):
// the EQ name, the default frequencies and the four filter indices 0.
void InitOutBandModel(BandModel& bands, OutPage page);

class OutLogic : public PageLogic {
public:
    // `bands` must be the band model of page `page` (its EQ name and slot
    // count are those of the page's PageKind row).
    OutLogic(LabelHost& host, BandModel& bands, OutPage page);

    const OutPageSpec& Spec() const { return m_spec; }
    const PageKindRow& Kind() const { return PageKindInfo(m_spec.kind); }
    BYTE Channel() const { return Kind().channel; }

    // --- IWave operations -------------------------------------------------
    // The band frame of slot 0 .. the page's last slot on the page's channel;
    // nullptr (out in the initial state) for any other slot.
    EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override;
    // The band model's defaults; with `full`, every control of the page to
    // its default (ranges, ticks, positions, labels, filter combos) and the
    // stored filter families and slopes back to Bessel / "OFF" with them.
    // The delay slider is disabled while g_nDelayFlag is 1.
    void ResetBandDefaults(int full) override;
    // Stores the language (0..4, others 0) and relabels the page: the common
    // page labels (pages/PageLanguage.h) with the filter-family combos.
    void SetLanguage(int lang) override;
    // The page's preset section: header, EQ lines, an empty line and ten
    // parameter lines. Sets m_bHpOn, m_bLpOn and m_bDrcOn from what it
    // writes; changes no control.
    std::string GetPresetEqText() override;
    // Reads the EQ block and the parameter lines of the page's section (the
    // first one of the file), values held to the controls' ranges, and shows
    // them. Lines applied before a line past the end of the file stay set
    // (CutShort). Sends nothing.
    PresetStatus LoadPresetEq(const std::vector<std::string>& lines) override;
    PresetStatus CheckPresetSection(const std::vector<std::string>& lines) const override;
    // The row of slider `id` in the page's slider table (pages/OutControls.h).
    const SliderRow* FindSlider(int id) const override;

    // --- frames (pages/OutFrames.h, pages/ProcessingFrames.h) ---------------
    // Each fills `out` (at least 20 bytes, owned by the caller) on the page's
    // channel from the current controls and returns it.
    BYTE* BuildDelayCmd(BYTE* out);
    BYTE* BuildPhaseCmd(BYTE* out);
    BYTE* BuildHpCmd(BYTE* out);
    BYTE* BuildLpCmd(BYTE* out);
    BYTE* BuildDrcCmd(BYTE* out);
    // The output's CMD_VOLUME (volume slider, mute flag) and CMD_ROUTING
    // (the five route sliders), built from the accessors below.
    BYTE* BuildVolumeCmd(BYTE* out);
    BYTE* BuildRoutingCmd(BYTE* out);

    // What the volume and routing frames carry.
    int VolumePos() const;         // the output's volume slider, 0..100
    BYTE MuteByte() const;         // the low byte of m_bMute
    RouteLevels Routes() const;    // direct, effect left, effect right, music left, music right

    // Route i (0..4, frame order) is row kFirstRouteRow + i of the volume
    // labels (pages/SliderLabels.h); its slider id.
    static constexpr int kFirstRouteRow = 3;
    static int RouteSliderId(std::size_t i);
    // The five route sliders to `levels` as given, then their five labels.
    void SetRoutes(const RouteLevels& levels);

    // --- operations of the main window --------------------------------------
    // Page::FillHpFilterCombos / FillLpFilterCombos: the combos and stored
    // family and slope from a device code, with the switch last stored in
    // m_bHpOn / m_bLpOn.
    void FillHpFilterCombos(int code);
    void FillLpFilterCombos(int code);
    // Delay slider from g_nDelayFlag: disabled at 0 when the flag is 1,
    // otherwise enabled at the delay the device last reported for this
    // output; then its label.
    void ApplyDelayFlag();
    // The mute button's face from m_bMute (on the main pages normalised to 0
    // or 1 first).
    void UpdateMuteButton();
    // Stores the mute flag (main pages: 1 for any non-zero value; bass: as
    // given) and shows it.
    void SetMute(int flag);
    // Whether the face shows muted: main pages any non-zero flag, bass bit 0.
    virtual bool IsMuted() const { return m_bMute != 0; }
    // What OnInitDialog sets after the reset: mute off (and, on the main
    // pages, band group 0 with PREV and NEXT).
    virtual void InitPage();

    // --- handlers -------------------------------------------------------------
    // Mute button: bit 0 of the flag toggles, the face follows, the volume
    // message.
    void OnBnClickedMute();
    // Family and slope combos (pages/FilterCombos.h), then the page's HP or
    // LP message.
    void OnCbnSelchangeHpType();
    void OnCbnSelchangeHpSlope();
    void OnCbnSelchangeLpType();
    void OnCbnSelchangeLpSlope();
    // Enter in the frequency entry `id` (1603 or 1611): slider, label and
    // entry from the typed value, then WM_HP_SLIDER_CHANGED or
    // WM_LP_SLIDER_CHANGED. False for any other id.
    bool OnEntryEnter(int id);

    int m_bMute = 0;

protected:
    // The flag a page keeps of `flag`: 0 or 1 on the main pages.
    virtual int StoredMute(int flag) const { return flag != 0 ? 1 : 0; }
    int Language() const;
    void RunLabel(Formatter f);
    void Send(unsigned msg);

private:
    void ResetControls();
    void ApplyParameterLine(int line, const std::vector<std::string>& pieces);

    OutPageSpec m_spec;
};
