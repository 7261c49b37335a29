/*
 * Computes the rectangles of the band grid's row captions and per-band controls from measured text
 * and bitmap sizes, and decides which middle bands a view shows. LayoutBandGrid builds at most six
 * real columns. It copies their rectangles for bands above six, so later groups lie exactly over
 * the first. IsBandShown picks which of those overlaid groups is visible.
 */
#include "pages/BandGrid.h"

#include <algorithm>

namespace {

GridRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

}  // namespace

BandGridLayout LayoutBandGrid(const BandGridMetrics& m, int middleBands) {
    BandGridLayout out;
    const int cy = m.captions[3].cy;
    const int wQ = m.captions[3].cx;
    const int wN = m.number.cx;
    const int hN = m.number.cy;
    const int bw = m.typeBitmap.cx;
    const int bh = m.typeBitmap.cy;
    const int qw = m.qBitmap.cx;
    const int qh = m.qBitmap.cy;

    // Example with caption height cy 16 and type bitmap height 13: the rows start at 16, 140, 172
    // and 198. Each caption is its text height plus 20 tall.
    const int rowTops[4] = {cy, cy + 130 - bh / 2, 2 * cy + 140, 3 * cy + 150};
    for (int r = 0; r < 4; ++r) {
        out.rowCaptions[r] = Rect(0, rowTops[r], m.captions[r].cx, rowTops[r] + m.captions[r].cy + 20);
    }
    out.eqAreaBottom = out.rowCaptions[3].bottom;

    // The count is clamped to 0..31, the most bands the control-id scheme allots. A negative count
    // yields no bands.
    const int bands = std::clamp(middleBands, 0, 31);
    out.bands.reserve(static_cast<std::size_t>(bands));
    for (int b = 1; b <= bands; ++b) {
        // Band b from 7 up copies entry b-7, which is band b-6, already built since it has a lower
        // index.
        if (b > 6) {
            out.bands.push_back(out.bands[static_cast<std::size_t>(b - 7)]);
            continue;
        }
        const int c = (b - 1) % 6;
        // Example with wQ 40, wN 42 and bw 13: column 0 starts at 40, column 1 at 97 and column 5
        // at 325.
        const int x = wQ + c * (wN + 2 + bw);
        BandColumnRects col;
        col.gainEdit = Rect(x, hN - 1, x + bw + wN, 2 * hN + 1);
        // Overwritten on each pass, so this ends as the gain edit's right edge in column
        // min(bands, 6). It stays -1 when there are no bands.
        out.eqAreaRight = col.gainEdit.right;
        for (int k = 0; k < 3; ++k) {
            // With bh 13 the three buttons start 87 pixels below the gain edit and are stacked 15
            // pixels apart.
            const int top = col.gainEdit.bottom + 3 * (42 - bh) + k * (bh + 2);
            col.typeButtons[k] = Rect(x, top, x + bw, top + bh);
        }
        col.slider = Rect(x + bw, col.gainEdit.bottom, col.gainEdit.right, col.gainEdit.bottom + 130);
        col.freqEdit = Rect(x, col.slider.bottom + 7, col.gainEdit.right, col.slider.bottom + 7 + hN);
        const int qTop = col.freqEdit.bottom + 7;
        col.qDown = Rect(x, qTop, x + qw, qTop + qh);
        // The edit is wN - 2qw wide, so down button, edit and up button together span exactly wN.
        col.qEdit = Rect(col.qDown.right, qTop, col.qDown.right + wN - 2 * qw, qTop + qh);
        col.qUp = Rect(col.qEdit.right, qTop, col.qEdit.right + qw, qTop + qh);
        col.caption = Rect(col.qUp.left - 10 - bw, col.qUp.bottom + 7, col.qUp.right - 5,
                           col.qUp.bottom + 7 + hN);
        out.bands.push_back(col);
    }
    return out;
}

bool IsBandShown(BandView view, int arg, int index) {
    switch (view) {
    case BandView::Hidden:
        return false;
    case BandView::Default:
        return index < 16;
    case BandView::Group: {
        // The product is taken in 64 bits, so a large arg cannot overflow int.
        const long long first = 6LL * arg;  // any group number, no overflow
        return index >= first && index < first + 6;
    }
    case BandView::Half:
        // Any nonzero arg selects the second half.
        return arg == 0 ? index < 6 : index >= 6;
    }
    return false;
}
