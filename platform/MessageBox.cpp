/*
 * Shows a modal Qt box, unless a hook is installed; then the request is handed to the hook and its
 * answer is returned with no window at all. Button labels come from a table looked up by language
 * id. The icon bits and the button bits of `type` are masked separately. The escape button chosen
 * for each kind decides what closing the box answers.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <array>

#include "platform/Controls.h"

namespace plat {
namespace {

struct ButtonTexts {
    int langId;
    const char* ok;
    const char* cancel;
    const char* yes;
    const char* no;
};
constexpr std::array kButtonTexts = {
    ButtonTexts{0x0804, "确定", "取消", "是", "否"},
    ButtonTexts{0x0409, "OK", "Cancel", "Yes", "No"},
    ButtonTexts{0x041E, "ตกลง", "ยกเลิก", "ใช่", "ไม่ใช่"},
    ButtonTexts{0x042A, "OK", "Hủy", "Có", "Không"},
    ButtonTexts{0x0421, "OK", "Batal", "Ya", "Tidak"},
};

// A linear search; an unknown id gets the table's second row, so reordering the rows changes the
// fallback language.
const ButtonTexts& TextsFor(int langId) {
    for (const ButtonTexts& t : kButtonTexts)
        if (t.langId == langId) return t;
    return kButtonTexts[1];
}

// A function-local static, empty until set, shared by SetMessageBoxHook and MessageBoxEx.
MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

}  // namespace

// The old hook is moved out before the new one goes in, so a caller can put it back later.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

int MessageBoxEx(QWidget* owner, std::string_view text, std::string_view caption, unsigned type,
                 int langId) {
    if (Hook()) return Hook()({std::string(text), std::string(caption), type, langId});
    const ButtonTexts& t = TextsFor(langId);
    QMessageBox box(owner);
    box.setWindowTitle(ToQt(caption));
    box.setText(ToQt(text));
    switch (type & MB_ICONMASK) {
        case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        default: break;
    }
    QAbstractButton* yes = nullptr;
    QAbstractButton* ok = nullptr;
    switch (type & MB_TYPEMASK) {
        case MB_YESNO:
            yes = box.addButton(ToQt(t.yes), QMessageBox::YesRole);
            box.setEscapeButton(box.addButton(ToQt(t.no), QMessageBox::NoRole));
            box.exec();
            // Closing the box presses the No button, so any answer other than the yes button is
            // IDNO.
            return box.clickedButton() == yes ? IDYES : IDNO;
        case MB_OKCANCEL:
            ok = box.addButton(ToQt(t.ok), QMessageBox::AcceptRole);
            box.setEscapeButton(box.addButton(ToQt(t.cancel), QMessageBox::RejectRole));
            box.exec();
            return box.clickedButton() == ok ? IDOK : IDCANCEL;
        // Any other button type gets a single OK button and always answers IDOK.
        default:
            box.setEscapeButton(box.addButton(ToQt(t.ok), QMessageBox::AcceptRole));
            box.exec();
            return IDOK;
    }
}

}  // namespace plat
