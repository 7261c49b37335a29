// Dialogs from templates and the control behaviours the window code relies
// on: lookups by id, binding member controls, notifications only for user
// changes, key pre-translation, modal results and timers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "controls/Slider.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "res/DialogTemplates.h"

namespace {

using plat::Rect;

// The test template and a small child template for the key-chain case.
constexpr int kTestTemplate = 91001;
constexpr int kChildTemplate = 91002;

// Two trackbars, a drop-down list, two edits, a hidden static, a group box with the common static
// id and a default OK button.
constexpr res::CtlTemplate kControls[] = {
    {1001, res::CtlKind::TrackBar, 10, 10, 100, 15, "", plat::TBS_NOTICKS | plat::WS_TABSTOP},
    {1002, res::CtlKind::TrackBar, 120, 10, 20, 80, "", plat::TBS_VERT | plat::TBS_AUTOTICKS},
    {1003, res::CtlKind::ComboBox, 10, 40, 60, 100, "", plat::CBS_DROPDOWNLIST},
    {1004, res::CtlKind::Edit, 10, 60, 60, 12, "5", plat::WS_TABSTOP},
    {1005, res::CtlKind::Edit, 10, 80, 60, 12, "6", plat::WS_TABSTOP},
    {1006, res::CtlKind::Static, 80, 40, 30, 8, "hidden", 0, false},
    {plat::IDC_STATIC, res::CtlKind::GroupBox, 5, 5, 150, 100, ""},
    {plat::IDOK, res::CtlKind::Button, 10, 110, 50, 14, "OK", plat::BS_DEFPUSHBUTTON},
};
constexpr res::CtlTemplate kChildControls[] = {
    {2001, res::CtlKind::Edit, 5, 5, 40, 12, ""},
};
// Registered at static initialisation; each case creates from these ids.
const bool kRegistered = res::RegisterDialogTemplate(
    {kTestTemplate, 200, 130, "Test", "MS Shell Dlg", 8, plat::DS_CAPTION, kControls});
const bool kChildRegistered = res::RegisterDialogTemplate(
    {kChildTemplate, 60, 30, "", "MS Shell Dlg", 8, plat::DS_CHILD, kChildControls});

// One recorded callback: its kind ("cmd", "h", "v" or "key"), control id, code and position; the
// defaulted == lets whole vectors be compared.
struct Event {
    std::string what;
    int id;
    int code;
    int pos;
    bool operator==(const Event&) const = default;
};

// A dialog that records every command, scroll, pre-translated key and timer, and binds m_sld to
// the template's vertical trackbar.
class Recorder : public plat::Dialog {
public:
    explicit Recorder(int tmpl = kTestTemplate) : Dialog(tmpl) {}
    std::vector<Event> events;
    std::vector<plat::TimerId> timers;
    bool consumeEscape = false;
    bool endInInit = false;
    Slider m_sld;

