// The pictures of the painted controls: slider thumbs,
// tab backgrounds and the application icon.
#include "res/Bitmaps.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/SysColors.h"

namespace res {
namespace {

// Converts the system 3D-face colour from COLORREF into a QColor; it is read each time a picture
// is painted.
QColor Face() {
    const plat::COLORREF c = plat::GetSysColor(plat::COLOR_3DFACE);
    return QColor(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

// A blank opaque picture on the face colour, so corners blend with the
// face-filled controls they are copied onto.
QPixmap Blank(int w, int h, const QColor& back) {
    QPixmap pm(w, h);
    pm.fill(back);
    return pm;
}

// Paints a 15 x 13 thumb: a vertically graded rounded body 10 wide, centred from x 2.5 to 12.5,
// with a grip line at x 7. The half-pixel offsets put the one-pixel antialiased border on pixel
// centres.
QPixmap HorizontalThumb(const QColor& top, const QColor& bottom, const QColor& border,
                        const QColor& grip) {
    QPixmap pm = Blank(15, 13, Face());
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 13);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(border);
    p.drawRoundedRect(QRectF(2.5, 0.5, 10, 12), 2, 2);
    // Antialiasing is switched off so the grip stays a crisp one-pixel line.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(grip);
    p.drawLine(7, 3, 7, 9);
    return pm;
}

QPixmap ThumbEnabled() {
    return HorizontalThumb(QColor(0x7C, 0xB4, 0xEC), QColor(0x1F, 0x5F, 0xA8), QColor(0x10, 0x3A, 0x6E),
                           Qt::white);
}

QPixmap ThumbDisabled() {
    return HorizontalThumb(QColor(0xE4, 0xE4, 0xE4), QColor(0xA8, 0xA8, 0xA8), QColor(0x80, 0x80, 0x80),
                           QColor(0xF4, 0xF4, 0xF4));
}

// Fader cap: grey body with a bright centre mark.
QPixmap ThumbVertical() {
    // The body fills the whole 15 x 19 picture, which matches kThumbAcrossV x kThumbAlongV.
    QPixmap pm = Blank(15, 19, Face());
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 19);
    g.setColorAt(0, QColor(0x5A, 0x5A, 0x5A));
    // The gradient is light in the middle and dark at both ends.
    g.setColorAt(0.5, QColor(0xC8, 0xC8, 0xC8));
    g.setColorAt(1, QColor(0x3C, 0x3C, 0x3C));
    p.setBrush(g);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawRoundedRect(QRectF(0.5, 0.5, 14, 18), 2, 2);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    // Rows 9 and 10 form the centre mark, white over red.
    p.drawLine(2, 9, 12, 9);
    p.setPen(QColor(0xE0, 0x40, 0x30));
    p.drawLine(2, 10, 12, 10);
    return pm;
}

QPixmap TabBackground(int w, int h, const QColor& top, const QColor& bottom, const QColor& border,
                      const QColor& accent) {
    QPixmap pm = Blank(w, h, Face());
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The tab is stroked as an open path with rounded top corners of radius 4 and no bottom edge,
    // so only the fill closes it and no line separates it from what lies below.
    const QRectF r(0.5, 0.5, w - 2, h - 0.5);
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + 4);
    path.quadTo(r.left(), r.top(), r.left() + 4, r.top());
    path.lineTo(r.right() - 4, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(border);
    p.drawPath(path);
    // A default-constructed QColor is invalid, so TabUnselected gets no accent line.
    if (accent.isValid()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(accent, 2));
        // A 2-pixel accent line runs along the top, inset 4 px from the left and 6 px from the
        // right.
        p.drawLine(4, 2, w - 6, 2);
    }
    return pm;
}

QPixmap TabUnselected() {
    return TabBackground(98, 26, QColor(0xF0, 0xF0, 0xF0), QColor(0xC4, 0xC4, 0xC4), QColor(0x8C, 0x8C, 0x8C),
                         QColor());
}

QPixmap TabSelected() {
    return TabBackground(96, 24, QColor(0xFF, 0xFF, 0xFF), QColor(0xC6, 0xDD, 0xF4), QColor(0x2D, 0x6C, 0xB5),
                         QColor(0x2D, 0x6C, 0xB5));
}

// Application icon: equaliser bars on a dark tile.
QPixmap AppIcon() {
    QPixmap pm = Blank(32, 32, Face());
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x22, 0x2B, 0x38));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    // Bar i sits at x 5 + 5i, is 3 wide and rises from y 27; for example, bar 2 with height 24
    // spans y 3 to 27.
    const int heights[5] = {10, 18, 24, 14, 20};
    const QColor colors[5] = {QColor(0x3C, 0xC8, 0x78), QColor(0x3C, 0xC8, 0x78), QColor(0xF0, 0xC0, 0x30),
                              QColor(0x3C, 0xC8, 0x78), QColor(0xE8, 0x50, 0x40)};
    for (int i = 0; i < 5; ++i) {
        p.setBrush(colors[i]);
        p.drawRect(QRectF(5 + i * 5, 27 - heights[i], 3, heights[i]));
    }
    return pm;
}

// Each RegisterBitmap call runs during this file's static initialisation and stores the painter
// under its id.
const bool kRegistered[] = {
    RegisterBitmap(IDR_MAINFRAME, AppIcon),
    RegisterBitmap(IDB_THUMB_H, ThumbEnabled),
    RegisterBitmap(IDB_THUMB_H_DISABLED, ThumbDisabled),
    RegisterBitmap(IDB_THUMB_V, ThumbVertical),
    RegisterBitmap(IDB_TAB, TabUnselected),
    RegisterBitmap(IDB_TAB_SELECTED, TabSelected),
};

}  // namespace
}  // namespace res
