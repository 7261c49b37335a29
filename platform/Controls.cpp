/*
 * Builds the window layer's controls on Qt widgets, each pairing a widget with the Control
 * interface. Create parents the widget into the owning Dialog's client area, applies font, style
 * bits, geometry and text, then registers the control with that Dialog. User actions reach the
 * owner through NotifyCommand, from Qt signal connections or focus-event overrides. Program-side
 * setters block signals with QSignalBlocker, so they stay silent. Statics and group boxes ask the
 * owner for colours through QueryColors before drawing. NewControl builds an unplaced control,
 * which Create must then place.
 */
#include "platform/Controls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "platform/Dialog.h"
#include "platform/BitmapRegistry.h"

namespace plat {

// The explicit length means the view needs no terminating null.
QString ToQt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// toStdString yields UTF-8, the encoding ToQt expects back.
std::string FromQt(const QString& text) { return text.toStdString(); }

// Only the three colour channels are taken, so the QColor is always opaque.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

namespace {

// Rect keeps edges while QRect takes an origin plus size, so Width() and Height() supply the size.
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// SS_CENTER is tested first, so a style with both alignment bits centres.
Qt::Alignment TextAlignment(Style style) {
    if (style & SS_CENTER) return Qt::AlignHCenter;
    if (style & SS_RIGHT) return Qt::AlignRight;
    return Qt::AlignLeft;
}

// The leading words of `text` that fit in `width` pixels; all of it when it
// fits or when not even its first word does.
QString WordsThatFit(const QFontMetrics& fm, const QString& text, int width) {
    // Example: "one two three" where only "one two" fits. The spaces at 3 and 7 both give prefixes
    // that fit, no further space is found, and the result is "one two".
    if (fm.horizontalAdvance(text) <= width) return text;
    int end = -1;
    // space > 0 skips a space at index 0. A text starting with a space therefore ends the loop at
    // once and is returned whole.
    for (int space = text.indexOf(' '); space > 0; space = text.indexOf(' ', space + 1)) {
        if (fm.horizontalAdvance(text.left(space)) > width) break;
        end = space;
    }
    // end stays -1 when even the first word is too wide, so the whole text is returned and the
    // painter clips it.
    return end > 0 ? text.left(end) : text;
}

}  // namespace

// ---------------------------------------------------------------- Control

Control::~Control() {
    // Leaving the owner's lookup keeps it from holding a pointer to a destroyed control. m_owner
    // is null when the dialog went first.
    if (m_owner) m_owner->RemoveControl(*this);
}

void Control::Create(Dialog* owner, int id, Style style, const Rect& rect, std::string_view text,
                     bool visible) {
    // Create never sets m_owner itself, so this guard only stops a control whose owner has taken
    // it in. One made with no owner passes again.
    if (m_owner) return;
    m_id = id;
    m_style = style;
    QWidget* w = Widget();
    if (owner) {
        w->setParent(owner->ClientArea());
        w->setFont(owner->GetDialogFont());
    }
    // EnableWindow later keeps WS_DISABLED in step with the widget.
    w->setEnabled((style & WS_DISABLED) == 0);
    // Without WS_TABSTOP the widget keeps its Qt default focus policy.
    if (style & WS_TABSTOP) w->setFocusPolicy(Qt::StrongFocus);
    // A right-click on a control that takes input stays there; on the
    // others it reaches the dialog, whose system menu it opens.
    switch (m_kind) {
        case CtlKind::Button:
        case CtlKind::CheckBox:
        case CtlKind::RadioButton:
        case CtlKind::BitmapButton:
        case CtlKind::ComboBox:
        case CtlKind::TrackBar:
        case CtlKind::TabCtrl: w->setContextMenuPolicy(Qt::PreventContextMenu); break;
        default: break;  // edits keep their own menu
    }
    // The font and ApplyStyle come before the geometry because AdjustRect may read them; ComboBox
    // sizes its closed box from the font height.
    ApplyStyle();
    w->setGeometry(ToQRect(AdjustRect(rect)));
    // SetWindowText is virtual, so subclasses store or show the text their own way. Edit's version
    // blocks signals, so creation raises no EN_CHANGE.
    SetWindowText(text);
    // A control with no owner stays hidden even when visible is true.
    w->setVisible(visible && owner != nullptr);
    // Registration comes last, so the owner takes in a fully set-up control.
    if (owner) owner->AddControl(*this);
}

void Control::SetWindowText(std::string_view utf8) { Widget()->setWindowTitle(ToQt(utf8)); }

std::string Control::GetWindowText() const { return FromQt(Widget()->windowTitle()); }

void Control::ShowWindow(bool show) { Widget()->setVisible(show); }

bool Control::IsWindowVisible() const { return !Widget()->isHidden(); }

void Control::EnableWindow(bool enable) {
    Widget()->setEnabled(enable);
    // Keeps the style bits in step, so GetStyle shows the current enabled state.
    if (enable) m_style &= ~WS_DISABLED; else m_style |= WS_DISABLED;
}

bool Control::IsWindowEnabled() const { return Widget()->isEnabled(); }

void Control::MoveWindow(const Rect& rect) { Widget()->setGeometry(ToQRect(AdjustRect(rect))); }

Rect Control::GetWindowRect() const {
    const QRect g = Widget()->geometry();
    return Rect::FromXYWH(g.x(), g.y(), g.width(), g.height());
}

Rect Control::GetClientRect() const { return {0, 0, Widget()->width(), Widget()->height()}; }

void Control::SetFont(const QFont& font) { Widget()->setFont(font); }

void Control::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }

