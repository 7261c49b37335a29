#include "controls/GraphWave.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

CGraphWave::CGraphWave(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_model.SetView(this);
}

CGraphWave::~CGraphWave() { m_model.SetView(nullptr); }

void CGraphWave::SetBandCount(int count) {
    m_model.SetBandCount(count);
    update();
}

void CGraphWave::SetEqBypass(bool bypass) {
    m_model.SetEqBypass(bypass);
    update();
}

void CGraphWave::SyncGeometry() {
    if (m_model.MarginX() == 0) {
        m_model.SetMarginX(QFontMetrics(font()).horizontalAdvance(QStringLiteral("-24dB ")));
    }
    m_model.SetClientSize(width(), height());
}

int CGraphWave::FreqToX(int hz) {
    SyncGeometry();
    return m_model.Geometry().FreqToX(hz);
}

int CGraphWave::XToFreq(int x) {
    SyncGeometry();
    return m_model.Geometry().XToFreq(x);
}

int CGraphWave::GainToPixels(double dB) {
    SyncGeometry();
    return m_model.Geometry().GainToPixels(dB);
}

float CGraphWave::YToGain(int y) {
    SyncGeometry();
    return m_model.Geometry().YToGain(y);
}

QImage CGraphWave::Render() {
    SyncGeometry();
    if (m_image.size() != size()) m_image = QImage(size(), QImage::Format_RGB32);
    m_painter.Paint(m_image, m_model);
    return m_image;
}

void CGraphWave::InvalidateAll() { update(); }

void CGraphWave::InvalidateRect(const GraphRect& rect) {
    update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void CGraphWave::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) return;
    Render();
    if (m_image.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void CGraphWave::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SyncGeometry();
}
