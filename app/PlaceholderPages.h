// Stand-ins for the output pages (MainL, MainR, Bass) while their window
// classes are being built: a plain Page on the page's template (an empty
// child template of the page's size is registered when the real one is
// missing) that owns the page's real logic (MainOutLogic, BassOutLogic) and
// forwards the page operations to it. The main window holds one of these
// in place of PageMainOut, PageMainOut2 and PageBassOut; each goes as soon
// as its page class exists.
#pragma once

#include <memory>

#include "pages/OutLogic.h"
#include "pages/Page.h"
#include "pages/PageKind.h"

class PlaceholderPage final : public Page {
public:
    // `kind`: MainL, MainR or Bass.
    explicit PlaceholderPage(PageKind kind);

    OutLogic& Logic() { return *m_logic; }

    void ResetBandDefaults(int full) override { m_logic->ResetBandDefaults(full); }
    EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) override { return m_logic->BuildBandCmd(out, band); }
    void SetLanguage(int lang) override;
    std::string GetPresetEqText() override { return m_logic->GetPresetEqText(); }
    void LoadPresetEq(std::vector<std::string>& lines) override { m_logic->LoadPresetEq(lines); }
    bool OnInitDialog() override;

private:
    std::unique_ptr<OutLogic> m_logic;
};
