// DoubleLabel: the value label beside the page sliders. While both texts
// are empty it is a plain static showing its own window text; once either is
// set it fills itself with (DC, DC, DC) and draws m_strLeft left-aligned and
// m_strRight right-aligned at the top, in the parent window's font. Long
// texts may overlap; neither is shortened.
#pragma once

#include <string>
#include <string_view>

#include "platform/Controls.h"

class DoubleLabel : public plat::Static {
public:
    explicit DoubleLabel(QWidget* parent = nullptr);

    std::string m_strLeft;   // caption
    std::string m_strRight;  // value

    // Replace the text and repaint the whole label.
    void SetLeftText(std::string_view text);
    void SetRightText(std::string_view text);

    static constexpr plat::COLORREF kBackground = plat::RGB(0xDC, 0xDC, 0xDC);

protected:
    void paintEvent(QPaintEvent* e) override;
};
