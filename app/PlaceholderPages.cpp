/*
 * Builds an output page as a plain Page whose work is done by an OutLogic chosen by page kind.
 * SetLanguage updates the logic before the base page, while OnInitDialog runs the base page's
 * set-up before the logic's InitPage.
 */
#include "app/PlaceholderPages.h"

#include "pages/BassOutLogic.h"
#include "pages/MainOutLogic.h"
#include "platform/DialogTemplate.h"

namespace {

// An empty child template of the page's size, under the page's id, unless
// the page's own template is registered.
int EnsureTemplate(const PageKindRow& row) {
    if (!plat::FindDialogTemplate(row.templateId)) {
        // A template is registered only when none exists, and the bass page gets different
        // dimensions from the two main pages; the id is returned either way.
        const bool bass = row.kind == PageKind::Bass;
        plat::RegisterDialogTemplate({row.templateId, bass ? 969 : 931, bass ? 264 : 201, "",
                                      "MS Shell Dlg", 8, plat::DS_CHILD, {}});
    }
    return row.templateId;
}

std::unique_ptr<OutLogic> MakeLogic(PageKind kind, LabelHost& host, BandModel& bands) {
    if (kind == PageKind::Bass) return std::make_unique<BassOutLogic>(host, bands);
    // Any kind other than Bass and MainR gets the MainL logic.
    return std::make_unique<MainOutLogic>(host, bands, kind == PageKind::MainR ? OutPage::MainR : OutPage::MainL);
}

}  // namespace

PlaceholderPage::PlaceholderPage(PageKind kind)
    : Page(PageKindInfo(kind).bands, EnsureTemplate(PageKindInfo(kind))),
      m_logic(MakeLogic(kind, Host(), *this)) {}

void PlaceholderPage::SetLanguage(int lang) {
    m_logic->SetLanguage(lang);
    Page::SetLanguage(lang);
}

bool PlaceholderPage::OnInitDialog() {
    Page::OnInitDialog();
    m_logic->InitPage();
    return true;
}
