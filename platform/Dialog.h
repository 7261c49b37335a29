// Dialogs built from templates (res/DialogTemplates.h).
//
// Usage:
//   class CVolLimit : public plat::Dialog {
//   public:
//       CVolLimit() : Dialog(res::IDD_VOL_LIMIT) {}
//   protected:
//       void DoDataExchange() override { BindControl(1001, m_sld[0]); ... }
//       bool OnInitDialog() override {
//           Dialog::OnInitDialog();           // builds nothing new; runs DoDataExchange
//           m_sld[0].SetRange(0, 64, true);
//           return true;
//       }
//       void OnHScroll(int code, int pos, plat::TrackBar* bar) override { ... }
//       Slider m_sld[8];                      // member controls, bound by id
//   };
//   CVolLimit dlg;  int result = dlg.DoModal(mainWindow);   // IDOK / IDCANCEL
//
//   Child pages: `page.Create(parentDialog)` builds the window from a
//   template with DS_CHILD as a child widget of the parent (hidden until
//   ShowWindow(true)); any other template becomes a modeless window.
//
// Lifecycle: Create or DoModal builds the window and every template control
// (at its rectangle mapped with the template font's fixed base units,
// platform/DialogUnits.h), then calls OnInitDialog once. The base
// OnInitDialog calls DoDataExchange, where BindControl replaces a template
// control by a member control of the wanted class (as the program's data
// exchange subclasses controls); it keeps the template's rectangle, text,
// style and visibility. Controls created at run time with Control::Create
// join the same id lookup.
//
// Lookups: GetDlgItem(id) answers nullptr for an id the dialog lacks (and for
// IDC_STATIC); GetDlgItemAs<T>(id) also answers nullptr when the control is
// not a T. Control::Kind() tells the control's own type.
//
// Notifications arrive as virtual calls on the GUI thread: OnCommand(id,
// code) for buttons, edits and combo boxes; OnNotify(id, code) for the tab
// strip; OnHScroll / OnVScroll(code, pos, bar) for trackbars. The base
// OnCommand ends the dialog with IDOK / IDCANCEL for those two ids (through
// OnOK / OnCancel). Keys: every key-down in the dialog or its controls first
// goes through PreTranslateMessage of this dialog and then of each parent
// dialog; returning true consumes it. Unconsumed Enter sends IDOK (or the
// default button's id) and Escape IDCANCEL to the top-level dialog; closing
// the window sends IDCANCEL.
//
// Timers and private messages use the event service (platform/EventService.h):
// SetTimer(id, ms) repeats until KillTimer (the program kills one-shot
// timers in OnTimer); a page tells its owner with
// `plat::Events().SendMessage(GetParentDialog(), WM_USER + n, w, l)`, which
// calls the owner's OnMessage (and answers 0 when there is no owner). A
// dialog kills its timers and forgets its posted messages when it is
// destroyed. Message boxes: platform/MessageBox.h.
#pragma once

#include <QDialog>
#include <utility>
#include <vector>

class QMenuBar;
#include <map>
#include <string>
#include <string_view>

#include "platform/Controls.h"
#include "platform/DialogTemplate.h"
#include "platform/DialogUnits.h"
#include "platform/EventService.h"

namespace plat {

// A key-down as PreTranslateMessage sees it.
struct Msg {
    unsigned message = WM_KEYDOWN;
    WParam wParam = 0;  // key code (VK_RETURN, VK_ESCAPE, or the character)
    LParam lParam = 0;
    Control* control = nullptr;  // control that has the focus, or nullptr
    bool ctrl = false;
    bool shift = false;
};

class Dialog : public QDialog, public TimerTarget, public MessageTarget {
public:
    explicit Dialog(int nIDTemplate);
    ~Dialog() override;

    // Builds a modeless window (a child widget when the template has
    // DS_CHILD) and runs OnInitDialog. False when the template is unknown or
    // the window exists already.
    bool Create(QWidget* parent = nullptr);
    // Builds the window, runs OnInitDialog and then a modal loop until
    // EndDialog; returns the EndDialog code, or -1 when the template is
    // unknown. A dialog ended during OnInitDialog returns at once.
    int DoModal(QWidget* parent = nullptr);
    void EndDialog(int result);
    int GetResult() const { return m_nResult; }

    int GetTemplateId() const { return m_nIDTemplate; }
    const DialogTemplate* GetTemplate() const { return m_pTemplate; }
    // Maps a rectangle in this dialog's units to pixels.
    Rect MapDialogRect(const Rect& du) const { return plat::MapDialogRect(du, m_baseUnits); }
    // Font of the template (face mapped to an installed one, size at 96 dpi).
    const QFont& GetDialogFont() const { return m_font; }

