#include "platform/Dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <algorithm>

#include "platform/Fonts.h"
#include "platform/BitmapRegistry.h"

namespace plat {

Dialog::Dialog(int nIDTemplate)
    : m_nIDTemplate(nIDTemplate),
      m_pTemplate(FindDialogTemplate(nIDTemplate)),
      m_background(GetSysColor(COLOR_3DFACE)) {
    if (m_pTemplate) {
        m_baseUnits = DialogBaseUnits(m_pTemplate->fontPoints);
        m_font = MakeFont(m_pTemplate->fontFace, m_pTemplate->fontPoints);
    } else {
        m_baseUnits = DialogBaseUnits(8);
        m_font = MakeFont("MS Shell Dlg", 8);
    }
    setFont(m_font);
}

Dialog::~Dialog() {
    Events().KillAllTimers(this);
    Events().ForgetTarget(this);
    // Controls still alive (Qt children, run-time controls) must not call back
    // into a dialog that is going away.
    for (Control* ctl : m_controls) ctl->m_owner = nullptr;
    m_controls.clear();
    m_byId.clear();
}

bool Dialog::IsChild() const { return m_pTemplate && (m_pTemplate->style & DS_CHILD) != 0; }

bool Dialog::Build(QWidget* parent, bool modal) {
    if (!m_pTemplate || m_bCreated) return false;
    m_bCreated = true;
    const DialogTemplate& t = *m_pTemplate;
    if (IsChild() && !modal) {
        // A child dialog lives in its parent dialog's client area.
        if (auto* owner = dynamic_cast<Dialog*>(parent)) parent = owner->ClientArea();
        setParent(parent, Qt::Widget);
    } else {
        Qt::WindowFlags flags = Qt::Dialog;
        if (!(t.style & DS_CAPTION)) flags |= Qt::FramelessWindowHint;
        else {
            flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
            if (t.style & DS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (t.style & DS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
        }
        setParent(parent, flags);
    }
    const Rect size = MapDialogRect(Rect{0, 0, t.cx, t.cy});
    resize(size.Width(), size.Height());
    setWindowTitle(ToQt(t.caption));
    for (const CtlTemplate& c : t.controls) {
        Control* ctl = NewControl(c.kind);
        ctl->Create(this, c.id, c.style, MapDialogRect(Rect::FromXYWH(c.x, c.y, c.cx, c.cy)), c.text,
                    c.visible);
        if (c.image != 0) {
            if (auto* s = dynamic_cast<Static*>(ctl)) s->SetBitmap(LoadBitmap(c.image));
            if (auto* b = dynamic_cast<BitmapButton*>(ctl)) b->SetBitmap(c.image);
        }
    }
    return true;
}

bool Dialog::Create(QWidget* parent) {
    if (!Build(parent, false)) return false;
    m_bEnded = false;
    OnInitDialog();
    return true;
}

int Dialog::DoModal(QWidget* parent) {
    if (!m_bCreated && !Build(parent, true)) return -1;
    m_bEnded = false;
    m_nResult = 0;
    setModal(true);
    OnInitDialog();
    if (m_bEnded) return m_nResult;
    m_bInModal = true;
    exec();
    m_bInModal = false;
    return m_nResult;
}

void Dialog::EndDialog(int result) {
    m_nResult = result;
    m_bEnded = true;
    done(result);
}

bool Dialog::OnInitDialog() {
    DoDataExchange();
    return true;
}

// ---------------------------------------------------------------- controls

void Dialog::AddControl(Control& ctl) {
    if (std::find(m_controls.begin(), m_controls.end(), &ctl) != m_controls.end()) return;
    ctl.m_owner = this;
    m_controls.push_back(&ctl);
    if (ctl.GetDlgCtrlID() != IDC_STATIC) m_byId.emplace(ctl.GetDlgCtrlID(), &ctl);
    QWidget* w = ctl.Widget();
    w->installEventFilter(this);
    if (ctl.Kind() == CtlKind::GroupBox) w->lower();
}

void Dialog::RemoveControl(Control& ctl) {
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), &ctl), m_controls.end());
    const auto it = m_byId.find(ctl.GetDlgCtrlID());
    if (it != m_byId.end() && it->second == &ctl) {
        m_byId.erase(it);
        // Another control with the same id takes over the lookup.
        for (Control* other : m_controls)
            if (other->GetDlgCtrlID() == ctl.GetDlgCtrlID()) {
                m_byId.emplace(other->GetDlgCtrlID(), other);
                break;
            }
    }
    ctl.m_owner = nullptr;
}

