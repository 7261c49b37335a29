// The painted controls as they appear: slider thumbs, channel colours and
// tick labels, tab backgrounds, and the two-part label's fallback to its
// own window text.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <string>
#include <vector>

#include "controls/DoubleLabel.h"
#include "controls/Slider.h"
#include "controls/Tab.h"
#include "platform/Dialog.h"
#include "res/Bitmaps.h"
#include "res/DialogTemplates.h"

namespace {

using plat::Rect;

QImage Grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// True when `image` holds `picture` pixel for pixel with its top-left at `at`.
bool HoldsPicture(const QImage& image, const QPixmap& picture, QPoint at) {
    const QImage pic = picture.toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            if (!image.rect().contains(p)) continue;
            if (image.pixel(p) != pic.pixel(x, y)) return false;
        }
    return true;
}

class PaintedControls : public ::testing::Test {
protected:
    plat::Dialog host{res::IDD_VOL_LIMIT};
    void SetUp() override { ASSERT_TRUE(host.Create()); }
};

TEST_F(PaintedControls, BandGainSliderLabelsItsScaleFromTwelveToMinusTwentyFour) {
    Slider s;
    s.Create(&host, 2401, plat::TBS_VERT | plat::TBS_BOTH | plat::TBS_AUTOTICKS, Rect::FromXYWH(0, 0, 48, 130), "");
    s.SetRange(-120, 240);
    s.SetTicFreq(40);
    s.m_nDivisor = 10;
    EXPECT_EQ(s.GetNumTics(), 10);
    std::vector<int> values;
    for (const auto& l : s.TickLabels().labels) values.push_back(l.value);
    EXPECT_EQ(values, (std::vector<int>{12, 8, 4, 0, -4, -8, -12, -16, -20, -24}));

    // The thumb (bitmap 176) is centred on the channel at an even x and
    // centred on the thumb rectangle vertically; m_rcThumb records it.
    s.SetPos(35);
    const QImage img = Grab(s);
    const Rect c = s.UprightChannelRect();
    const Rect t = s.GetThumbRect();
    int left = c.left + (c.Width() - 15) / 2;
    if (left % 2 != 0) left -= 1;
    EXPECT_EQ(s.m_rcThumb, Rect::FromXYWH(left, t.top + (t.Height() - 19) / 2, 15, 19));
    EXPECT_TRUE(HoldsPicture(img, res::LoadBitmap(res::IDB_THUMB_V), {s.m_rcThumb.left, s.m_rcThumb.top}));
}

TEST_F(PaintedControls, DegenerateSliderSettingsPaintWithoutLabels) {
    struct Case {
        const char* what;
        int min, max, freq, divisor;
    };
    const Case cases[] = {
        {"divisor 0", -120, 240, 40, 0},
        {"tick every position: step 0", -120, 240, 1, 10},
        {"empty range", 5, 5, 1, 10},
        {"range below the divisor", 0, 9, 1, 10},
    };
    for (const Case& c : cases) {
        Slider s;
        s.Create(&host, 2402, plat::TBS_VERT | plat::TBS_AUTOTICKS, Rect::FromXYWH(0, 0, 48, 130), "");
        s.SetRange(c.min, c.max);
        s.SetTicFreq(c.freq);
        s.m_nDivisor = c.divisor;
        EXPECT_TRUE(s.TickLabels().labels.empty()) << c.what;
        EXPECT_FALSE(Grab(s).isNull()) << c.what;  // painting returns
    }
    // A horizontal slider draws no tick labels, whatever its style.
    Slider h;
    h.Create(&host, 2403, plat::TBS_AUTOTICKS | plat::TBS_BOTH, Rect::FromXYWH(0, 0, 120, 30), "");
    h.SetRange(-120, 240);
    h.SetTicFreq(40);
    h.m_nDivisor = 10;
    EXPECT_TRUE(h.TickLabels().labels.empty());
}

TEST_F(PaintedControls, DisabledHorizontalSliderShowsTheGreyThumbAndAnInactiveChannel) {
    struct Case {
        bool enabled;
        int bitmap;
        QRgb channel;
    };
    const Case cases[] = {
        {true, res::IDB_THUMB_H, qRgb(0, 0, 0)},
        {false, res::IDB_THUMB_H_DISABLED, qRgb(128, 128, 128)},  // COLOR_INACTIVECAPTION
    };
    for (const Case& c : cases) {
        Slider s;
        s.Create(&host, 1017, plat::TBS_NOTICKS, Rect::FromXYWH(0, 0, 120, 16), "");
        s.SetRange(0, 64);
        s.SetPos(10);
        s.EnableWindow(c.enabled);
        EXPECT_EQ(s.ThumbBitmapId(), c.bitmap);
        const QImage img = Grab(s);
        const Rect t = s.GetThumbRect();
        const QPoint at(t.left + (t.Width() - 15) / 2, t.top + (t.Height() - 13) / 2);
        EXPECT_EQ(s.m_rcThumb, Rect::FromXYWH(at.x(), at.y(), 15, 13));
        EXPECT_TRUE(HoldsPicture(img, res::LoadBitmap(c.bitmap), at)) << c.enabled;
        const Rect ch = s.UprightChannelRect();
        EXPECT_EQ(img.pixel(ch.right - 8, (ch.top + ch.bottom) / 2), c.channel) << c.enabled;
        // Outside the channel and thumb: the face colour.
        EXPECT_EQ(img.pixel(1, 0), qRgb(212, 208, 200));
    }
}

