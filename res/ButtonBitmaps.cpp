// Pictures of the buttons: band-type buttons 179-185 (13 x 13), Q steps 177
// and 178 (10 x 20), PREV / NEXT 219-222 (35 x 25) and the connection
// indicator of each language (100 x 22).
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "platform/SysColors.h"
#include "res/Bitmaps.h"
#include "res/IndicatorBitmaps.h"

namespace {

QColor Face() {
    const plat::COLORREF c = plat::GetSysColor(plat::COLOR_3DFACE);
    return QColor(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

// A palette shared by the type, Q-step and PREV/NEXT buttons.
const QColor kBlue(0x2D, 0x6C, 0xB5);
const QColor kDark(0x30, 0x30, 0x30);
const QColor kGrey(0xA0, 0xA0, 0xA0);

// --- band type: a small response curve on a framed square ---------------

enum class Shape { Peak, LowShelf, HighShelf };

// Fills a 13 x 13 square and frames its outermost rows and columns without antialiasing, then
// strokes the curve antialiased. Because y grows downward, y 2.5 draws high gain and y 9.5 draws
// low gain.
QPixmap TypeButton(Shape shape, bool selected) {
    QPixmap pm(13, 13);
    pm.fill(selected ? kBlue : QColor(0xF4, 0xF4, 0xF4));
    QPainter p(&pm);
    // darker(140) gives a deeper blue for the frame of a selected button.
    p.setPen(selected ? kBlue.darker(140) : kGrey);
    p.drawRect(0, 0, 12, 12);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(selected ? Qt::white : kDark, 1.4));
    QPainterPath path;
    switch (shape) {
        case Shape::Peak:
            path.moveTo(2, 9.5);
            path.cubicTo(5, 9.5, 5, 2.5, 6.5, 2.5);
            path.cubicTo(8, 2.5, 8, 9.5, 11, 9.5);
            break;
        case Shape::LowShelf:
            path.moveTo(2, 3.5);
            path.lineTo(4.5, 3.5);
            path.cubicTo(6.5, 3.5, 6.5, 9.5, 8.5, 9.5);
            path.lineTo(11, 9.5);
            break;
        case Shape::HighShelf:
            path.moveTo(2, 9.5);
            path.lineTo(4.5, 9.5);
            path.cubicTo(6.5, 9.5, 6.5, 3.5, 8.5, 3.5);
            path.lineTo(11, 3.5);
            break;
    }
    p.drawPath(path);
    return pm;
}

// --- arrows ---------------------------------------------------------------

// Filled triangle pointing `dir` (0 up, 1 down, 2 left, 3 right) in `box`.
void Arrow(QPainter& p, const QRectF& box, int dir, const QColor& color) {
    const QPointF c = box.center();
    // w and h are half the box size, so each triangle spans the whole box.
    const double w = box.width() / 2;
    const double h = box.height() / 2;
    QPolygonF tri;
    switch (dir) {
        // dir 0 puts the apex at the top centre and the base along the bottom; dir 2 puts the apex
        // at the left middle.
        case 0: tri << QPointF(c.x(), c.y() - h) << QPointF(c.x() + w, c.y() + h) << QPointF(c.x() - w, c.y() + h); break;
        case 1: tri << QPointF(c.x(), c.y() + h) << QPointF(c.x() + w, c.y() - h) << QPointF(c.x() - w, c.y() - h); break;
        case 2: tri << QPointF(c.x() - w, c.y()) << QPointF(c.x() + w, c.y() - h) << QPointF(c.x() + w, c.y() + h); break;
        // Any dir other than 0, 1 or 2 draws a right-pointing triangle.
        default: tri << QPointF(c.x() + w, c.y()) << QPointF(c.x() - w, c.y() - h) << QPointF(c.x() - w, c.y() + h); break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(tri);
}

QPixmap QStep(bool up) {
    QPixmap pm(10, 20);
    pm.fill(Face());
    QPainter p(&pm);
    p.setPen(kGrey);
    p.drawRect(0, 0, 9, 19);
    p.setRenderHint(QPainter::Antialiasing);
    // A 6 x 6 box at (2, 7) centres the arrow on (5, 10) in the 10 x 20 button; id 178 points up
    // and id 177 points down.
    Arrow(p, QRectF(2, 7, 6, 6), up ? 0 : 1, kDark);
    return pm;
}

QPixmap PrevNext(bool next, bool enabled) {
    QPixmap pm(35, 25);
    pm.fill(Face());
    QPainter p(&pm);
    p.setPen(enabled ? kBlue : kGrey);
    p.setBrush(enabled ? QColor(0xE6, 0xEF, 0xFA) : QColor(0xE8, 0xE8, 0xE8));
    p.drawRoundedRect(QRect(0, 0, 34, 24), 4, 4);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = enabled ? kBlue : kGrey;
    // The two arrows sit 6 px apart and form a double chevron. NEXT shifts both 2 px right, giving
    // boxes at x 11 and 17 instead of 9 and 15.
    Arrow(p, QRectF(next ? 11 : 9, 7, 7, 11), next ? 3 : 2, ink);
    Arrow(p, QRectF(next ? 17 : 15, 7, 7, 11), next ? 3 : 2, ink);
    return pm;
}

// --- connection indicator --------------------------------------------------

QPixmap Indicator(const char* text, bool connected) {
    QPixmap pm(100, 22);
    pm.fill(Face());
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(QColor(0xF7, 0xF7, 0xF7));
    p.drawRoundedRect(QRectF(0.5, 0.5, 99, 21), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(connected ? QColor(0x2E, 0xB8, 0x5C) : QColor(0xD8, 0x3B, 0x2F));
    // A status dot from x 5 to 15, green when connected and red otherwise.
    p.drawEllipse(QRectF(5, 6, 10, 10));
    // The largest font up to 10 pixels in which the text fits.
    const QString label = QString::fromUtf8(text);
    QFont font(QStringLiteral("DejaVu Sans"));
    // Tries 10, 9, 8 and 7 px in turn; if none fits within 78 px, the font stays at 7 px and the
    // text may be clipped.
    for (int px = 10; px >= 7; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(label) <= 78) break;
    }
    p.setFont(font);
    p.setPen(kDark);
    // The text box starts right of the dot and runs to x 98, with the text centred vertically.
    p.drawText(QRect(19, 0, 79, 22), Qt::AlignVCenter | Qt::AlignLeft, label);
    return pm;
}

// Each template instance is a plain function without captures, so it can be passed as a painter
// directly.
template <bool Next, bool Enabled>
QPixmap PrevNextOf() { return PrevNext(Next, Enabled); }

template <Shape S, bool Selected>
QPixmap TypeOf() { return TypeButton(S, Selected); }

// The indicator's words, by the rows of res::kIndicatorBitmaps.
struct IndicatorText {
    const char* connected;
    const char* disconnected;
};
// Row i supplies the words for kIndicatorBitmaps[i]; the row count is taken from that table.
constexpr std::array<IndicatorText, res::kIndicatorBitmaps.size()> kIndicators = {{
    {"已连接", "未连接"},
    {"Connected", "Disconnected"},
    {"เชื่อมต่อแล้ว", "ไม่ได้เชื่อมต่อ"},
    {"Đã kết nối", "Chưa kết nối"},
    {"Terhubung", "Tidak terhubung"},
}};

template <int Row, bool Connected>
QPixmap IndicatorOf() {
    // Row is a template argument, so each registered painter is bound to one row.
    const IndicatorText& t = kIndicators[Row];
    return Indicator(Connected ? t.connected : t.disconnected, Connected);
}

// The Q steps use lambdas; every other painter is a template instance with its arguments fixed.
const bool kRegistered[] = {
    res::RegisterBitmap(177, [] { return QStep(false); }),
    res::RegisterBitmap(178, [] { return QStep(true); }),
    res::RegisterBitmap(179, TypeOf<Shape::Peak, true>),
    res::RegisterBitmap(182, TypeOf<Shape::Peak, false>),
    res::RegisterBitmap(183, TypeOf<Shape::LowShelf, true>),
    res::RegisterBitmap(180, TypeOf<Shape::LowShelf, false>),
    res::RegisterBitmap(185, TypeOf<Shape::HighShelf, true>),
    res::RegisterBitmap(181, TypeOf<Shape::HighShelf, false>),
    res::RegisterBitmap(219, PrevNextOf<true, false>),
    res::RegisterBitmap(220, PrevNextOf<true, true>),
    res::RegisterBitmap(221, PrevNextOf<false, false>),
    res::RegisterBitmap(222, PrevNextOf<false, true>),
    res::RegisterBitmap(res::kIndicatorBitmaps[0].connected, IndicatorOf<0, true>),
    res::RegisterBitmap(res::kIndicatorBitmaps[0].notConnected, IndicatorOf<0, false>),
    res::RegisterBitmap(res::kIndicatorBitmaps[1].connected, IndicatorOf<1, true>),
    res::RegisterBitmap(res::kIndicatorBitmaps[1].notConnected, IndicatorOf<1, false>),
    res::RegisterBitmap(res::kIndicatorBitmaps[2].connected, IndicatorOf<2, true>),
    res::RegisterBitmap(res::kIndicatorBitmaps[2].notConnected, IndicatorOf<2, false>),
    res::RegisterBitmap(res::kIndicatorBitmaps[3].connected, IndicatorOf<3, true>),
    res::RegisterBitmap(res::kIndicatorBitmaps[3].notConnected, IndicatorOf<3, false>),
    res::RegisterBitmap(res::kIndicatorBitmaps[4].connected, IndicatorOf<4, true>),
    res::RegisterBitmap(res::kIndicatorBitmaps[4].notConnected, IndicatorOf<4, false>),
};

}  // namespace
