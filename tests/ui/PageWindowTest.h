// Shared by the page window tests: the main window as a page sees it, a
// check of a clean layout of a page's own controls, and screenshots for a
// look by eye.
#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "controls/DoubleLabel.h"
#include "pages/Page.h"
#include "platform/Dialog.h"
#include "res/DialogTemplates.h"

// The main window as the pages see it: records every message they send.
inline constexpr int kRecordingOwnerTemplate = 93300;
inline const bool kRecordingOwnerRegistered = res::RegisterDialogTemplate(
    {kRecordingOwnerTemplate, 1110, 230, "Owner", "MS Shell Dlg", 8, plat::DS_CAPTION, {}});

class RecordingOwner : public plat::Dialog {
public:
    RecordingOwner() : Dialog(kRecordingOwnerTemplate) {}
    std::vector<unsigned> sent;
    plat::LResult OnMessage(unsigned msg, plat::WParam, plat::LParam) override {
        sent.push_back(msg);
        return 0;
    }
};

// Every shown control of the page's own list stands right of the band grid,
// inside the page, and overlaps no other shown control of the list except the
// frame it stands in; a value label's caption and value fit side by side.
inline void ExpectCleanLayout(Page& page, std::span<const int> own, const std::string& what) {
    std::vector<plat::Control*> shown;
    for (int id : own)
        if (plat::Control* c = page.GetDlgItem(id); c && c->IsWindowVisible()) shown.push_back(c);
    ASSERT_FALSE(shown.empty());
    const plat::Rect pageRect = page.GetClientRect();
    for (plat::Control* c : shown) {
        const plat::Rect r = c->GetWindowRect();
        EXPECT_GE(r.left, page.m_nEqAreaRight) << what << " " << c->GetDlgCtrlID();
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= pageRect.right &&
                    r.bottom <= pageRect.bottom)
            << what << " " << c->GetDlgCtrlID() << " outside the page";
        if (auto* label = dynamic_cast<DoubleLabel*>(c)) {
            const QFontMetrics fm(page.font());
            const int need = fm.horizontalAdvance(QString::fromStdString(label->m_strLeft)) +
                             fm.horizontalAdvance(QString::fromStdString(label->m_strRight)) + 4;
            EXPECT_LE(need, r.Width()) << what << " label " << c->GetDlgCtrlID() << " '"
                                       << label->m_strLeft << label->m_strRight << "'";
        }
    }
    const auto inside = [](const plat::Rect& in, const plat::Rect& out) {
        return in.left >= out.left && in.right <= out.right && in.top >= out.top &&
               in.bottom <= out.bottom;
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const plat::Rect a = shown[i]->GetWindowRect(), b = shown[j]->GetWindowRect();
            const bool overlap =
                a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            if (!overlap) continue;
            const bool aFrame = shown[i]->Kind() == res::CtlKind::GroupBox;
            const bool bFrame = shown[j]->Kind() == res::CtlKind::GroupBox;
            const bool nested = (aFrame && inside(b, a)) || (bFrame && inside(a, b));
            EXPECT_TRUE(nested) << what << " " << shown[i]->GetDlgCtrlID() << " overlaps "
                                << shown[j]->GetDlgCtrlID();
        }
    }
}

// Saves a picture of the page to $KARAOKE_SHOTS/<name>.png when set.
inline void Shot(Page& page, const std::string& name) {
    QTest::qWait(20);
    const QImage image = page.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* dir = std::getenv("KARAOKE_SHOTS"))
        image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}
