// The standard controls of the window layer, with the behaviours the
// program's window code relies on. Every control is a Qt widget plus the
// Control interface: its id, kind, style and owning Dialog, and the window
// operations (text, show, enable, move, font, focus).
//
// Notifications go to the owning Dialog (platform/Dialog.h):
//   * Button, BitmapButton, CheckBox, RadioButton: OnCommand(id, BN_CLICKED)
//     when the user clicks; SetCheck never notifies.
//   * Edit: OnCommand(id, EN_SETFOCUS / EN_KILLFOCUS) on focus changes and
//     OnCommand(id, EN_CHANGE) when the user edits the text (not on
//     SetWindowText).
//   * ComboBox: OnCommand(id, CBN_SELCHANGE) only when the user changes the
//     selection; ResetContent, AddString and SetCurSel stay silent.
//   * TrackBar: OnHScroll / OnVScroll(code, position, bar) for every user
//     change (drag, click in the channel, keys, wheel), with the TB_* code;
//     SetPos and SetRange never notify.
//   * TabCtrl: OnNotify(id, TCN_SELCHANGE) when the user picks another tab.
// Controls come from a template (Dialog builds them) or are created at run
// time with Create(...) on a pixel rectangle, like the pages' band controls.
// Rectangles are in pixels in the parent dialog's client coordinates.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/Geometry.h"
#include "platform/SysColors.h"
#include "platform/TrackBarGeometry.h"
#include "platform/WinDefs.h"

class QCheckBox;
class QRadioButton;

namespace plat {

class Dialog;

QString ToQt(std::string_view utf8);
std::string FromQt(const QString& text);

// What a dialog's OnCtlColor may set for one control before it paints. Unset
// entries keep the control's defaults (window text colour, no text
// background, the dialog's background behind everything).
struct CtlColor {
    bool hasText = false;
    COLORREF text = 0;
    bool hasTextBk = false;
    COLORREF textBk = 0;  // behind the text
    void SetTextColor(COLORREF c) { hasText = true; text = c; }
    void SetBkColor(COLORREF c) { hasTextBk = true; textBk = c; }
};
class Control {
public:
    explicit Control(CtlKind kind) : m_kind(kind) {}
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual QWidget* Widget() = 0;
    const QWidget* Widget() const { return const_cast<Control*>(this)->Widget(); }

    // Makes this control a child of `owner` with the given id, style,
    // rectangle (pixels) and text; it is shown when `visible` (and it has an
    // owner) and disabled when the style has WS_DISABLED. The owner takes it
    // into its id lookup. A control is created once.
    void Create(Dialog* owner, int id, Style style, const Rect& rect, std::string_view text,
                bool visible = true);

    int GetDlgCtrlID() const { return m_id; }
    CtlKind Kind() const { return m_kind; }
    Style GetStyle() const { return m_style; }
    Dialog* GetOwner() const { return m_owner; }

