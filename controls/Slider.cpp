/*
 * Paints a trackbar itself: a face-coloured background, then tick labels for a vertical slider
 * with automatic ticks, then a rounded channel and the thumb bitmap. The channel geometry comes
 * from UprightChannelRect and the label positions from ctl::LayoutTickLabels, so OnPaint only
 * draws their results. m_rcThumb carries the thumb's painted rectangle from one paint to the next.
 */
#include "controls/Slider.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/Fonts.h"
#include "res/Bitmaps.h"

using plat::Rect;

Slider::Slider(QWidget* parent) : plat::TrackBar(parent) {}

int Slider::ThumbBitmapId() const {
    if (IsVertical()) return res::IDB_THUMB_V;
    // A vertical slider uses the same thumb picture whether it is enabled or not.
    return isEnabled() ? res::IDB_THUMB_H : res::IDB_THUMB_H_DISABLED;
}

Rect Slider::UprightChannelRect() const {
    const Rect reported = GetChannelRect();
    if (!IsVertical()) return reported;
    return ctl::TurnChannelRect(reported, GetClientRect());
}

QFont Slider::TickLabelFont() { return plat::MakeFont("宋体", 6.4); }

ctl::TickLabelLayout Slider::TickLabels() const {
    // Returning an empty layout makes OnPaint skip the whole label block.
    if (!IsVertical() || !(GetStyle() & plat::TBS_AUTOTICKS)) return {};
    const QPixmap& thumb = res::LoadBitmap(ThumbBitmapId());
    ctl::TickLabelInput in;
    in.rangeMin = GetRangeMin();
    in.rangeMax = GetRangeMax();
    in.numTics = GetNumTics();
    in.divisor = m_nDivisor;
    in.channel = UprightChannelRect();
    in.thumbWidth = thumb.width();
    in.thumbHeight = thumb.height();
    in.client = GetClientRect();
    return ctl::LayoutTickLabels(in);
}

void Slider::OnPaint(QPainter& p) {
    const QPixmap& thumb = res::LoadBitmap(ThumbBitmapId());
    const Rect client = GetClientRect();
    const QColor face = plat::ToQColor(plat::GetSysColor(plat::COLOR_3DFACE));
    p.fillRect(0, 0, client.Width(), client.Height(), face);
    const Rect c = UprightChannelRect();

    const ctl::TickLabelLayout ticks = TickLabels();
    if (!ticks.labels.empty()) {
        const QFont font = TickLabelFont();
        const QFontMetrics fm(font);
        p.setFont(font);
        p.setPen(Qt::black);
        p.setBackground(face);
        p.setBackgroundMode(Qt::OpaqueMode);
        for (const ctl::TickLabel& t : ticks.labels) {
            const QString text = QString::number(t.value);
            const int tw = fm.horizontalAdvance(text);
            const int th = fm.height();
            // Centres the text box on the label's line; th/2 is integer division, so with th = 9
            // and y = 20.7 the top is trunc(16.7) = 16.
            const int top = static_cast<int>(t.y - static_cast<float>(th / 2));
            p.drawText(QRect(ticks.labelRight - tw, top, tw, th), Qt::AlignRight | Qt::AlignTop, text);
            const int y = static_cast<int>(t.y);
            p.drawLine(t.lineFrom, y, t.lineTo - 1, y);
        }
        // Only the labels get the opaque face-coloured background behind their text.
        p.setBackgroundMode(Qt::TransparentMode);
    }

    const QColor channel = isEnabled() ? QColor(0, 0, 0)
                                       : plat::ToQColor(plat::GetSysColor(plat::COLOR_INACTIVECAPTION));
    p.setPen(channel);
    p.setBrush(channel);
    p.drawRoundedRect(QRect(c.left, c.top, c.Width() - 1, c.Height() - 1), 2, 2);

    const Rect t = GetThumbRect();
    const int bw = thumb.width();
    const int bh = thumb.height();
    int left;
    if (IsVertical()) {
        left = c.left + (c.Width() - bw) / 2;
        // Rounds down to an even x: a channel at left 10 and width 6 with a bitmap 3 wide gives
        // 11, so the thumb is drawn at 10.
        if (left % 2 != 0) left -= 1;
    } else {
        left = t.left + (t.Width() - bw) / 2;
    }
    const int top = t.top + (t.Height() - bh) / 2;
    p.drawPixmap(left, top, thumb);

    const Rect painted = Rect::FromXYWH(left, top, bw, bh);
    // When the thumb has moved, both the old and the new areas are invalidated so that the old
    // picture is erased. Storing painted makes the next paint compare equal, which stops the
    // invalidation from repeating.
    if (painted != m_rcThumb) {
        update(m_rcThumb.left, m_rcThumb.top, m_rcThumb.Width(), m_rcThumb.Height());
        update(painted.left, painted.top, painted.Width(), painted.Height());
        m_rcThumb = painted;
    }
}
