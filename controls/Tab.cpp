/*
 * Paints the tab strip itself: every unselected item with one bitmap, then the selected item with
 * another so that it lies on top. Each item's text, cut to kMaxTabText characters, is placed by
 * TextOrigin.
 */
#include "controls/Tab.h"

#include <QFontMetrics>
#include <QPainter>

#include "res/Bitmaps.h"

namespace {
constexpr int kMaxTabText = 63;
}

Tab::Tab(QWidget* parent) : plat::TabCtrl(parent) {}

plat::Point Tab::TextOrigin(const plat::Rect& item, plat::Size text) {
    // An item of 100x24 at (0,0) with text of 40x12 gives the origin (30, 3).
    return {item.left + (item.Width() - text.cx) / 2, item.top + (item.Height() - text.cy) / 4};
}

void Tab::PaintItem(QPainter& p, int index, int bitmapId) {
    plat::Rect item;
    if (!GetItemRect(index, item)) return;
    p.drawPixmap(item.left, item.top, res::LoadBitmap(bitmapId));
    const QString text = ItemText(index).left(kMaxTabText);
    if (text.isEmpty()) return;
    const QFontMetrics fm(p.font());
    const plat::Size extent{fm.horizontalAdvance(text), fm.height()};
    const plat::Point at = TextOrigin(item, extent);
    p.drawText(QRect(at.x, at.y, extent.cx, extent.cy), Qt::AlignLeft | Qt::AlignTop, text);
}

void Tab::OnPaint(QPainter& p) {
    p.setFont(font());
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(Qt::black);
    const int selected = GetCurSel();
    for (int i = 0; i < GetItemCount(); ++i)
        if (i != selected) PaintItem(p, i, res::IDB_TAB);
    // A GetCurSel result below 0 means no tab is selected.
    if (selected >= 0) PaintItem(p, selected, res::IDB_TAB_SELECTED);
}