    bool OnCommand(int id, int code) override {
        events.push_back({"cmd", id, code, 0});
        // Passed on to the base, so the default button still ends the dialog with IDOK.
        return Dialog::OnCommand(id, code);
    }
    void OnHScroll(int code, int pos, plat::TrackBar* bar) override {
        events.push_back({"h", bar->GetDlgCtrlID(), code, pos});
    }
    void OnVScroll(int code, int pos, plat::TrackBar* bar) override {
        events.push_back({"v", bar->GetDlgCtrlID(), code, pos});
    }
    bool PreTranslateMessage(const plat::Msg& msg) override {
        // A key with no control is recorded with id 0; wParam is the key code.
        events.push_back({"key", msg.control ? msg.control->GetDlgCtrlID() : 0,
                          static_cast<int>(msg.wParam), 0});
        // Returning true consumes the key, only for Escape and only when consumeEscape is set.
        return consumeEscape && msg.wParam == plat::VK_ESCAPE;
    }
    void OnTimer(plat::TimerId id) override { timers.push_back(id); }
    void DoDataExchange() override { BindControl(1002, m_sld); }
    bool OnInitDialog() override {
        Dialog::OnInitDialog();
        // Ending inside OnInitDialog makes DoModal return 77 without waiting for input.
        if (endInInit) EndDialog(77);
        return true;
    }
};

TEST(Dialog, BuildsControlsFromTheTemplateWithFixedBaseUnits) {
    Recorder dlg;
    ASSERT_TRUE(dlg.Create());
    // Base units 6 x 13 map x by 6/4 and y by 13/8: 200 gives 300 and 130 gives 211.25, rounded to
    // 211.
    EXPECT_EQ(dlg.GetClientRect(), (Rect{0, 0, 300, 211}));  // 200 x 130 at 6 x 13
    plat::Control* edit = dlg.GetDlgItem(1004);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Kind(), res::CtlKind::Edit);
    EXPECT_EQ(edit->GetWindowText(), "5");
    // The edit at 10, 60, 60 x 12: left 15, top 97.5 rounded to 98, right 70 gives 105, bottom 72
    // gives 117.
    EXPECT_EQ(edit->GetWindowRect(), (Rect{15, 98, 105, 117}));
    EXPECT_FALSE(dlg.GetDlgItem(1006)->IsWindowVisible());
    EXPECT_TRUE(dlg.GetDlgItem(1001)->IsWindowVisible());
    // Ids the dialog lacks, the common static id, and a wrong type answer none.
    EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(plat::IDC_STATIC), nullptr);
    EXPECT_EQ(dlg.GetDlgItemAs<plat::ComboBox>(1004), nullptr);
    auto* combo = dlg.GetDlgItemAs<plat::ComboBox>(1003);
    ASSERT_NE(combo, nullptr);
    // A drop-down list's template height is its open list's: the box stays one line high.
    EXPECT_EQ(combo->GetWindowRect().top, 65);
    EXPECT_LT(combo->GetWindowRect().Height(), 30);
    EXPECT_EQ(dlg.GetDlgItemText(4711), "");
    // An unregistered template fails Create, and DoModal answers -1.
    Recorder unknown(-5);
    EXPECT_FALSE(unknown.Create());
    EXPECT_EQ(unknown.DoModal(), -1);
}

TEST(Dialog, BindControlPutsTheMemberInPlaceOfTheTemplateControl) {
    Recorder dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItem(1002), &dlg.m_sld);
    EXPECT_EQ(dlg.GetDlgItemAs<Slider>(1002), &dlg.m_sld);
    EXPECT_TRUE(dlg.m_sld.IsVertical());
    EXPECT_EQ(dlg.m_sld.GetWindowRect(), dlg.MapDialogRect(Rect::FromXYWH(120, 10, 20, 80)));
    // Binding the same member to the same id again succeeds and changes nothing.
    EXPECT_TRUE(dlg.BindControl(1002, dlg.m_sld));  // again: nothing changes
    EXPECT_FALSE(dlg.BindControl(4711, dlg.m_sld));
    int bars = 0;
    // Exactly two trackbars: the bound member replaced the template control for 1002 instead of
    // joining it.
    for (plat::Control* c : dlg.Controls()) bars += c->Kind() == res::CtlKind::TrackBar;
    EXPECT_EQ(bars, 2);
    EXPECT_EQ(dlg.Controls()[1], &dlg.m_sld);  // in the template control's place
}

TEST(Dialog, RunTimeControlsJoinTheLookupAndLeaveItWhenDeleted) {
    Recorder dlg;
    ASSERT_TRUE(dlg.Create());
    // A control created with the dialog as parent joins the id lookup; deleting it removes it.
    auto* edit = new plat::Edit;
    edit->Create(&dlg, 2301, plat::ES_CENTER, Rect::FromXYWH(0, 0, 40, 16), "+0.0 dB");
    EXPECT_EQ(dlg.GetDlgItem(2301), edit);
    EXPECT_EQ(edit->GetWindowText(), "+0.0 dB");
    delete edit;
    EXPECT_EQ(dlg.GetDlgItem(2301), nullptr);
}