// Starts with every entry unset; the owner's OnCtlColor may fill some, and the rest keep the
// control's defaults.
CtlColor Control::QueryColors() {
    CtlColor cc;
    if (m_owner) m_owner->OnCtlColor(cc, *this);
    return cc;
}

// ---------------------------------------------------------------- Static

Static::Static(QWidget* parent, CtlKind kind) : QWidget(parent), Control(kind) {
    // Clicks pass through to whatever lies beneath the static.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Static::SetWindowText(std::string_view utf8) {
    m_text = ToQt(utf8);
    update();
}

void Static::SetBitmap(const QPixmap& pixmap) {
    m_picture = pixmap;
    update();
}

void Static::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const CtlColor cc = QueryColors();
    // A picture wins over any text and is drawn unscaled at the top left.
    if (!m_picture.isNull()) {
        p.drawPixmap(0, 0, m_picture);
        return;
    }
    // Left-aligned text word-wraps. Centred or right-aligned text does not wrap and is cut to the
    // words that fit instead.
    const bool aligned = (GetStyle() & (SS_CENTER | SS_RIGHT)) != 0;
    const int flags = static_cast<int>(TextAlignment(GetStyle()) | Qt::AlignTop) | (aligned ? 0 : Qt::TextWordWrap);
    // A centred or right-aligned text too wide for the static breaks between
    // words: the static shows the words of its first line.
    const QString text = aligned ? WordsThatFit(fontMetrics(), m_text, width()) : m_text;
    // Only the text's bounding box is filled, not the whole static.
    if (cc.hasTextBk) p.fillRect(p.boundingRect(rect(), flags, text), ToQColor(cc.textBk));
    // Without an owner colour, the palette's window text is used, taken from the active or
    // disabled group by the enabled state.
    p.setPen(cc.hasText ? ToQColor(cc.text) : palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(rect(), flags, text);
}

// ---------------------------------------------------------------- GroupBox

GroupBox::GroupBox(QWidget* parent) : QWidget(parent), Control(CtlKind::GroupBox) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupBox::SetWindowText(std::string_view utf8) {
    m_text = ToQt(utf8);
    update();
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const CtlColor cc = QueryColors();
    const QFontMetrics fm(font());
    // With a caption, the frame starts at half the text height, so its top line runs through the
    // caption's middle.
    const int top = m_text.isEmpty() ? 0 : fm.height() / 2;
    // Etched frame: a shadow line with a highlight line one pixel inside.
    const QRect frame(0, top, width() - 2, height() - top - 2);
    p.setPen(ToQColor(GetSysColor(COLOR_3DSHADOW)));
    p.drawRect(frame);
    p.setPen(ToQColor(GetSysColor(COLOR_3DHILIGHT)));
    p.drawRect(frame.translated(1, 1));
    if (m_text.isEmpty()) return;
    // The caption box starts 8 px in and is 4 px wider than the text, centred in it. Filling it
    // hides the frame line behind the caption.
    const QRect textRect(8, 0, fm.horizontalAdvance(m_text) + 4, fm.height());
    // The background is chosen in order: the owner's OnCtlColor, the owner's background colour,
    // then the palette's window colour.
    const QColor back = cc.hasTextBk ? ToQColor(cc.textBk)
                        : GetOwner() ? ToQColor(GetOwner()->GetBackgroundColor())
                                     : palette().color(QPalette::Window);
    p.fillRect(textRect, back);
    p.setPen(cc.hasText ? ToQColor(cc.text) : palette().color(QPalette::WindowText));
    p.drawText(textRect, Qt::AlignCenter, m_text);
}

// ---------------------------------------------------------------- buttons

