/*
 * Music page window. It binds the hidden high-pass slider and the slope label, routes input radio
 * clicks and slope combo changes to MusicLogic, and sets the input group's text colour after the
 * page base's colours.
 */
#include "pages/PageMusic.h"

#include <array>

#include "pages/PageKind.h"

namespace {

const PageKindRow& kMusic = PageKindInfo(PageKind::Music);

constexpr std::array<std::pair<int, int>, 1> kHiddenSliders = {{
    {kInputHighPassSlider.id, kInputHighPassSlider.label},
}};

}  // namespace

PageMusic::PageMusic() : PageInput(kMusic.bands, kMusic.templateId) {}

void PageMusic::DoDataExchange() {
    BindSliders(kHiddenSliders);
    BindLabel(IDC_MUSIC_HP_SLOPE_LABEL);
}

bool PageMusic::OnCommand(int id, int code) {
    // Radio ids form one contiguous block. For example, IDC_MUSIC_INPUT_AUX + 2 gives input index
    // 2, while ids from IDC_MUSIC_INPUT_AUX + kMusicInputCount onwards fall through to the base.
    if (code == plat::BN_CLICKED && id >= IDC_MUSIC_INPUT_AUX &&
        id < IDC_MUSIC_INPUT_AUX + kMusicInputCount) {
        Logic().OnInputClicked(id - IDC_MUSIC_INPUT_AUX);
        return true;
    }
    if (code == plat::CBN_SELCHANGE && id == IDC_MUSIC_HP_SLOPE) {
        Logic().OnCbnSelchangeSlope();
        return true;
    }
    return PageInput::OnCommand(id, code);
}

void PageMusic::OnCtlColor(plat::CtlColor& cc, plat::Control& ctl) {
    // The base colours go first so the group's text colour is the last one set.
    Page::OnCtlColor(cc, ctl);
    if (ctl.GetDlgCtrlID() == IDC_MUSIC_INPUT_GROUP) cc.SetTextColor(MusicLogic::kInputGroupTextColor);
}