TEST(Dialog, TrackBarReportsUserChangesWithItsIdAndStaysSilentOnProgrammaticOnes) {
    Recorder dlg;
    ASSERT_TRUE(dlg.Create());
    auto* bar = dlg.GetDlgItemAs<plat::TrackBar>(1001);
    ASSERT_NE(bar, nullptr);
    bar->SetRange(0, 64, true);
    bar->SetPos(30);
    bar->SetPos(500);
    EXPECT_EQ(bar->GetPos(), 64);  // clamped
    bar->SetPos(-3);
    EXPECT_EQ(bar->GetPos(), 0);
    // Narrowing the range to 10..20 moves position 0 up to 10.
    bar->SetRange(10, 20);
    EXPECT_EQ(bar->GetPos(), 10);
    // Range and position set from code send no notification.
    EXPECT_TRUE(dlg.events.empty());

    dlg.events.clear();
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_EQ(bar->GetPos(), 20);
    // Each key is pre-translated first, then comes its move code with the new position, then
    // TB_ENDTRACK; Right takes 10 to 11, End takes it to 20.
    const std::vector<Event> keys = {
        {"key", 1001, Qt::Key_Right, 0}, {"h", 1001, plat::TB_LINEDOWN, 11}, {"h", 1001, plat::TB_ENDTRACK, 11},
        {"key", 1001, Qt::Key_End, 0},   {"h", 1001, plat::TB_BOTTOM, 20},   {"h", 1001, plat::TB_ENDTRACK, 20},
    };
    EXPECT_EQ(dlg.events, keys);

    // Dragging the thumb to the channel's start reports tracking positions.
    dlg.events.clear();
    // Grabs the thumb at its centre and drags it to x 0, the channel's start, which is the
    // minimum, 10.
    const Rect t = bar->GetThumbRect();
    const QPoint grab((t.left + t.right) / 2, (t.top + t.bottom) / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QTest::mouseMove(bar, QPoint(0, grab.y()));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(0, grab.y()));
    EXPECT_EQ(bar->GetPos(), 10);
    ASSERT_EQ(dlg.events.size(), 3u);
    EXPECT_EQ(dlg.events[0], (Event{"h", 1001, plat::TB_THUMBTRACK, 10}));
    EXPECT_EQ(dlg.events[2], (Event{"h", 1001, plat::TB_ENDTRACK, 10}));

    // A vertical bar reports through OnVScroll; Up moves toward the top (minimum).
    dlg.events.clear();
    // m_sld is vertical; Up lowers the value toward the minimum, 0 to -1, and event 0 is the key.
    dlg.m_sld.SetRange(-120, 240);
    dlg.m_sld.SetPos(0);
    QTest::keyClick(&dlg.m_sld, Qt::Key_Up);
    EXPECT_EQ(dlg.m_sld.GetPos(), -1);
    EXPECT_EQ(dlg.events[1], (Event{"v", 1002, plat::TB_LINEUP, -1}));
}

