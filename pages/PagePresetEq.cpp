// Preset EQ text of the page base: the page's band sets written as EQ lines,
// and EQ lines read back into the band sets and the band controls. Reading
// goes through plain data first (pages/PresetEq.h); only values within the
// writer's ranges reach the band model and the controls.
#include "controls/Slider.h"
#include "link/Connection.h"
#include "pages/EqValidation.h"
#include "pages/Page.h"
#include "pages/PresetEqModel.h"

std::string Page::GetPresetEqText() { return PresetEqText(PresetPageOf(*this), g_bConnected != 0); }

std::string Page::GetEqText() { return EchoEqText(PresetPageOf(*this)); }

std::string Page::GetReverbEqText() { return ReverbEqText(PresetPageOf(*this)); }

void Page::LoadPresetEq(std::vector<std::string>& lines) {
    const PresetSlots read = ReadPresetEq(lines, m_strEqName, m_nBands);
    ShowPresetBands(m_labelHost, *this, read, StorePresetEq(*this, read));
}

void Page::ShowPresetBand(int band, const PresetBandView& view, int type) {
    if (!IsMiddleBand(band)) return;
    if (plat::Edit* edit = BandEdit(band, 0)) edit->SetWindowText(view.gainText);
    if (plat::Edit* edit = BandEdit(band, 1)) edit->SetWindowText(view.freqText);
    if (plat::Edit* edit = BandEdit(band, 2)) edit->SetWindowText(view.qText);
    if (Slider* slider = BandSlider(band)) slider->SetPos(view.sliderPos);
    SetBandType(band, type);
}

void Page::LoadReverbEq(std::vector<std::string>& lines) {
    StoreReverbEq(*this, ReadReverbEq(lines, m_strEqName, m_nBands));
}
