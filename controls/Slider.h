// Slider: the trackbar of every slider of the program, painted by itself:
// face-coloured background, a rounded channel (black, or the inactive-caption
// colour when disabled), thumb bitmaps 174 / 175 (horizontal, enabled /
// disabled) or 176 (vertical), and for a vertical slider with automatic
// ticks the tick labels laid out by LayoutTickLabels with m_nDivisor.
// Everything else is the TrackBar's behaviour (platform/Controls.h).
#pragma once

#include "controls/SliderGeometry.h"
#include "platform/Controls.h"

class Slider : public plat::TrackBar {
public:
    explicit Slider(QWidget* parent = nullptr);

    // Divisor that turns positions into tick-label values (10 for the band
    // gain sliders); 0 after construction, which draws no labels.
    int m_nDivisor = 0;
    // Where the thumb bitmap was last painted; {0,0,0,0} after construction.
    plat::Rect m_rcThumb;

    // Picture the next paint uses for the thumb.
    int ThumbBitmapId() const;
    // Channel rectangle upright in client coordinates (turned for a vertical slider).
    plat::Rect UprightChannelRect() const;
    // Tick labels the next paint draws (empty unless vertical with automatic ticks).
    ctl::TickLabelLayout TickLabels() const;
    // Font of the tick labels: "宋体" at 6.4 pt.
    static QFont TickLabelFont();

protected:
    void OnPaint(QPainter& p) override;
};
