/*
 * A Qt widget wraps a GraphWaveModel. Before any geometry query, render or input, it gives the
 * model its current size and a margin measured once. Each paint renders through GraphPainter into
 * m_image, which is then copied to the screen. Mouse, wheel and key events go to GraphInput, which
 * works on the same model. The model reaches this widget through the GraphView pointer set in the
 * constructor and cleared in the destructor.
 */
#include "controls/GraphWave.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

namespace {

// Only the four arrow keys are distinguished; every other key becomes GraphKey::Other.
GraphKey KeyOf(int key) {
    switch (key) {
    case Qt::Key_Left: return GraphKey::Left;
    case Qt::Key_Right: return GraphKey::Right;
    case Qt::Key_Up: return GraphKey::Up;
    case Qt::Key_Down: return GraphKey::Down;
    default: return GraphKey::Other;
    }
}

}  // namespace

CGraphWave::CGraphWave(QWidget* parent) : QWidget(parent) {
    // paintEvent covers every pixel with the image, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::ClickFocus);
    m_model.SetView(this);
}

// The model is a member and is destroyed after this body runs, so its view pointer is cleared
// first.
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
    // The margin is measured only once; the model would ignore any later value anyway.
    if (m_model.MarginX() == 0) {
        m_model.SetMarginX(QFontMetrics(font()).horizontalAdvance(QStringLiteral("-24dB ")));
    }
    m_model.SetClientSize(width(), height());
}

// Each query syncs first, so it reflects the current size even before any resize event or paint.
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
    // The image is reallocated only when the size changes, in the Format_RGB32 that GraphPainter
    // requires.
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

bool CGraphWave::event(QEvent* event) {
    // Keys reach the graph before focus moves (Tab) or shortcuts fire. System
    // keys (with Alt, and F10) still reach the menus.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    // ShortcutOverride is accepted so no shortcut or focus change takes the key. Only KeyPress
    // moves the band; otherwise each key would move it twice.
    if (key && m_model.SelBand() >= 0) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool system = (k->modifiers() & Qt::AltModifier) || k->key() == Qt::Key_F10;
        if (!system) {
            if (event->type() == QEvent::KeyPress) {
                SyncGeometry();
                m_input.OnKeyDown(KeyOf(k->key()));
            }
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void CGraphWave::mousePressEvent(QMouseEvent* event) {
    // Other buttons are passed to QWidget untouched.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    SyncGeometry();
    const QPoint pos = event->position().toPoint();
    m_input.OnLButtonDown(pos.x(), pos.y());
    event->accept();
}

void CGraphWave::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double-click starts no new drag.
    event->accept();
}

void CGraphWave::mouseMoveEvent(QMouseEvent* event) {
    SyncGeometry();
    const QPoint pos = event->position().toPoint();
    m_input.OnMouseMove(pos.x(), pos.y());
    event->accept();
}

void CGraphWave::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button ends a drag; other releases are simply accepted.
    if (event->button() == Qt::LeftButton) m_input.OnLButtonUp();
    event->accept();
}

void CGraphWave::wheelEvent(QWheelEvent* event) {
    // Qt reports wheel steps in eighths of a degree, usually 120 per notch.
    m_input.OnMouseWheel(event->angleDelta().y());
    event->accept();
}