TEST(Dialog, TrackBarWheelAddsUpPartNotchesAndKeysNeverStepPastTheRange) {
    Recorder dlg;
    ASSERT_TRUE(dlg.Create());
    auto* bar = dlg.GetDlgItemAs<plat::TrackBar>(1001);
    bar->SetRange(0, 64);
    bar->SetPos(30);
    // Sends a wheel event with a vertical angle delta; 120 is one notch.
    const auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &e);
    };
    // 60 is half a notch: no move and no event until a second half makes a whole one.
    wheel(60);
    EXPECT_EQ(bar->GetPos(), 30);
    EXPECT_TRUE(dlg.events.empty());
    wheel(60);  // two half notches make one: toward the minimum
    EXPECT_EQ(bar->GetPos(), 29);
    // Two notches down move the position up: 29 to 31.
    wheel(-240);
    EXPECT_EQ(bar->GetPos(), 31);
    EXPECT_EQ(dlg.events.back(), (Event{"h", 1001, plat::TB_ENDTRACK, 31}));

    // Steps that would pass the ends of an extreme range stop at them.
    struct Case { int pos; Qt::Key key; int expected; };
    // With line and page size INT_MAX each step would pass the range ends; the position stops at
    // them instead.
    const Case cases[] = {
        {INT_MAX - 5, Qt::Key_Right, INT_MAX},
        {INT_MIN + 5, Qt::Key_Left, INT_MIN},
        {INT_MAX - 5, Qt::Key_PageDown, INT_MAX},
        {INT_MIN + 5, Qt::Key_PageUp, INT_MIN},
    };
    bar->SetRange(INT_MIN, INT_MAX);
    bar->SetLineSize(INT_MAX);
    bar->SetPageSize(INT_MAX);
    for (const Case& c : cases) {
        bar->SetPos(c.pos);
        QTest::keyClick(bar, c.key);
        EXPECT_EQ(bar->GetPos(), c.expected) << c.pos;
    }
    bar->SetPos(INT_MIN + 5);
    // Three notches toward the minimum from INT_MIN + 5 stop at INT_MIN.
    wheel(120 * 3);
    EXPECT_EQ(bar->GetPos(), INT_MIN);
}

TEST(Dialog, TrackBarPageClicksAndDefaults) {
    Recorder dlg;
    ASSERT_TRUE(dlg.Create());
    auto* bar = dlg.GetDlgItemAs<plat::TrackBar>(1001);
    EXPECT_EQ(bar->GetLineSize(), 1);
    EXPECT_EQ(bar->GetPageSize(), 20);  // a fifth of 0..100
    EXPECT_EQ(bar->GetTicFreq(), 1);
    EXPECT_EQ(bar->GetNumTics(), 0);  // TBS_NOTICKS
    bar->SetPageSize(7);
    const Rect client = bar->GetClientRect();
    // A click right of the thumb pages by the page size set above, from 0 to 7.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(client.right - 2, client.Height() / 2));
    EXPECT_EQ(bar->GetPos(), 7);
    EXPECT_EQ(dlg.events.back(), (Event{"h", 1001, plat::TB_ENDTRACK, 7}));
    // 0..100 inclusive is 101 tick marks.
    EXPECT_EQ(dlg.m_sld.GetNumTics(), 101);  // TBS_AUTOTICKS, frequency 1 over 0..100
}

TEST(Dialog, ComboBoxNotifiesOnlyUserSelectionChanges) {
    Recorder dlg;
    ASSERT_TRUE(dlg.Create());
    auto* combo = dlg.GetDlgItemAs<plat::ComboBox>(1003);
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(combo->AddString("OFF"), 0);
    EXPECT_EQ(combo->AddString("MODE-1"), 1);
    EXPECT_EQ(combo->GetCurSel(), -1);  // adding selects nothing
    EXPECT_EQ(combo->SetCurSel(1), 1);
    EXPECT_EQ(combo->GetWindowText(), "MODE-1");
    // An index past the items answers -1 and clears the selection.
    EXPECT_EQ(combo->SetCurSel(5), -1);
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(combo->SetCurSel(0), 0);
    // An index past the items gives empty text.
    EXPECT_EQ(combo->GetLBText(9), "");
    combo->ResetContent();
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_TRUE(dlg.events.empty());

    combo->AddString("A");
    combo->AddString("B");
    combo->SetCurSel(0);
    combo->setFocus();
    // A selection made by the user, here by key, sends CBN_SELCHANGE with the combo's id.
    QTest::keyClick(combo, Qt::Key_Down);  // the user picks the next item
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(dlg.events.back(), (Event{"cmd", 1003, plat::CBN_SELCHANGE, 0}));
}

