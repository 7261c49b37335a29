/*
 * Moves a page's listed controls sideways by one common shift, measured from the first control, so
 * that they sit a gap to the right of the built band grid.
 */
#include "pages/BandGridShift.h"

#include "platform/Dialog.h"

void ShiftBesideBandGrid(plat::Dialog& page, int eqAreaRight, std::span<const int> ids, int gap) {
    if (ids.empty()) return;
    const plat::Control* first = page.GetDlgItem(ids.front());
    if (!first) return;
    const int d = BandGridShift(first->GetWindowRect().left, eqAreaRight, gap);
    if (d == 0) return;
    for (int id : ids) {
        plat::Control* ctl = page.GetDlgItem(id);
        // Ids the page lacks are skipped, and the others still move.
        if (!ctl) continue;
        plat::Rect r = ctl->GetWindowRect();
        r.left -= d;
        r.right -= d;
        ctl->MoveWindow(r);
    }
}