    Control* GetDlgItem(int id) const;
    template <class T>
    T* GetDlgItemAs(int id) const { return dynamic_cast<T*>(GetDlgItem(id)); }
    // Text of control `id`; "" when there is none.
    std::string GetDlgItemText(int id) const;
    // Every control in creation order (template order, then run-time ones).
    const std::vector<Control*>& Controls() const { return m_controls; }

    // Puts `ctl` in place of control `id` (see the header comment). False
    // when the dialog has no control `id`. Binding the same control again
    // does nothing and answers true.
    bool BindControl(int id, Control& ctl);

    // Menu bar: the menu template `menuId` (FindMenuTemplate) above the
    // client area; a command of it arrives as OnCommand(id, BN_CLICKED).
    // The window keeps its size and the client area shrinks by the bar; the
    // controls and child dialogs keep their client coordinates. An unknown
    // id hides the bar. Calling it again replaces the bar's menus, also from
    // a command of those menus: the old menus leave the bar at once and are
    // freed once control is back in the event loop, after Qt has finished
    // delivering the key or click that ran the command.
    void SetMenu(int menuId);
    // The menu bar's commands by id, in menu order (empty without a bar).
    std::vector<int> MenuCommands() const;
    // Runs menu command `id` as if the user picked it; false when the bar
    // has no such command.
    bool TriggerMenuCommand(int id);
    // The system menu: items appended here are shown by Alt+Space, or by a
    // right click anywhere in the dialog but on a control that takes input
    // (its background, its child dialogs, statics, frames and the response
    // graph included), and arrive as OnSysCommand(id) once the menu has
    // closed. An empty text appends a separator.
    void AppendSystemMenuItem(std::string_view utf8, int id);
    // Opens the system menu at `globalPos` (screen coordinates) and runs
    // the command chosen; nothing without items.
    void ShowSystemMenu(const QPoint& globalPos);
    // The widget the controls and child dialogs live in: below the menu
    // bar, or the dialog itself without one.
    QWidget* ClientArea();
    // Icon of the window: picture `bitmapId` (BitmapRegistry).
    void SetIcon(int bitmapId);

    void SetWindowText(std::string_view utf8);  // caption
    std::string GetWindowText() const;
    void ShowWindow(bool show);
    // Its own visibility flag (a shown page of a hidden window answers true).
    bool IsWindowVisible() const { return !isHidden(); }
    void MoveWindow(const Rect& rect);  // in the parent's client coordinates
    Rect GetWindowRect() const;         // in the parent's client coordinates
    Rect GetClientRect() const;         // {0, 0, width, height}
    // Background of the dialog (COLOR_3DFACE until set).
    void SetBackgroundColor(COLORREF color);
    COLORREF GetBackgroundColor() const { return m_background; }

    void SetTimer(TimerId id, unsigned ms, bool repeat = true);
    void KillTimer(TimerId id);
    // The dialog this one is a child of, or nullptr.
    Dialog* GetParentDialog() const;

    // --- overridables ---
    void OnTimer(TimerId) override {}
    LResult OnMessage(unsigned, WParam, LParam) override { return 0; }
    virtual bool OnInitDialog();
    virtual void DoDataExchange() {}
    virtual bool OnCommand(int id, int code);
    virtual LResult OnNotify(int id, int code);
    virtual void OnHScroll(int code, int pos, TrackBar* bar);
    virtual void OnVScroll(int code, int pos, TrackBar* bar);
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual bool PreTranslateMessage(const Msg& msg);
    // Colours for `ctl` before it paints (statics, labels, group boxes...).
    virtual void OnCtlColor(CtlColor& cc, Control& ctl);
    // After every resize of the client area (its new size).
    virtual void OnSize(int cx, int cy);
    // A command of the system menu (AppendSystemMenuItem).
    virtual void OnSysCommand(int id);

    // Called by controls (not by page code).
    void NotifyCommand(Control& ctl, int code);
    void NotifyScroll(TrackBar& bar, int code);
    LResult NotifyNotify(Control& ctl, int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    friend class Control;
    bool Build(QWidget* parent, bool modal);
    void AddControl(Control& ctl);
    void RemoveControl(Control& ctl);
    bool RunPreTranslate(const Msg& msg);
    bool IsChild() const;

    int m_nIDTemplate;
    const DialogTemplate* m_pTemplate = nullptr;
    BaseUnits m_baseUnits;
    QFont m_font;
    bool m_bCreated = false;
    bool m_bEnded = false;
    bool m_bInModal = false;
    int m_nResult = 0;
    COLORREF m_background;
    std::vector<Control*> m_controls;
    std::map<int, Control*> m_byId;  // first control with each id
    QWidget* m_client = nullptr;      // below the menu bar, once there is one
    QMenuBar* m_menuBar = nullptr;
    std::vector<std::pair<std::string, int>> m_sysMenu;
    void LayoutClient();
};

}  // namespace plat