Control* Dialog::GetDlgItem(int id) const {
    if (id == IDC_STATIC) return nullptr;
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

std::string Dialog::GetDlgItemText(int id) const {
    const Control* ctl = GetDlgItem(id);
    return ctl ? ctl->GetWindowText() : std::string();
}

bool Dialog::SetDlgItemText(int id, std::string_view utf8) {
    Control* ctl = GetDlgItem(id);
    if (!ctl) return false;
    ctl->SetWindowText(utf8);
    return true;
}

bool Dialog::BindControl(int id, Control& ctl) {
    Control* old = GetDlgItem(id);
    if (old == &ctl) return true;
    if (!old || ctl.m_owner) return false;
    const auto slot = std::find(m_controls.begin(), m_controls.end(), old) - m_controls.begin();
    QWidget* oldWidget = old->Widget();
    ctl.Create(this, id, old->GetStyle(), old->GetWindowRect(), old->GetWindowText(),
               old->IsWindowVisible());
    ctl.Widget()->setFont(oldWidget->font());
    ctl.Widget()->stackUnder(oldWidget);
    // The new control takes the old one's place in creation order and lookup.
    m_controls.pop_back();
    m_controls[static_cast<size_t>(slot)] = &ctl;
    m_byId[id] = &ctl;
    old->m_owner = nullptr;
    delete oldWidget;
    return true;
}

// ---------------------------------------------------------------- window

void Dialog::SetWindowText(std::string_view utf8) { setWindowTitle(ToQt(utf8)); }

std::string Dialog::GetWindowText() const { return FromQt(windowTitle()); }

void Dialog::ShowWindow(bool show) { setVisible(show); }

void Dialog::MoveWindow(const Rect& rect) {
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

Rect Dialog::GetWindowRect() const {
    const QRect g = geometry();
    return Rect::FromXYWH(g.x(), g.y(), g.width(), g.height());
}

Rect Dialog::GetClientRect() const {
    const QWidget* client = m_client ? m_client : this;
    return {0, 0, client->width(), client->height()};
}

QWidget* Dialog::ClientArea() { return m_client ? m_client : this; }

void Dialog::SetIcon(int bitmapId) { setWindowIcon(QIcon(LoadBitmap(bitmapId))); }

// ---------------------------------------------------------------- menus

void Dialog::SetMenu(int menuId) {
    if (!m_client) {
        // From now on the controls and child dialogs live below the bar:
        // move every one there, keeping its place and visibility. Each move
        // takes the widget out of children(), so walk a copy of the list.
        m_client = new QWidget(this);
        const QObjectList kids = children();
        for (QObject* object : kids) {
            auto* w = qobject_cast<QWidget*>(object);
            if (!w || w == m_client || w->isWindow()) continue;
            const QRect geometry = w->geometry();
            const bool visible = !w->isHidden();
            w->setParent(m_client);
            w->setGeometry(geometry);
            w->setVisible(visible);
        }
        m_client->show();
    }
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setFont(font());
    }
    // The bar stays; its menus are replaced. A switch usually runs from a
    // command of one of these menus, and Qt goes on working on that menu
    // after the command returns: take the old menus off the bar now and free
    // them only once control is back in the event loop.
    const QList<QAction*> tops = m_menuBar->actions();
    for (QAction* top : tops) {
        m_menuBar->removeAction(top);
        if (QMenu* old = top->menu()) old->deleteLater();
    }
    const MenuTemplate* menu = FindMenuTemplate(menuId);
    if (menu) {
        for (const MenuPopup& popup : menu->popups) {
            QMenu* sub = m_menuBar->addMenu(ToQt(popup.text));
            for (const MenuItem& item : popup.items) {
                if (item.id == 0) {
                    sub->addSeparator();
                    continue;
                }
                QAction* action = sub->addAction(ToQt(item.text));
                action->setData(item.id);
                action->setCheckable(item.checked);
                action->setChecked(item.checked);
                const int id = item.id;
                QObject::connect(action, &QAction::triggered, this, [this, id] { OnCommand(id, BN_CLICKED); });
            }
        }
    }
    m_menuBar->setVisible(menu != nullptr);
    LayoutClient();
}

std::vector<int> Dialog::MenuCommands() const {
    std::vector<int> ids;
    if (!m_menuBar) return ids;
    for (QAction* top : m_menuBar->actions())
        if (QMenu* sub = top->menu())
            for (QAction* action : sub->actions())
                if (!action->isSeparator()) ids.push_back(action->data().toInt());
    return ids;
}

bool Dialog::TriggerMenuCommand(int id) {
    if (!m_menuBar) return false;
    for (QAction* top : m_menuBar->actions())
        if (QMenu* sub = top->menu())
            for (QAction* action : sub->actions())
                if (!action->isSeparator() && action->data().toInt() == id) {
                    action->trigger();
                    return true;
                }
    return false;
}

void Dialog::AppendSystemMenuItem(std::string_view utf8, int id) {
    if (m_sysMenu.empty()) {
        // The system menu's own key opens it under the window's top-left
        // corner, as the window frame's menu would stand.
        auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
        key->setContext(Qt::WindowShortcut);
        QObject::connect(key, &QShortcut::activated, this, [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
    }
    m_sysMenu.emplace_back(utf8, id);
}

void Dialog::LayoutClient() {
    if (!m_client) return;
    const bool bar = m_menuBar && !m_menuBar->isHidden();
    const int top = bar ? m_menuBar->sizeHint().height() : 0;
    if (bar) m_menuBar->setGeometry(0, 0, width(), top);
    m_client->setGeometry(0, top, width(), std::max(0, height() - top));
}

void Dialog::contextMenuEvent(QContextMenuEvent* e) {
    // Controls that take input keep their right-click to themselves
    // (Control::Create); what reaches here was a click on the background,
    // on a child page or on a control without a menu of its own.
    if (m_sysMenu.empty()) {
        e->ignore();  // on to the dialog this one is a child of
        return;
    }
    ShowSystemMenu(e->globalPos());
}

void Dialog::ShowSystemMenu(const QPoint& globalPos) {
    if (m_sysMenu.empty()) return;
    QMenu menu(this);
    for (const auto& [text, id] : m_sysMenu) {
        if (text.empty()) {
            menu.addSeparator();
            continue;
        }
        menu.addAction(ToQt(text))->setData(id);
    }
    // The command runs once the menu has closed, not inside its signal.
    const QAction* chosen = menu.exec(globalPos);
    if (chosen) OnSysCommand(chosen->data().toInt());
}

void Dialog::SetBackgroundColor(COLORREF color) {
    m_background = color;
    update();
}

void Dialog::SetTimer(TimerId id, unsigned ms, bool repeat) { Events().SetTimer(this, id, ms, repeat); }

void Dialog::KillTimer(TimerId id) { Events().KillTimer(this, id); }

Dialog* Dialog::GetParentDialog() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* d = dynamic_cast<Dialog*>(w)) return d;
    return nullptr;
}

// ---------------------------------------------------------------- notifications

bool Dialog::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

LResult Dialog::OnNotify(int, int) { return 0; }
void Dialog::OnHScroll(int, int, TrackBar*) {}
void Dialog::OnVScroll(int, int, TrackBar*) {}
bool Dialog::PreTranslateMessage(const Msg&) { return false; }
void Dialog::OnCtlColor(CtlColor&, Control&) {}
void Dialog::OnSize(int, int) {}
void Dialog::OnSysCommand(int) {}

void Dialog::NotifyCommand(Control& ctl, int code) { OnCommand(ctl.GetDlgCtrlID(), code); }

void Dialog::NotifyScroll(TrackBar& bar, int code) {
    if (bar.IsVertical()) OnVScroll(code, bar.GetPos(), &bar);
    else OnHScroll(code, bar.GetPos(), &bar);
}

LResult Dialog::NotifyNotify(Control& ctl, int code) { return OnNotify(ctl.GetDlgCtrlID(), code); }

// ---------------------------------------------------------------- keys

namespace {

WParam KeyCode(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        default: return static_cast<WParam>(e.key());
    }
}

Msg KeyMsg(const QKeyEvent& e, Control* ctl) {
    Msg msg;
    msg.wParam = KeyCode(e);
    msg.control = ctl;
    msg.ctrl = (e.modifiers() & Qt::ControlModifier) != 0;
    msg.shift = (e.modifiers() & Qt::ShiftModifier) != 0;
    return msg;
}

}  // namespace