TEST(Dialog, EditsReportFocusAndUserEditsButNotProgrammaticText) {
    Recorder dlg;
    ASSERT_TRUE(dlg.Create());
    // Shown and active, so focus moves really happen and send EN_SETFOCUS and EN_KILLFOCUS.
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    auto* a = dlg.GetDlgItemAs<plat::Edit>(1004);
    auto* b = dlg.GetDlgItemAs<plat::Edit>(1005);
    a->SetWindowText("12");
    EXPECT_TRUE(dlg.events.empty());
    a->SetFocus();
    b->SetFocus();
    const std::vector<Event> expected = {{"cmd", 1004, plat::EN_SETFOCUS, 0},
                                         {"cmd", 1004, plat::EN_KILLFOCUS, 0},
                                         {"cmd", 1005, plat::EN_SETFOCUS, 0}};
    EXPECT_EQ(dlg.events, expected);
    b->SetWindowText("1000 Hz");
    // 0 to -1 selects all; "1000 Hz" is 7 characters, so the selection ends at 7.
    b->SetSel(0, -1);
    int from = -1, to = -1;
    b->GetSel(from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 7);
}

TEST(Dialog, KeysGoThroughEveryDialogUpTheChainBeforeTheDefaults) {
    Recorder top;
    ASSERT_TRUE(top.Create());
    Recorder child(kChildTemplate);
    // The child is created inside top; a key in its edit is pre-translated by the child first,
    // then by top.
    ASSERT_TRUE(child.Create(&top));
    EXPECT_EQ(child.GetParentDialog(), &top);
    EXPECT_EQ(child.parentWidget(), &top);
    auto* edit = child.GetDlgItem(2001)->Widget();

    // Consumed by the top-level dialog: the dialog stays open.
    top.consumeEscape = true;
    // Consumed by top: top records only the key, no IDOK command follows, and the dialog stays
    // open.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(child.events.front(), (Event{"key", 2001, plat::VK_ESCAPE, 0}));
    EXPECT_EQ(top.events.front(), (Event{"key", 2001, plat::VK_ESCAPE, 0}));
    EXPECT_EQ(top.events.size(), 1u);

    // A key nobody handles is pre-translated once by each dialog.
    top.events.clear();
    child.events.clear();
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(child.events.size(), 1u);
    EXPECT_EQ(top.events.size(), 1u);

    // Not consumed: Enter ends the top-level dialog through its default button.
    top.events.clear();
    // Not consumed, Return goes to the default button: top records the key, then IDOK with
    // BN_CLICKED, and its result is IDOK.
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(top.events.size(), 2u);
    EXPECT_EQ(top.events[1], (Event{"cmd", plat::IDOK, plat::BN_CLICKED, 0}));
    EXPECT_EQ(top.GetResult(), plat::IDOK);
}

TEST(Dialog, ModalDialogEndedDuringInitReturnsAtOnceAndTimersFire) {
    Recorder dlg;
    dlg.endInInit = true;
    EXPECT_EQ(dlg.DoModal(), 77);

    // A manual event service replaces the real timers; Advance(250) fires the 100 ms timer twice,
    // at 100 and 200.
    plat::ManualEventService events;
    plat::SetEvents(&events);
    {
        Recorder timed;
        ASSERT_TRUE(timed.Create());
        timed.SetTimer(105, 100);
        events.Advance(250);
        EXPECT_EQ(timed.timers, (std::vector<plat::TimerId>{105, 105}));
        timed.KillTimer(105);
        // Timer 7 is still pending when timed leaves the scope; destroying the dialog must remove
        // it.
        timed.SetTimer(7, 10);
    }
    EXPECT_EQ(events.PendingTimers(), 0u);  // a destroyed dialog leaves no timer behind
    // Restores the default event service for later cases.
    plat::SetEvents(nullptr);
}