Button::Button(QWidget* parent, CtlKind kind) : QPushButton(parent), Control(kind) {
    // With autoDefault off, a focused button does not become the dialog's default; IsDefault reads
    // only BS_DEFPUSHBUTTON.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (GetOwner()) GetOwner()->NotifyCommand(*this, BN_CLICKED);
    });
}

void Button::SetWindowText(std::string_view utf8) { setText(ToQt(utf8)); }

void Button::SetFaceColor(COLORREF face) {
    m_bFace = true;
    m_face = face;
    ApplyColors();
}

void Button::SetTextColor(COLORREF text) {
    m_bText = true;
    m_text = text;
    ApplyColors();
}

// The sheet is rebuilt from both flags each time, so setting one colour keeps the other. The
// border goes with the face because a natively styled push button may not show a background colour
// without one.
void Button::ApplyColors() {
    QString sheet;
    if (m_bFace)
        sheet += QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }")
                     .arg(ToQColor(m_face).name());
    if (m_bText) sheet += QStringLiteral("QPushButton { color: %1; }").arg(ToQColor(m_text).name());
    setStyleSheet(sheet);
}

BitmapButton::BitmapButton(QWidget* parent) : Button(parent, CtlKind::BitmapButton) {}

void BitmapButton::SetBitmap(const QPixmap& pixmap) {
    m_pixmap = pixmap;
    update();
}

void BitmapButton::SetBitmap(int bitmapId) { SetBitmap(LoadBitmap(bitmapId)); }

void BitmapButton::paintEvent(QPaintEvent* e) {
    // Without a picture, the button paints as an ordinary text push button.
    if (m_pixmap.isNull()) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    // Example: a 40-pixel-wide button with a 16-pixel picture puts it at x 12, or 13 while
    // pressed, so the picture shifts one pixel right and down.
    const int x = (width() - m_pixmap.width()) / 2 + (isDown() ? 1 : 0);
    const int y = (height() - m_pixmap.height()) / 2 + (isDown() ? 1 : 0);
    p.drawPixmap(x, y, m_pixmap);
    // No bevel is drawn around the picture; focus shows only as a dotted rectangle inset by one
    // pixel.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

OwnerDrawButton::OwnerDrawButton(QWidget* parent)
    : QWidget(parent), Control(CtlKind::OwnerDrawButton) {}

CheckBox::CheckBox(QWidget* parent, CtlKind kind) : QWidget(parent), Control(kind) {
    // The real Qt button sits in a plain wrapper stretched by the layout. Each radio has its own
    // wrapper as parent, so Qt's auto-exclusive grouping never unchecks another radio control.
    if (kind == CtlKind::RadioButton) m_button = new QRadioButton(this);
    else m_button = new QCheckBox(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    // Focus given to the wrapper moves to the inner button.
    setFocusProxy(m_button);
    QObject::connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (GetOwner()) GetOwner()->NotifyCommand(*this, BN_CLICKED);
    });
}

void CheckBox::SetWindowText(std::string_view utf8) { m_button->setText(ToQt(utf8)); }

std::string CheckBox::GetWindowText() const { return FromQt(m_button->text()); }

int CheckBox::GetCheck() const { return m_button->isChecked() ? 1 : 0; }

void CheckBox::SetCheck(int check) {
    // The blocker is on the inner button, the sender of the signals connected above.
    const QSignalBlocker block(m_button);
    m_button->setChecked(check != 0);
}

// ---------------------------------------------------------------- Edit

Edit::Edit(QWidget* parent) : QLineEdit(parent), Control(CtlKind::Edit) {
    // textEdited fires only for user edits, not for setText, so program changes stay silent even
    // without the blocker.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (GetOwner()) GetOwner()->NotifyCommand(*this, EN_CHANGE);
    });
}

