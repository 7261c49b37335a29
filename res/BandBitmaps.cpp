// Pictures of the run-time band controls: the Q-down and Q-up buttons
// (177, 178; 10 x 20) and the band-type buttons (13 x 13) for peaking, low
// shelf and high shelf, selected (179, 183, 185) and not (182, 180, 181).
#include <QPainter>
#include <QPainterPath>

#include "platform/SysColors.h"
#include "res/Bitmaps.h"

namespace {

enum class Shape { Peak, LowShelf, HighShelf };

QColor Face() {
    const plat::COLORREF c = plat::GetSysColor(plat::COLOR_3DFACE);
    return QColor(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

// A small response curve of the band type: selected on blue, else on the face.
QPixmap TypePicture(Shape shape, bool selected) {
    QPixmap pm(13, 13);
    pm.fill(selected ? QColor(0x1F, 0x5F, 0xA8) : Face());
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(selected ? QColor(0x30, 0x30, 0x30) : QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 12, 12));
    QPainterPath path;
    switch (shape) {
    case Shape::Peak:
        path.moveTo(1.5, 9.5);
        path.cubicTo(5, 9.5, 5, 2.5, 6.5, 2.5);
        path.cubicTo(8, 2.5, 8, 9.5, 11.5, 9.5);
        break;
    case Shape::LowShelf:
        path.moveTo(1.5, 3.5);
        path.lineTo(4.5, 3.5);
        path.cubicTo(6.5, 3.5, 6.5, 9.5, 8.5, 9.5);
        path.lineTo(11.5, 9.5);
        break;
    case Shape::HighShelf:
        path.moveTo(1.5, 9.5);
        path.lineTo(4.5, 9.5);
        path.cubicTo(6.5, 9.5, 6.5, 3.5, 8.5, 3.5);
        path.lineTo(11.5, 3.5);
        break;
    }
    p.setPen(QPen(selected ? Qt::white : QColor(0x20, 0x20, 0x20), 1.3));
    p.drawPath(path);
    return pm;
}

// A thin button with an arrow pointing left (down) or right (up).
QPixmap QStepPicture(bool up) {
    QPixmap pm(10, 20);
    pm.fill(Face());
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    p.drawRoundedRect(QRectF(0.5, 0.5, 9, 19), 2, 2);
    QPainterPath arrow;
    if (up) {
        arrow.moveTo(3, 6);
        arrow.lineTo(7.5, 10);
        arrow.lineTo(3, 14);
    } else {
        arrow.moveTo(7, 6);
        arrow.lineTo(2.5, 10);
        arrow.lineTo(7, 14);
    }
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawPath(arrow);
    return pm;
}

const bool kRegistered =
    res::RegisterBitmap(177, [] { return QStepPicture(false); }) &&
    res::RegisterBitmap(178, [] { return QStepPicture(true); }) &&
    res::RegisterBitmap(179, [] { return TypePicture(Shape::Peak, true); }) &&
    res::RegisterBitmap(182, [] { return TypePicture(Shape::Peak, false); }) &&
    res::RegisterBitmap(183, [] { return TypePicture(Shape::LowShelf, true); }) &&
    res::RegisterBitmap(180, [] { return TypePicture(Shape::LowShelf, false); }) &&
    res::RegisterBitmap(185, [] { return TypePicture(Shape::HighShelf, true); }) &&
    res::RegisterBitmap(181, [] { return TypePicture(Shape::HighShelf, false); });

}  // namespace