    virtual void SetWindowText(std::string_view utf8);
    virtual std::string GetWindowText() const;
    void ShowWindow(bool show);
    // The control's own visibility flag: a control of a hidden dialog that
    // was shown itself answers true.
    bool IsWindowVisible() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void MoveWindow(const Rect& rect);
    Rect GetWindowRect() const;  // in the parent's client coordinates (not screen)
    Rect GetClientRect() const;  // {0, 0, width, height}
    void SetFont(const QFont& font);
    void SetFocus();

protected:
    // Applies the kind's style bits after Create (alignment, orientation...).
    virtual void ApplyStyle() {}
    // The rectangle the control really takes for a requested one (a
    // drop-down list is as high as its closed box, whatever it is given).
    virtual Rect AdjustRect(const Rect& rect) const { return rect; }
    // Text and background colours the owner asks for (its OnCtlColor).
    CtlColor QueryColors();

private:
    friend class Dialog;
    CtlKind m_kind;
    int m_id = IDC_STATIC;
    Style m_style = 0;
    Dialog* m_owner = nullptr;  // cleared by the owner when it goes first
};


QColor ToQColor(COLORREF c);

// Static text; SS_CENTER / SS_RIGHT align it (a text too wide then shows the
// words of its first line), otherwise left with word wrap.
// Transparent to the mouse, like a static without notify.
class Static : public QWidget, public Control {
public:
    explicit Static(QWidget* parent = nullptr, CtlKind kind = CtlKind::Static);
    QWidget* Widget() override { return this; }
    void SetWindowText(std::string_view utf8) override;
    std::string GetWindowText() const override { return FromQt(m_text); }
    // Picture shown instead of text (icons); null for none.
    void SetBitmap(const QPixmap& pixmap);

protected:
    void paintEvent(QPaintEvent* e) override;
    QString m_text;
    QPixmap m_picture;
};

// Frame with an optional caption at its top left; transparent to the mouse
// and kept below its siblings.
class GroupBox : public QWidget, public Control {
public:
    explicit GroupBox(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    void SetWindowText(std::string_view utf8) override;
    std::string GetWindowText() const override { return FromQt(m_text); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_text;
};

class Button : public QPushButton, public Control {
public:
    explicit Button(QWidget* parent = nullptr, CtlKind kind = CtlKind::Button);
    QWidget* Widget() override { return this; }
    void SetWindowText(std::string_view utf8) override;
    std::string GetWindowText() const override { return FromQt(text()); }
    bool IsDefault() const { return (GetStyle() & BS_DEFPUSHBUTTON) != 0; }
    // Face (and text) colour of the button.
    void SetFaceColor(COLORREF face);
    void SetTextColor(COLORREF text);

private:
    void ApplyColors();
    bool m_bFace = false;
    bool m_bText = false;
    COLORREF m_face = 0;
    COLORREF m_text = 0;
};

// Push button showing a picture at its own size; a disabled one keeps the
// picture as it is (the connection indicator is such a button).
class BitmapButton : public Button {
public:
    explicit BitmapButton(QWidget* parent = nullptr);
    void SetBitmap(const QPixmap& pixmap);
    void SetBitmap(int bitmapId);  // picture from res/Bitmaps
    const QPixmap& GetBitmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_pixmap;
};

// Placeholder for a button its owner paints: binds to a custom control.
class OwnerDrawButton : public QWidget, public Control {
public:
    explicit OwnerDrawButton(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
};

// Check box and radio button: GetCheck / SetCheck with 0 or 1.
class CheckBox : public QWidget, public Control {
public:
    explicit CheckBox(QWidget* parent = nullptr, CtlKind kind = CtlKind::CheckBox);
    QWidget* Widget() override { return this; }
    void SetWindowText(std::string_view utf8) override;
    std::string GetWindowText() const override;
    int GetCheck() const;
    void SetCheck(int check);

private:
    QAbstractButton* m_button;
};

class RadioButton : public CheckBox {
public:
    explicit RadioButton(QWidget* parent = nullptr) : CheckBox(parent, CtlKind::RadioButton) {}
};

// Single-line entry. ES_CENTER / ES_RIGHT align, ES_READONLY; ES_NUMBER
// lets the user type digits only (the program may still set any text).
class Edit : public QLineEdit, public Control {
public:
    explicit Edit(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    void SetWindowText(std::string_view utf8) override;
    std::string GetWindowText() const override { return FromQt(text()); }
    // Selects characters [start, end); end -1 means to the end of the text.
    // The selection is scrolled into view.
    void SetSel(int start, int end);
    void GetSel(int& start, int& end) const;

protected:
    void ApplyStyle() override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// Multi-line read-only text (the trace window's log).
class RichEdit : public QPlainTextEdit, public Control {
public:
    explicit RichEdit(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    void SetWindowText(std::string_view utf8) override;
    std::string GetWindowText() const override { return FromQt(toPlainText()); }
};

// Drop-down list. Indices are 0-based; -1 means no selection. A new combo
// has no selection, and adding items never selects one.
class ComboBox : public QComboBox, public Control {
public:
    explicit ComboBox(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    void ResetContent();
    int AddString(std::string_view utf8);  // index of the new item
    int GetCount() const { return count(); }
    // Selects `index`; -1 or an index out of range clears the selection
    // and returns -1. Never notifies.
    int SetCurSel(int index);
    int GetCurSel() const { return currentIndex(); }
    std::string GetLBText(int index) const;  // "" for a bad index
    std::string GetWindowText() const override;  // text of the selected item

protected:
    // The template height of a drop-down list is that of its open list; the
    // box itself keeps the height of one line.
    Rect AdjustRect(const Rect& rect) const override;

private:
    template <class F>
    void Silently(F&& change);
};

// Trackbar: range, position clamped to it, line and page size, tick
// frequency. A vertical one (TBS_VERT) has its minimum at the TOP. Tick marks
// (TrackBarNumTics): none with TBS_NOTICKS; both ends always; the interior
// ones every tick frequency with TBS_AUTOTICKS. Defaults: range 0..100,
// position 0, line size 1, page size a fifth of the range (until set), tick
// frequency 1.
class TrackBar : public QWidget, public Control {
public:
    explicit TrackBar(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }

    void SetRange(int min, int max, bool redraw = false);
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    void SetPos(int pos);  // clamped to the range; never notifies
    int GetPos() const { return m_nPos; }
    int SetPageSize(int size);  // returns the previous one
    int GetPageSize() const { return m_nPage; }
    int SetLineSize(int size);
    int GetLineSize() const { return m_nLine; }
    void SetTicFreq(int freq);
    int GetTicFreq() const { return m_nTicFreq; }
    int GetNumTics() const;
    bool IsVertical() const { return (GetStyle() & TBS_VERT) != 0; }
    // The channel as the control reports it (turned for a vertical bar, see
    // TrackBarReportedChannel) and the thumb rectangle.
    Rect GetChannelRect() const;
    Rect GetThumbRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    // Paints the control; Slider replaces it.
    virtual void OnPaint(QPainter& p);
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    TrackBarState State() const;

private:
    // Moves to `pos` (clamped) and tells the owner with `code`.
    void UserMove(std::int64_t pos, int code);
    void Notify(int code);

    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    int m_nLine = 1;
    int m_nPage = 20;
    bool m_bPageSet = false;
    int m_nTicFreq = 1;
    bool m_bTracking = false;
    int m_nGrab = 0;  // pointer offset from the thumb's leading edge
    bool m_bPaged = false;
    int m_nWheelRest = 0;  // wheel turn not yet worth a whole notch
};

// Progress bar without text: range, position clamped to it.
class ProgressBar : public QProgressBar, public Control {
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    void SetRange(int lower, int upper);
    int SetPos(int pos);  // returns the previous position
    int GetPos() const { return value(); }
};

// Tab strip: items with text, one selected. Items lie in one row from the
// top left (2, 2); with TCS_FIXEDWIDTH every item has the item size's width,
// otherwise its text width plus padding, never below the minimum tab width.
class TabCtrl : public QWidget, public Control {
public:
    explicit TabCtrl(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    int InsertItem(int index, std::string_view utf8);  // index of the new item, or -1
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    std::string GetItemText(int index) const;  // "" for a bad index
    bool SetItemText(int index, std::string_view utf8);
    int GetCurSel() const { return m_nCurSel; }
    int SetCurSel(int index);  // previous selection, or -1 for a bad index; never notifies
    Size SetItemSize(Size size);  // returns the previous size
    int SetMinTabWidth(int cx);   // returns the previous minimum
    bool GetItemRect(int index, Rect& rect) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    virtual void OnPaint(QPainter& p);
    void mousePressEvent(QMouseEvent* e) override;
    QString ItemText(int index) const;

private:
    std::vector<QString> m_items;
    int m_nCurSel = -1;
    Size m_itemSize{0, 0};
    int m_nMinTabWidth = 0;
};

// Creates the control of `kind` (not yet placed; call Create).
Control* NewControl(CtlKind kind);

}  // namespace plat
