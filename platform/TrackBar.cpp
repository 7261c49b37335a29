// TrackBar: value rules and input of the slider control; the geometry lives
// in TrackBarGeometry (Qt-free).
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

#include "platform/Controls.h"
#include "platform/Dialog.h"

namespace plat {
namespace {

// One fifth of the span, at least 1, computed in long long so a range such as INT_MIN to INT_MAX
// cannot overflow: 0 to 100 gives 20, and 0 to 3 gives 1.
int DefaultPage(int min, int max) {
    const long long span = static_cast<long long>(max) - min;
    return static_cast<int>(std::max(1LL, span / 5));
}

}  // namespace

TrackBar::TrackBar(QWidget* parent) : QWidget(parent), Control(CtlKind::TrackBar) {
    setFocusPolicy(Qt::StrongFocus);
}

TrackBarState TrackBar::State() const {
    return {Rect{0, 0, width(), height()}, IsVertical(), m_nMin, m_nMax, m_nPos};
}

void TrackBar::SetRange(int min, int max, bool redraw) {
    m_nMin = min;
    // A max below min collapses the range to min, and the position is clamped into the new range.
    m_nMax = std::max(min, max);
    m_nPos = ClampTrackPos(m_nMin, m_nMax, m_nPos);
    // The page size follows the range until SetPageSize is called.
    if (!m_bPageSet) m_nPage = DefaultPage(m_nMin, m_nMax);
    if (redraw) update();
}

void TrackBar::SetPos(int pos) {
    const int clamped = ClampTrackPos(m_nMin, m_nMax, pos);
    // An unchanged position is not repainted; SetPos never notifies the owner, while UserMove
    // does.
    if (clamped == m_nPos) return;
    m_nPos = clamped;
    update();
}

int TrackBar::SetPageSize(int size) {
    const int previous = m_nPage;
    m_nPage = std::max(1, size);
    m_bPageSet = true;
    return previous;
}

int TrackBar::SetLineSize(int size) {
    const int previous = m_nLine;
    m_nLine = std::max(1, size);
    return previous;
}

void TrackBar::SetTicFreq(int freq) {
    m_nTicFreq = freq;
    update();
}

int TrackBar::GetNumTics() const {
    return TrackBarNumTics(m_nMin, m_nMax, m_nTicFreq, (GetStyle() & TBS_AUTOTICKS) != 0,
                           (GetStyle() & TBS_NOTICKS) != 0);
}

Rect TrackBar::GetChannelRect() const {
    return TrackBarReportedChannel(Rect{0, 0, width(), height()}, IsVertical());
}

Rect TrackBar::GetThumbRect() const { return TrackBarThumb(State()); }

void TrackBar::Notify(int code) {
    if (GetOwner()) GetOwner()->NotifyScroll(*this, code);
}

void TrackBar::UserMove(std::int64_t pos, int code) {
    // Takes a 64-bit target so that a position plus or minus a page or line cannot overflow; the
    // owner is notified even when the clamp leaves the position unchanged.
    SetPos(static_cast<int>(std::clamp<std::int64_t>(pos, m_nMin, m_nMax)));
    Notify(code);
}

void TrackBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const Rect thumb = GetThumbRect();
    const QPoint at = e->position().toPoint();
    const int along = IsVertical() ? at.y() : at.x();
    const int lead = IsVertical() ? thumb.top : thumb.left;
    // A press on the thumb starts a drag; a press anywhere else moves one page toward the press.
    if (thumb.Contains({at.x(), at.y()})) {
        m_bTracking = true;
        // The grab offset keeps the thumb at the same spot under the pointer: thumb left 40 and a
        // press at 46 give 6, and a move to 70 then asks for the position whose thumb edge is 64.
        m_nGrab = along - lead;
        return;
    }
    m_bPaged = true;
    if (along < lead) UserMove(std::int64_t{m_nPos} - m_nPage, TB_PAGEUP);
    else UserMove(std::int64_t{m_nPos} + m_nPage, TB_PAGEDOWN);
}

void TrackBar::mouseMoveEvent(QMouseEvent* e) {
    if (!m_bTracking) return;
    const QPoint at = e->position().toPoint();
    const int along = IsVertical() ? at.y() : at.x();
    const int pos = TrackBarPosFromEdge(State(), along - m_nGrab);
    if (pos != m_nPos) UserMove(pos, TB_THUMBTRACK);
}

