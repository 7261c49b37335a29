// TabCtrl: items, selection and item rectangles of the tab strip.
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/Controls.h"
#include "platform/Dialog.h"

namespace plat {
namespace {

constexpr int kOrigin = 2;      // first item's left and top
constexpr int kTextPadding = 12;  // around an item's text without fixed width

}  // namespace

TabCtrl::TabCtrl(QWidget* parent) : QWidget(parent), Control(CtlKind::TabCtrl) {
    setFocusPolicy(Qt::TabFocus);
}

// A negative index is refused with -1, and an index past the end appends. The selection follows
// its item: with A and B and B selected (1), inserting at 1 moves the selection to 2. When nothing
// is selected, item 0 becomes selected.
int TabCtrl::InsertItem(int index, std::string_view utf8) {
    if (index < 0) return -1;
    const int at = std::min(index, GetItemCount());
    m_items.insert(m_items.begin() + at, ToQt(utf8));
    if (m_nCurSel < 0) m_nCurSel = 0;
    else if (at <= m_nCurSel && GetItemCount() > 1) ++m_nCurSel;
    update();
    return at;
}

QString TabCtrl::ItemText(int index) const {
    // An index out of range gives an empty string.
    if (index < 0 || index >= GetItemCount()) return {};
    return m_items[static_cast<size_t>(index)];
}

std::string TabCtrl::GetItemText(int index) const { return FromQt(ItemText(index)); }

bool TabCtrl::SetItemText(int index, std::string_view utf8) {
    if (index < 0 || index >= GetItemCount()) return false;
    m_items[static_cast<size_t>(index)] = ToQt(utf8);
    update();
    return true;
}

// Returns the previous selection, or -1 without any change for a bad index; unlike a click, it
// sends no TCN_SELCHANGE.
int TabCtrl::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount()) return -1;
    const int previous = m_nCurSel;
    m_nCurSel = index;
    update();
    return previous;
}

Size TabCtrl::SetItemSize(Size size) {
    const Size previous = m_itemSize;
    m_itemSize = size;
    update();
    return previous;
}

int TabCtrl::SetMinTabWidth(int cx) {
    const int previous = m_nMinTabWidth;
    m_nMinTabWidth = std::max(0, cx);
    update();
    return previous;
}

// Items sit in one row starting at kOrigin, and each item's left edge is the sum of the widths
// before it. Example: with no fixed width, a font 14 high, texts 40 and 60 wide and no minimum,
// item 1 is at left 54 and top 2, 72 wide and 20 high.
bool TabCtrl::GetItemRect(int index, Rect& rect) const {
    if (index < 0 || index >= GetItemCount()) return false;
    const QFontMetrics fm(font());
    const int height = m_itemSize.cy > 0 ? m_itemSize.cy : fm.height() + 6;
    const bool fixed = (GetStyle() & TCS_FIXEDWIDTH) != 0;
    int left = kOrigin;
    for (int i = 0; i <= index; ++i) {
        int w = fixed && m_itemSize.cx > 0 ? m_itemSize.cx
                                           : fm.horizontalAdvance(ItemText(i)) + kTextPadding;
        w = std::max(w, m_nMinTabWidth);
        if (i == index) {
            rect = Rect::FromXYWH(left, kOrigin, w, height);
            return true;
        }
        left += w;
    }
    return false;
}

void TabCtrl::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint at = e->position().toPoint();
    for (int i = 0; i < GetItemCount(); ++i) {
        Rect r;
        if (GetItemRect(i, r) && r.Contains({at.x(), at.y()})) {
            // Only a click on a different item changes the selection and notifies the owner.
            if (i != m_nCurSel) {
                m_nCurSel = i;
                update();
                if (GetOwner()) GetOwner()->NotifyNotify(*this, TCN_SELCHANGE);
            }
            return;
        }
    }
}

void TabCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    OnPaint(p);
}

void TabCtrl::OnPaint(QPainter& p) {
    Rect first;
    // The body frame starts at the tabs' bottom edge, or at 0 when there are no items.
    const int bodyTop = GetItemRect(0, first) ? first.bottom : 0;
    p.setPen(ToQColor(GetSysColor(COLOR_3DSHADOW)));
    p.drawRect(0, bodyTop, width() - 1, height() - bodyTop - 1);
    for (int i = 0; i < GetItemCount(); ++i) {
        Rect r;
        GetItemRect(i, r);
        // One pixel narrower because drawRect covers one extra pixel; the full height puts the
        // outline's bottom on the body frame's top line.
        const QRect box(r.left, r.top, r.Width() - 1, r.Height());
        p.fillRect(box, ToQColor(GetSysColor(i == m_nCurSel ? COLOR_WINDOW : COLOR_3DFACE)));
        p.setPen(ToQColor(GetSysColor(COLOR_3DSHADOW)));
        p.drawRect(box);
        p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
        p.drawText(box, Qt::AlignCenter, ItemText(i));
    }
}

}  // namespace plat
