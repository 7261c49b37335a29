#include "controls/DoubleLabel.h"

#include <QPainter>

DoubleLabel::DoubleLabel(QWidget* parent) : plat::Static(parent) {}

void DoubleLabel::SetLeftText(std::string_view text) {
    m_strLeft.assign(text);
    update();
}

void DoubleLabel::SetRightText(std::string_view text) {
    m_strRight.assign(text);
    update();
}

void DoubleLabel::paintEvent(QPaintEvent* e) {
    if (m_strLeft.empty() && m_strRight.empty()) {
        plat::Static::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(parentWidget() ? parentWidget()->font() : font());
    const QColor back = plat::ToQColor(kBackground);
    p.fillRect(rect(), back);
    // The texts are drawn on their own background: where a long caption and
    // a long value meet, the value (drawn last) covers the caption.
    p.setBackground(back);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, plat::ToQt(m_strLeft));
    p.drawText(rect(), Qt::AlignRight | Qt::AlignTop, plat::ToQt(m_strRight));
}
