// Tab: the tab strip of the main window, painted by itself. Unselected tabs
// get bitmap 186 and the selected one, drawn last so that it lies over its
// neighbours, bitmap 196, each at the item rectangle's top-left corner; the
// text (at most 63 characters) is centred across and a quarter of the free
// height down, in the control's font on a transparent background.
#pragma once

#include "platform/Controls.h"

class Tab : public plat::TabCtrl {
public:
    explicit Tab(QWidget* parent = nullptr);

    // Top-left corner where the text of item `index` is drawn (for a
    // non-empty text), from the item rectangle and the text's extent.
    static plat::Point TextOrigin(const plat::Rect& item, plat::Size text);

protected:
    void OnPaint(QPainter& p) override;

private:
    void PaintItem(QPainter& p, int index, int bitmapId);
};