TEST_F(PaintedControls, TabsShowTheirBackgroundsWithTheSelectedOneOnTop) {
    Tab tab;
    tab.Create(&host, 1000, plat::TCS_FIXEDWIDTH, Rect::FromXYWH(0, 0, 320, 60), "");
    tab.SetItemSize({100, 28});
    tab.SetMinTabWidth(100);
    tab.InsertItem(0, "");
    tab.InsertItem(1, "");
    tab.InsertItem(2, "Mic");
    EXPECT_EQ(tab.GetCurSel(), 0);
    tab.SetCurSel(1);
    const QImage img = Grab(tab);
    Rect r0, r1, r2;
    ASSERT_TRUE(tab.GetItemRect(0, r0) && tab.GetItemRect(1, r1) && tab.GetItemRect(2, r2));
    EXPECT_EQ(r1, Rect::FromXYWH(102, 2, 100, 28));
    // An empty text shows only the background; the selected tab's 96 x 24
    // picture lies over its neighbour's 98 x 26 one.
    EXPECT_TRUE(HoldsPicture(img, res::LoadBitmap(res::IDB_TAB), {r0.left, r0.top}));
    EXPECT_TRUE(HoldsPicture(img, res::LoadBitmap(res::IDB_TAB_SELECTED), {r1.left, r1.top}));
    EXPECT_FALSE(HoldsPicture(img, res::LoadBitmap(res::IDB_TAB), {r2.left, r2.top}));  // text drawn
}

TEST_F(PaintedControls, DoubleLabelShowsItsWindowTextUntilEitherTextIsSet) {
    const Rect where = Rect::FromXYWH(0, 0, 140, 16);
    plat::Static plain;
    plain.Create(&host, 1201, 0, where, "启动电平");
    DoubleLabel label;
    label.Create(&host, 1202, 0, where, "启动电平");
    EXPECT_EQ(Grab(label), Grab(plain));  // both texts empty: a plain static

    DoubleLabel other;
    other.Create(&host, 1203, 0, where, "holdtime");
    for (auto set : {+[](DoubleLabel& l) { l.SetLeftText("Threshold"); },
                     +[](DoubleLabel& l) { l.SetRightText("-12dB"); }}) {
        set(label);
        set(other);
        const QImage a = Grab(label);
        EXPECT_EQ(a, Grab(other));  // the window text is no longer shown
        EXPECT_NE(a, Grab(plain));
        EXPECT_EQ(a.pixel(70, 14), qRgb(0xDC, 0xDC, 0xDC));
    }
    EXPECT_EQ(label.m_strLeft, "Threshold");
    EXPECT_EQ(label.m_strRight, "-12dB");
}

TEST_F(PaintedControls, DoubleLabelValueLiesOverALongCaptionOnItsOwnBackground) {
    DoubleLabel label;
    label.Create(&host, 1204, 0, Rect::FromXYWH(0, 0, 120, 16), "");
    label.SetLeftText(std::string(40, 'M'));  // runs past the right edge
    label.SetRightText("__");
    const QImage img = Grab(label);
    const QFontMetrics fm(host.font());
    const int valueWidth = fm.horizontalAdvance(QStringLiteral("__"));
    // Above the underscores the value's box shows its background, not the caption.
    for (int y = 0; y < fm.ascent() / 2; ++y)
        for (int x = 120 - valueWidth + 1; x < 120; ++x)
            ASSERT_EQ(img.pixel(x, y), qRgb(0xDC, 0xDC, 0xDC)) << x << "," << y;
    // The caption is not shortened: it reaches the value's box.
    bool captionNearValue = false;
    for (int y = 0; y < fm.height(); ++y)
        for (int x = 120 - valueWidth - 8; x < 120 - valueWidth; ++x)
            captionNearValue |= img.pixel(x, y) != qRgb(0xDC, 0xDC, 0xDC);
    EXPECT_TRUE(captionNearValue);
}

}  // namespace
