// CVolLimit: the volume-limit dialog (template 212), run modally by the main
// window's volume-limit command. Eight sliders 0..64, one per limit
// (kVolLimitRowIds), with their value statics and captions in the language,
// OK and Cancel. The window only binds its controls; what they show and how
// the start and maximum sliders follow each other is VolLimitDialogLogic's
// (app/VolumeLimits.h). Only the layout is the window's: a language whose
// captions do not fit the template's column widens it (FitCaptions).
#pragma once

#include <array>
#include <optional>

#include "app/StartConfig.h"
#include "app/VolumeLimits.h"
#include "controls/Slider.h"
#include "pages/DialogLabelHost.h"
#include "platform/Dialog.h"

class CVolLimit : public plat::Dialog {
public:
    // The dialog in language `lang` over `limits`.
    CVolLimit(int lang, const VolLimits& limits);

    int m_nLanguage;
    // The values shown; after DoModal answered IDOK, the user's choice.
    VolLimits m_nVolLimit;

    bool OnInitDialog() override;
    void DoDataExchange() override;
    void OnHScroll(int code, int pos, plat::TrackBar* bar) override;

private:
    // Captions wider or taller than their statics in the language: the
    // caption column grows (FitCaptionColumn) and the statics grow
    // downwards, so no caption is cut.
    void FitCaptions();

    std::array<Slider, kVolLimitCount> m_sldLimit;
    std::array<plat::Static, kVolLimitCount> m_stcValue;
    std::array<plat::Static, kVolLimitCount> m_stcCaption;
    ControlsOnlyHost m_controls{*this};
    std::optional<VolLimitDialogLogic> m_logic;
};