// A centred or right-aligned static too narrow for its text shows the words
// of its first line, as if the text had been only those words.
TEST(Dialog, AlignedStaticTooNarrowShowsItsFirstLineOfWords) {
    plat::Dialog dlg(kTestTemplate);
    ASSERT_TRUE(dlg.Create());
    const QFontMetrics fm(dlg.font());
    // narrow fits "Memory Usage" plus 4 pixels but not the full text; wide fits the full text.
    const int narrow = fm.horizontalAdvance(QStringLiteral("Memory Usage")) + 4;
    const int wide = fm.horizontalAdvance(QStringLiteral("Memory Usage Rate:")) + 4;
    // Creates a one-line static of the given style, width and text and returns its painted image,
    // compared pixel for pixel.
    const auto paint = [&](plat::Style style, int width, std::string_view text) {
        plat::Static s;
        s.Create(&dlg, 1900, style, Rect::FromXYWH(0, 0, width, fm.height() + 2), text);
        return s.grab().toImage();
    };
    struct Case {
        plat::Style style;
        int width;
        std::string_view text;
        std::string_view looksLike;
    };
    const Case cases[] = {
        {plat::SS_RIGHT, narrow, "Memory Usage Rate:", "Memory Usage"},
        {plat::SS_CENTER, narrow, "Memory Usage Rate:", "Memory Usage"},
        {plat::SS_RIGHT, wide, "Memory Usage Rate:", "Memory Usage Rate:"},
        // One word too wide has no break: it stays as it is, cut by the edges.
        {plat::SS_RIGHT, narrow, "MemoryUsageRate:", "MemoryUsageRate:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        EXPECT_EQ(paint(c.style, c.width, c.text), paint(c.style, c.width, c.looksLike));
    }
    // At the wide width the full text is drawn, so it must differ from the first words alone.
    EXPECT_NE(paint(plat::SS_RIGHT, wide, "Memory Usage Rate:"), paint(plat::SS_RIGHT, wide, "Memory Usage"));
}

TEST(MessageBox, ButtonsFollowTheLanguageIdAndEscapeAnswersNo) {
    QStringList buttons;
    // Runs once the box's modal loop is going: records its buttons, then presses Escape.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Escape answers IDNO in a yes/no box, and with 0x041E the buttons carry the Thai texts
    // expected below.
    EXPECT_EQ(plat::MessageBoxEx(nullptr, "Load group 3?", "Yes/No", plat::MB_YESNO, 0x041E), plat::IDNO);
    // Sorted, so button order does not matter.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("ใช่"), QStringLiteral("ไม่ใช่")}));

    plat::MessageBoxRequest seen;
    // While the hook is set, no box is shown: the hook gets the request and its answer is
    // returned.
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) { seen = r; return plat::IDOK; });
    EXPECT_EQ(plat::MessageBoxEx(nullptr, "Out of range(20 - 20000Hz).", "Invalid Value", plat::MB_OK, 0x0409),
              plat::IDOK);
    EXPECT_EQ(seen.caption, "Invalid Value");
    EXPECT_EQ(seen.langId, 0x0409);
    // An empty hook brings back the real box.
    plat::SetMessageBoxHook({});
}

TEST(MessageBox, IconFollowsTheType) {
    struct Case { unsigned type; QMessageBox::Icon icon; };
    for (const Case c : {Case{plat::MB_OK, QMessageBox::NoIcon}, Case{plat::MB_ICONSTOP, QMessageBox::Critical},
                         Case{plat::MB_OKCANCEL | plat::MB_ICONWARNING, QMessageBox::Warning}}) {
        // Starts at Information, which no case expects, so a callback that never ran fails the
        // check.
        QMessageBox::Icon shown = QMessageBox::Information;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->icon();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // Each type is shown once; Escape closes the box whatever its buttons are.
        plat::MessageBoxEx(nullptr, "遇到不适当的参数。", "", c.type, 0x0804);
        EXPECT_EQ(shown, c.icon) << c.type;
    }
}

}  // namespace