bool Dialog::RunPreTranslate(const Msg& msg) {
    // From this dialog up through the dialogs it is a child of, ending with
    // the first window of its own (a modal box owned by the main window does
    // not ask the main window).
    for (Dialog* d = this; d; d = d->GetParentDialog()) {
        if (d->PreTranslateMessage(msg)) return true;
        if (d->isWindow()) break;
    }
    return false;
}

namespace {
// Key event being delivered after its pre-translation: the dialogs it
// propagates to must not pre-translate it again.
const QEvent* g_preTranslated = nullptr;
}  // namespace

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || event == g_preTranslated)
        return QDialog::eventFilter(watched, event);
    for (Control* ctl : m_controls) {
        if (ctl->Widget() != watched) continue;
        if (RunPreTranslate(KeyMsg(*static_cast<QKeyEvent*>(event), ctl))) return true;
        // Deliver it here (and let it propagate to the parents) while it is
        // marked, so the marking ends with the delivery.
        const QEvent* outer = g_preTranslated;
        g_preTranslated = event;
        QCoreApplication::sendEvent(watched, event);
        g_preTranslated = outer;
        // That delivery propagated it as far as it goes: stop the outer one.
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Dialog::keyPressEvent(QKeyEvent* e) {
    if (e != g_preTranslated && RunPreTranslate(KeyMsg(*e, nullptr))) return;
    if (GetParentDialog() && IsChild()) {
        e->ignore();  // the top-level dialog handles Enter and Escape
        return;
    }
    const WParam key = KeyCode(*e);
    if (key == VK_ESCAPE) {
        OnCommand(IDCANCEL, BN_CLICKED);
    } else if (key == VK_RETURN) {
        int id = IDOK;
        for (Control* ctl : m_controls)
            if (auto* b = dynamic_cast<Button*>(ctl); b && b->IsDefault() && b->isEnabled()) {
                id = b->GetDlgCtrlID();
                break;
            }
        OnCommand(id, BN_CLICKED);
    } else {
        QDialog::keyPressEvent(e);
    }
}

void Dialog::closeEvent(QCloseEvent* e) {
    e->ignore();
    OnCommand(IDCANCEL, BN_CLICKED);
}

void Dialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(m_background));
    if (m_pTemplate && (m_pTemplate->style & WS_BORDER) && !(m_pTemplate->style & DS_CAPTION)) {
        p.setPen(ToQColor(GetSysColor(COLOR_WINDOWFRAME)));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Dialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    LayoutClient();
    const Rect client = GetClientRect();
    OnSize(client.Width(), client.Height());
}

}  // namespace plat
