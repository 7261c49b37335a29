// Page: the base of every tabbed channel page (Music, Mic, Mic2, Effect,
// MainL, MainR, Bass). A child dialog built from the page's template id that
// implements IWave and holds the band model (BandModel: 33 slots in the main,
// aux and reverb band sets), and owns the run-time EQ band controls.
//
// Derived pages pass their slot count and template, then set m_strEqName and
// m_nDefaultFreq in their constructor. Their OnInitDialog begins with
// Page::OnInitDialog, which builds the band controls and brings the band
// model to its defaults. Every derived page overrides BuildBandCmd and
// forwards it to its logic (pages/PageLogic.h), which knows the page's
// channel and highest band.
//
// Band controls of middle band b (ids in pages/BandControlIds.h): gain edit,
// three type buttons, gain slider (position = -gain x 10), frequency edit,
// Q edit between Q-down and Q-up, and an "EQ%d" caption; bands b, b+6, b+12
// share one column and one group of six is shown at a time. Every change is
// reported to the parent window (the main window) with the messages of
// controls/Messages.h, synchronously; nothing here sends a device frame.
#pragma once

#include <QFont>
#include <memory>
#include <string>
#include <vector>

#include "pages/BandGrid.h"
#include "pages/BandModel.h"
#include "pages/IWave.h"
#include "pages/PageLabelHost.h"
#include "platform/Dialog.h"

struct PresetBandView;  // pages/PresetEq.h

class Slider;
struct SliderRow;  // pages/SliderRow.h

class Page : public plat::Dialog, public IWave, public BandModel {
public:
    // nBands: slot count (2..33) with slot 0 and the closing slot;
    // nIDTemplate: the page's child dialog template. The parent window is
    // given to Create.
    Page(int nBands, int nIDTemplate);
    ~Page() override;

    // --- IWave ---------------------------------------------------------------
    void GetCurveBands(GraphBandData* out) override;
    void GetCurveBands2(GraphBandData* out) override;
    void OnGraphDragBand(int band, int freqHz, float gainDb) override;
    int GetBandCount() override;
    void ResetBandDefaults(int full) override;
    void ResetEqFlat(int unused) override;
    void RefreshEqControls() override;
    // The base frame: channel byte 1, checksum 0; never sent as it is.
    [[nodiscard]] EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override;
    void SetLanguage(int lang) override;
    void RefreshLpFilterLabels() override;
    void RefreshLpFilterCaptions() override;
    void RefreshLpFilterAndDelayLabels() override;
    std::string GetEqText() override;
    std::string GetReverbEqText() override;
    std::string GetPresetEqText() override;
    void LoadPresetEq(std::vector<std::string>& lines) override;
    void LoadReverbEq(std::vector<std::string>& lines) override;
    bool UpdateBypassState() override;
    void SetBypass(bool bypass) override;
    void SetBandQ(int band, float q) override;
    int ApplyRxFrequency(EqBandCmd* frame) override;
    int GetEqAreaBottom() override;

    // --- band model operations ----------------------------------------------
    // Stores a middle band's type (1 peaking, 2 low shelf, 3 high shelf) and
    // shows it on its type buttons (a type outside 1..3 selects none).
    // False, with nothing changed, for any other slot.
    bool SetBandType(int band, int type);
    // A middle band's controls after a preset load: its three edits show the
    // view's texts, its gain slider the view's position, its type buttons
    // `type` (stored as the band's type). Nothing for any other slot.
    void ShowPresetBand(int band, const PresetBandView& view, int type);

    // --- band controls ------------------------------------------------------
    // Creates the grid once (OnInitDialog does); sets m_nEqAreaBottom and
    // m_nEqAreaRight.
    void CreateBandControls();
    // Hides every control of the grid.
    void HideBandControls();
    // Row captions and the first sixteen middle bands.
    void ShowDefaultBands(int unused = 0);
    // Row captions and group g (bands 6g+1 .. 6g+6 that exist), g = 0..5.
    void ShowBandGroup(int g);
    // Row captions and bands 1..6 (h = 0) or bands 7 on (h = 1).
    void ShowBandHalf(int h);
    // Checks and applies the text of band edit `id` (gain 2300+b, frequency
    // 1800+b, Q 1900+b): true when a value was accepted, stored and reported.
    // A refused text shows its box in the page language and the stored value
    // again, selected. False, with nothing shown, for an id of no band edit
    // and while another validation is running.
    bool ValidateEqEdit(int id);

    // --- handlers -------------------------------------------------------------
    void OnEnKillfocusEq(int id);
    void OnEnSetfocusEq(int id);
    void OnBnClickedEqQStep(int id);
    void OnBnClickedEqType(int id);
    void OnVScroll(int code, int pos, plat::TrackBar* bar) override;
    // Every page slider's scroll notification: its value label and the
    // message to the parent window (pages/SliderDispatch.h). Pages with a
    // handler of their own pass the notification on to this one.
    void OnHScroll(int code, int pos, plat::TrackBar* bar) override;
    // The row of the page's slider `id` as its logic declares it
    // (PageLogic::FindSlider); the base page declares none.
    virtual const SliderRow* FindSliderRow(int id);
    // The value labels 1084-1089, 1092-1096, 1100, 1275, 1276, 1279 and 1498
    // get the text background (DC, DC, DC).
    void OnCtlColor(plat::CtlColor& cc, plat::Control& ctl) override;

    // --- dialog ---------------------------------------------------------------
    bool OnInitDialog() override;
    // Enter validates the band edit that has the focus (the focus moves to
    // the parent window when it accepts) and is eaten; Escape is eaten.
    bool PreTranslateMessage(const plat::Msg& msg) override;
    // The page's message map; derived pages chain to it.
    bool OnCommand(int id, int code) override;

    // The page's controls and band slots as the Qt-free page logic sees them
    // (pages/PageLogic.h); lives as long as the page.
    LabelHost& Host() { return m_labelHost; }

    // --- fields -----------------------------------------------------------------
    QFont m_font;  // page font of the band controls
    // The controls own what they point to; destroyed in this order.
    std::vector<std::unique_ptr<plat::Static>> m_arrCaptions;      // gain, type, freq, Q
    std::vector<std::unique_ptr<plat::Edit>> m_arrEdits;           // 3(b-1) + 0 gain, 1 freq, 2 Q
    std::vector<std::unique_ptr<Slider>> m_arrSliders;             // b-1
    std::vector<std::unique_ptr<plat::BitmapButton>> m_arrTypeButtons;  // 3(b-1)+k
    std::vector<std::unique_ptr<plat::BitmapButton>> m_arrQButtons;     // 2(b-1) down, +1 up
    std::vector<std::unique_ptr<plat::Static>> m_arrBandCaptions;  // b-1

protected:
    // Sends `msg` to the parent window and returns its answer (0 without one).
    plat::LResult SendToParent(unsigned msg, plat::WParam wParam, plat::LParam lParam);

private:
    plat::Edit* BandEdit(int band, int which) const;  // 0 gain, 1 freq, 2 Q; nullptr if none
    Slider* BandSlider(int band) const;
    void ApplyBandView(BandView view, int arg);
    void ShowBandValues(int band);  // the band's three edits and slider from the main set
    bool Validate(int id, bool interactive);
    void DestroyBandControls();

    PageLabelHost m_labelHost{*this};
    BandView m_view = BandView::Hidden;
    int m_viewArg = 0;
    bool m_bGroupChosen = false;  // a group or half has been shown
    bool m_bValidating = false;   // one validation at a time
    bool m_bClosing = false;      // the page is being destroyed
};
