/*
 * Draws the graph in a fixed order on each paint. The cached grid is copied over the whole image,
 * replacing every pixel. The curve is then exclusive-or'ed onto it from a black layer. The band
 * rings are exclusive-or'ed from a second black layer, and the selected band's information lines,
 * the band numbers and the bypass text are drawn normally on top. The grid, ring shapes, numbers
 * and bypass text are cached images, rebuilt only when their key changes. The curve layer and the
 * point layer are reused and only ever grow.
 */
#include "controls/GraphPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstring>

#include "platform/Fonts.h"

namespace {

const QColor kBackground(0x14, 0x14, 0x14);
const QColor kLabel(0xA0, 0xA0, 0xA0);
const QColor kVLine(0x40, 0x40, 0x40);
const QColor kHLine(0x32, 0x32, 0x32);
const QColor kFrame(0x80, 0x80, 0x80);  // the +12 dB and -24 dB lines
const QColor kGreen(0x10, 0xFF, 0x10);
const QColor kRing(0x2B, 0x3A, 0x0F);
const QColor kInfo(0xFF, 0xFF, 0x14);
constexpr float kCurveTension = 1.0f;
constexpr int kSpritePad = 4;  // room for the widest pen around a ring

// Ellipse inscribed in r (right and bottom outside), outline centred on it.
void Ellipse(QPainter& p, const GraphRect& r, const QColor& color, int penWidth) {
    p.setPen(QPen(color, penWidth));
    p.drawEllipse(QRectF(r.left + 0.5, r.top + 0.5, r.Width() - 1.0, r.Height() - 1.0));
}

void Text(QPainter& p, int x, int top, const QString& s) {
    // The 1000 x 200 box only anchors the text at its top-left corner; with TextDontClip its size
    // never cuts the text.
    p.drawText(QRect(x, top, 1000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
}

// Sprites start fully transparent, so drawing one onto a layer leaves the layer's black untouched
// around the drawn strokes.
QImage TransparentImage(QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

}  // namespace

GraphPainter::GraphPainter()
    : m_fontText(plat::MakeFont("Consolas", 8.1)),
      m_fontNumber(plat::MakeFont("Consolas", 12.1)),
      m_fontBypass(plat::MakeFont("Consolas", 48.4)) {
    // Measured once and reused by every repaint. DrawGrid uses the label height and dB label
    // width; DrawBandPoints uses the number height.
    const QFontMetrics text(m_fontText);
    m_labelTextHeight = text.height();
    m_dbLabelWidth = text.horizontalAdvance(QStringLiteral("-12dB"));
    m_numberHeight = QFontMetrics(m_fontNumber).height();
}

// The grid must come first, because DrawGrid copies every byte of the image. The curve and points
// are drawn over it afterwards.
void GraphPainter::Paint(QImage& image, GraphWaveModel& model) {
    if (image.isNull()) return;
    DrawGrid(image, model.Geometry());
    DrawCurve(image, model);
    DrawBandPoints(image, model);
}

void GraphPainter::DrawGrid(QImage& image, const GraphGeometry& g) {
    // The grid is redrawn only when width, height, margin or the image size changes; otherwise the
    // cached copy is reused.
    const std::tuple<int, int, int> key{g.Width(), g.Height(), g.MarginX()};
    if (key != m_gridKey || m_grid.size() != image.size()) {
        m_grid = QImage(image.size(), QImage::Format_RGB32);
        m_gridKey = key;
        if (m_grid.isNull()) return;
        QPainter p(&m_grid);
        p.fillRect(m_grid.rect(), kBackground);
        p.setFont(m_fontText);

        const int yTop = g.YTop();
        const int yBottom = g.YBottom();
        const int x20 = g.ScreenX(kEqFreqMin);
        const int x20k = g.ScreenX(kEqFreqMax);

        p.setPen(kVLine);
        for (int hz : kGraphVLineHz) {
            const int x = g.ScreenX(hz);
            // The bottom row is excluded, and no line is drawn when the plot has no height.
            if (yBottom > yTop) p.drawLine(x, yTop, x, yBottom - 1);
        }
        p.setPen(kLabel);
        for (int hz : kGraphFreqLabelHz) {
            // Frequencies of 1000 Hz and above use integer kHz, so 2000 gives "2kHz" and 2500 also
            // gives "2kHz".
            const QString label = hz < 1000 ? QStringLiteral("%1Hz").arg(hz)
                                            : QStringLiteral("%1kHz").arg(hz / 1000);
            p.drawText(QRect(g.ScreenX(hz), g.Height() - m_labelTextHeight, 40, 40),
                       Qt::AlignLeft | Qt::AlignTop, label);
        }
        // The horizontal lines and the frame are drawn only when the 20 Hz to 20 kHz span is at
        // least one pixel wide.
        if (x20k > x20) {
            p.setPen(kHLine);
            for (int i = 0; i < GRAPH_HLINE_COUNT; ++i) {
                const int y = g.GridLineY(i);
                p.drawLine(x20, y, x20k - 1, y);
            }
            p.setPen(kFrame);
            p.drawLine(x20, yTop, x20k - 1, yTop);
            // The -24 dB line is two pixels thick through fillRect, while the top (+12 dB) line is
            // one pixel.
            p.fillRect(QRect(x20, g.Minus24Y(), x20k - x20, 2), kFrame);
        }
        p.setPen(kLabel);
        // The dB labels are right-aligned to end 5 px left of the plot. Label k reads 12 - 2k dB,
        // so 12, 10, 8 and so on.
        const int right = g.MarginX() - 5;
        for (int k = 0; k < GRAPH_DB_LABEL_COUNT; ++k) {
            p.drawText(QRect(right - m_dbLabelWidth, g.DbLabelTop(k), m_dbLabelWidth, 23),
                       Qt::AlignRight | Qt::AlignTop, QStringLiteral("%1dB").arg(12 - 2 * k));
        }
    }
    if (m_grid.isNull()) return;
    // A raw byte copy is correct only because the image and m_grid have the same size and
    // Format_RGB32. A caller passing another format gets scrambled pixels.
    std::memcpy(image.bits(), m_grid.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
}

void GraphPainter::DrawCurve(QImage& image, const GraphWaveModel& model) {
    const GraphGeometry& g = model.Geometry();
    const int w = g.PlotWidth();
    // Nothing is drawn when the plot has no width or the curve layer has no rows.
    if (w <= 0 || g.CurveLayerHeight() <= 0) return;

    const auto points = m_curve.Compute(model.Bands(), g);
    if (points.empty()) return;
    // m_segments, m_polyline and m_qpoints are member buffers reused across repaints to avoid
    // reallocating them.
    CardinalSegments(points, kCurveTension, m_segments);
    FlattenSegments(points.front(), m_segments, m_polyline);

    // The layer is black except near the curve, and black leaves the image
    // unchanged under exclusive-or: only the rows the curve touches are drawn
    // and combined. The layer ends at the -24 dB line, which cuts the curve.
    const RowSpan rows = CurveRows(m_polyline, 3, g.CurveLayerHeight());
    if (rows.bottom <= rows.top) return;
    const QSize layerSize(w, rows.bottom - rows.top);
    // The layer only grows, to the larger of each dimension. For example, a 300x40 layer asked for
    // 250x60 becomes 300x60. Only the `used` corner is cleared and copied.
    if (m_curveLayer.width() < layerSize.width() || m_curveLayer.height() < layerSize.height()) {
        m_curveLayer = QImage(layerSize.expandedTo(m_curveLayer.size()), QImage::Format_RGB32);
        if (m_curveLayer.isNull()) return;  // no memory: the curve is left out
    }
    const QRect used(QPoint(0, 0), layerSize);
    {
        QPainter p(&m_curveLayer);
        // The layer is reused, so the previous curve must be blacked out before drawing; otherwise
        // it would show again through the exclusive-or.
        p.fillRect(used, Qt::black);
        p.setClipRect(used);
        // Curve y values are window rows, shifted so rows.top lands on layer row 0. x counts from
        // the plot's left edge, because the layer is placed at MarginX.
        p.translate(0, -rows.top);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kGreen, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        m_qpoints.resize(m_polyline.size());
        for (std::size_t i = 0; i < m_polyline.size(); ++i) {
            m_qpoints[i] = QPointF(m_polyline[i].x, m_polyline[i].y);
        }
        p.drawPolyline(m_qpoints.data(), static_cast<int>(m_qpoints.size()));
    }
    QPainter p(&image);
    // Exclusive-or with black leaves the grid pixel as it is. Green and the anti-aliased edge
    // shades change only the pixels under the curve.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(QPoint(g.MarginX(), rows.top), m_curveLayer, used);
}

const QImage& GraphPainter::RingSprite(int width, int height, int outerPen, bool selected) {
    // operator[] inserts an empty image on the first request, and a null image means it has not
    // been drawn yet. std::map keeps references valid across later inserts.
    QImage& sprite = m_rings[{width, height, outerPen, selected}];
    if (!sprite.isNull()) return sprite;
    // The sprite is padded by kSpritePad on each side so the outer pen fits. The caller offsets it
    // by the same pad.
    sprite = TransparentImage(QSize(width + 2 * kSpritePad, height + 2 * kSpritePad));
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const GraphRect ring{kSpritePad, kSpritePad, kSpritePad + width, kSpritePad + height};
    // The black ring erases what earlier points drew where points overlap.
    Ellipse(p, ring, Qt::black, outerPen);
    // The coloured ring sits 2 px inside the black outer ring.
    const GraphRect inner = ring.Inflated(-2);
    Ellipse(p, inner, kRing, 2);
    // The top and bottom tick marks are drawn without anti-aliasing, at one pixel wide and six
    // pixels long (cx - 3 to cx + 2).
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kGreen, 1));
    const int cx = ring.left + ring.Width() / 2;
    p.drawLine(cx - 3, ring.top, cx + 2, ring.top);
    p.drawLine(cx - 3, ring.bottom - 2, cx + 2, ring.bottom - 2);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Unselected points get a third, smaller ring 3 px further in; the selected point shows only
    // two rings.
    if (!selected) Ellipse(p, inner.Inflated(-3), kRing, 2);
    return sprite;
}

const QImage& GraphPainter::NumberSprite(int band) {
    // One sprite is kept per band number, 2 px wider than the text advance.
    QImage& sprite = m_numbers[band];
    if (!sprite.isNull()) return sprite;
    const QString text = QString::number(band);
    const QFontMetrics fm(m_fontNumber);
    sprite = TransparentImage(QSize(fm.horizontalAdvance(text) + 2, m_numberHeight));
    QPainter p(&sprite);
    p.setFont(m_fontNumber);
    p.setPen(kGreen);
    p.drawText(sprite.rect(), Qt::AlignHCenter | Qt::AlignTop, text);
    return sprite;
}

const QImage& GraphPainter::BypassSprite() {
    // The bypass text never changes, so it is rendered only once.
    if (!m_bypass.isNull()) return m_bypass;
    const QString text = QStringLiteral("EQ PASS");
    const QFontMetrics fm(m_fontBypass);
    m_bypass = TransparentImage(QSize(fm.horizontalAdvance(text) + 4, fm.height()));
    QPainter p(&m_bypass);
    p.setFont(m_fontBypass);
    p.setPen(Qt::white);
    p.drawText(m_bypass.rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    return m_bypass;
}

void GraphPainter::DrawBandPoints(QImage& image, GraphWaveModel& model) {
    const GraphGeometry& g = model.Geometry();
    const GraphBandData& bands = model.Bands();
    const int sel = model.SelBand();
    const int last = model.LastPointSlot();

    // The rings go on a black layer combined by exclusive-or; the layer only
    // needs to cover the rings (black elsewhere changes nothing).
    QRect area;
    // The first pass collects the union of all padded rings, using the same slots and RingOf
    // arguments as the drawing pass, so the layer covers every ring.
    for (int i = 1; i <= last; ++i) {
        if (!model.IsPointDrawn(i)) continue;
        const GraphRect r =
            RingOf(model.BandBox(i), i == sel, model.Pulse()).ring.Inflated(kSpritePad);
        area |= QRect(r.left, r.top, r.Width(), r.Height());
    }
    // Rings are clipped to the image. When no ring is on screen, the area is empty and no layer is
    // used.
    area &= image.rect();
    if (!area.isEmpty() &&
        (m_pointLayer.width() < area.width() || m_pointLayer.height() < area.height())) {
        m_pointLayer = QImage(area.size().expandedTo(m_pointLayer.size()), QImage::Format_RGB32);
    }
    // Without a layer (empty area or failed allocation), rings are skipped, but the information
    // text and numbers are still drawn.
    const bool layered = !area.isEmpty() && !m_pointLayer.isNull();
    const QRect used(QPoint(0, 0), area.size());

    QPainter img(&image);
    img.setFont(m_fontText);
    {
        QPainter layer;
        if (layered) {
            layer.begin(&m_pointLayer);
            layer.fillRect(used, Qt::black);
            // The translation lets rings be drawn in window coordinates into a layer whose origin
            // is area.topLeft().
            layer.translate(-area.topLeft());
        }
        for (int i = 1; i <= last; ++i) {
            if (!model.IsPointDrawn(i)) continue;
            const auto k = static_cast<std::size_t>(i);
            const GraphRect box = model.BandBox(i);
            const bool selected = i == sel;
            if (selected) {
                // Recording the box here lets the model's pulse timer repaint just this box, grown
                // by 4 px.
                model.SetSelBandRect(box);
                const InfoLineTops tops = InfoLinesFor(box, bands.gain[k], m_numberHeight);
                img.setPen(kInfo);
                // The information text goes straight onto the image before the ring layer is
                // combined, so the exclusive-or changes it only where a ring overlaps it.
                Text(img, box.left, tops.hz, QStringLiteral("%1Hz").arg(bands.freq[k]));
                Text(img, box.left, tops.dB, QString::asprintf("%.1fdB", bands.gain[k]));
                Text(img, box.left, tops.q, QString::asprintf("Q:%1.1f", bands.q[k]));
            }
            if (!layered) continue;
            const BandRing ring = RingOf(box, selected, model.Pulse());
            // A ring with no width or height is skipped, so no empty sprite is cached.
            if (ring.ring.Width() <= 0 || ring.ring.Height() <= 0) continue;
            layer.drawImage(QPoint(ring.ring.left - kSpritePad, ring.ring.top - kSpritePad),
                            RingSprite(ring.ring.Width(), ring.ring.Height(), ring.outerPen,
                                       selected));
        }
    }
    if (layered) {
        // The composition mode is restored afterwards, so numbers and bypass text are painted
        // normally rather than exclusive-or'ed.
        img.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        img.drawImage(area.topLeft(), m_pointLayer, used);
        img.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    for (int i = 1; i <= last; ++i) {
        if (!model.IsPointDrawn(i)) continue;
        const GraphRect box = model.BandBox(i);
        const QImage& number = NumberSprite(i);
        // The number is centred in the box: a box 20 px high with a 16 px number gives top =
        // box.top + 2.
        const int top = box.top + (box.Height() - m_numberHeight) / 2;
        img.drawImage(QPoint(box.left + (box.Width() - number.width()) / 2, top), number);
    }

    if (model.EqBypass()) {
        const QImage& text = BypassSprite();
        // The bypass text is centred on the whole window, not on the plot.
        img.drawImage(QPoint((g.Width() - text.width()) / 2, (g.Height() - text.height()) / 2),
                      text);
    }
}