void Edit::ApplyStyle() {
    setAlignment(TextAlignment(GetStyle()) | Qt::AlignVCenter);
    setReadOnly((GetStyle() & ES_READONLY) != 0);
    // ApplyStyle runs once from Create. The validator, owned by the edit, accepts only digits, the
    // empty text included.
    if ((GetStyle() & ES_NUMBER) != 0)
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void Edit::SetWindowText(std::string_view utf8) {
    const QSignalBlocker block(this);
    setText(ToQt(utf8));
}

void Edit::SetSel(int start, int end) {
    // Example: with "abcdef", SetSel(4, -1) selects 4..6 ("ef"), and SetSel(5, 2) is swapped to
    // 2..5.
    const int len = static_cast<int>(text().size());
    start = std::clamp(start, 0, len);
    end = end < 0 ? len : std::clamp(end, 0, len);
    if (end < start) std::swap(start, end);
    setSelection(start, end - start);
}

void Edit::GetSel(int& start, int& end) const {
    if (!hasSelectedText()) {
        // With no selection, both ends sit at the caret.
        start = end = cursorPosition();
        return;
    }
    start = selectionStart();
    // selectionStart is the lower end whatever the drag direction, so end is found from the
    // selected length.
    end = start + static_cast<int>(selectedText().size());
}

void Edit::focusInEvent(QFocusEvent* e) {
    // The base handler runs first, so the widget's focus state is current when the owner hears of
    // it.
    QLineEdit::focusInEvent(e);
    if (GetOwner()) GetOwner()->NotifyCommand(*this, EN_SETFOCUS);
}

void Edit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (GetOwner()) GetOwner()->NotifyCommand(*this, EN_KILLFOCUS);
}

RichEdit::RichEdit(QWidget* parent) : QPlainTextEdit(parent), Control(CtlKind::RichEdit) {
    setReadOnly(true);
}

void RichEdit::SetWindowText(std::string_view utf8) { setPlainText(ToQt(utf8)); }

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent), Control(CtlKind::ComboBox) {
    // currentIndexChanged also fires on program changes, which is why ResetContent, AddString and
    // SetCurSel block signals.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (GetOwner()) GetOwner()->NotifyCommand(*this, CBN_SELCHANGE);
    });
}

template <class F>
void ComboBox::Silently(F&& change) {
    const QSignalBlocker block(this);
    const int before = currentIndex();
    change();
    // Adding to an empty list selects nothing here, unlike the Qt default.
    if (before < 0 && currentIndex() >= 0) setCurrentIndex(-1);
}

void ComboBox::ResetContent() {
    Silently([this] { clear(); });
}

int ComboBox::AddString(std::string_view utf8) {
    Silently([&] { addItem(ToQt(utf8)); });
    // addItem appends, so the new item is the last.
    return count() - 1;
}

int ComboBox::SetCurSel(int index) {
    const QSignalBlocker block(this);
    // An out-of-range index clears the selection rather than being ignored.
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        return -1;
    }
    setCurrentIndex(index);
    return index;
}

std::string ComboBox::GetLBText(int index) const {
    if (index < 0 || index >= count()) return {};
    return FromQt(itemText(index));
}

// With no selection the index is -1, which GetLBText answers with "".
std::string ComboBox::GetWindowText() const { return GetLBText(currentIndex()); }

Rect ComboBox::AdjustRect(const Rect& rect) const {
    // Example: a 13-pixel font gives a closed box 21 pixels high. A template rectangle 100 high
    // becomes 21 high, and a shorter one keeps its height.
    const int closed = QFontMetrics(font()).height() + 8;
    return {rect.left, rect.top, rect.right, rect.top + std::min(rect.Height(), closed)};
}

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent), Control(CtlKind::ProgressBar) {
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
}

void ProgressBar::SetRange(int lower, int upper) {
    // An upper bound below the lower collapses the range to one value. Qt may move the value
    // outside the new range, so it is clamped back. Example: range 0..100 at 50, then SetRange(60,
    // 40), gives 60..60 at 60.
    setRange(lower, std::max(lower, upper));
    setValue(std::clamp(value(), minimum(), maximum()));
}

int ProgressBar::SetPos(int pos) {
    const int previous = value();
    setValue(std::clamp(pos, minimum(), maximum()));
    return previous;
}

// ---------------------------------------------------------------- factory

Control* NewControl(CtlKind kind) {
    // Icon is a Static of kind Icon, which shows a picture set with SetBitmap.
    switch (kind) {
        case CtlKind::Static: return new Static;
        case CtlKind::Icon: return new Static(nullptr, CtlKind::Icon);
        case CtlKind::GroupBox: return new GroupBox;
        case CtlKind::Button: return new Button;
        case CtlKind::CheckBox: return new CheckBox;
        case CtlKind::RadioButton: return new RadioButton;
        case CtlKind::BitmapButton: return new BitmapButton;
        case CtlKind::OwnerDrawButton: return new OwnerDrawButton;
        case CtlKind::Edit: return new Edit;
        case CtlKind::RichEdit: return new RichEdit;
        case CtlKind::ComboBox: return new ComboBox;
        case CtlKind::TrackBar: return new TrackBar;
        case CtlKind::ProgressBar: return new ProgressBar;
        case CtlKind::TabCtrl: return new TabCtrl;
    }
    // A value outside the enum's listed kinds falls through to a plain static.
    return new Static;
}

}  // namespace plat