void TrackBar::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // A drag ends with TB_THUMBPOSITION then TB_ENDTRACK, and a paging press ends with TB_ENDTRACK
    // alone; any other release sends nothing.
    if (m_bTracking) {
        m_bTracking = false;
        Notify(TB_THUMBPOSITION);
        Notify(TB_ENDTRACK);
    } else if (m_bPaged) {
        m_bPaged = false;
        Notify(TB_ENDTRACK);
    }
}

void TrackBar::keyPressEvent(QKeyEvent* e) {
    // Left and Up lower the position, and Right and Down raise it; each handled key also sends
    // TB_ENDTRACK, and other keys go to QWidget.
    switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: UserMove(std::int64_t{m_nPos} - m_nLine, TB_LINEUP); break;
        case Qt::Key_Right:
        case Qt::Key_Down: UserMove(std::int64_t{m_nPos} + m_nLine, TB_LINEDOWN); break;
        case Qt::Key_PageUp: UserMove(std::int64_t{m_nPos} - m_nPage, TB_PAGEUP); break;
        case Qt::Key_PageDown: UserMove(std::int64_t{m_nPos} + m_nPage, TB_PAGEDOWN); break;
        case Qt::Key_Home: UserMove(m_nMin, TB_TOP); break;
        case Qt::Key_End: UserMove(m_nMax, TB_BOTTOM); break;
        default: QWidget::keyPressEvent(e); return;
    }
    Notify(TB_ENDTRACK);
}

void TrackBar::wheelEvent(QWheelEvent* e) {
    // Fine-grained wheels and touchpads send parts of a notch: they add up
    // until a whole notch (120) is reached.
    m_nWheelRest += e->angleDelta().y();
    // Division truncates toward zero, so the rest keeps its sign: deltas of 40, 40 and 50 add up
    // to 130, giving one step and a rest of 10, while -130 gives -1 and -10.
    const int steps = m_nWheelRest / 120;
    if (steps == 0) return;
    m_nWheelRest -= steps * 120;
    // Wheel forward moves toward the minimum, one line per notch.
    const int code = steps > 0 ? TB_LINEUP : TB_LINEDOWN;
    UserMove(std::int64_t{m_nPos} - std::int64_t{steps} * m_nLine, code);
    Notify(TB_ENDTRACK);
}

void TrackBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    OnPaint(p);
}

void TrackBar::OnPaint(QPainter& p) {
    const Rect client{0, 0, width(), height()};
    p.fillRect(rect(), ToQColor(GetSysColor(COLOR_3DFACE)));
    const Rect c = TrackBarChannel(client, IsVertical());
    p.setPen(ToQColor(GetSysColor(COLOR_3DSHADOW)));
    p.setBrush(Qt::white);
    p.drawRect(c.left, c.top, c.Width() - 1, c.Height() - 1);
    // Tics are drawn only when there are some and no more than the widget's longer side has
    // pixels.
    if (GetNumTics() > 0 && GetNumTics() <= std::max(width(), height())) {
        p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
        const TrackBarState s = State();
        const bool both = (GetStyle() & TBS_BOTH) != 0;
        for (int tic : TrackBarTicPositions(m_nMin, m_nMax, m_nTicFreq, (GetStyle() & TBS_AUTOTICKS) != 0, false)) {
            const int at = TrackBarCoordOfPos(s, tic);
            if (IsVertical()) {
                // Tic marks run 6 to 8 pixels outside the channel, below it or to its right, and
                // also above or to its left with TBS_BOTH.
                p.drawLine(c.right + 6, at, c.right + 8, at);
                if (both) p.drawLine(c.left - 8, at, c.left - 6, at);
            } else {
                p.drawLine(at, c.bottom + 6, at, c.bottom + 8);
                if (both) p.drawLine(at, c.top - 8, at, c.top - 6);
            }
        }
    }
    const Rect t = GetThumbRect();
    p.setPen(ToQColor(GetSysColor(COLOR_3DDKSHADOW)));
    // A disabled thumb is filled with a lighter colour.
    p.setBrush(ToQColor(GetSysColor(isEnabled() ? COLOR_3DFACE : COLOR_3DLIGHT)));
    p.drawRect(t.left, t.top, t.Width() - 1, t.Height() - 1);
}

}  // namespace plat
