// Message boxes: a modal box with a text, a caption and the buttons of its
// type (MB_OK, MB_OKCANCEL, MB_YESNO) and the icon of its type (none,
// MB_ICONSTOP or MB_ICONWARNING), the buttons labelled in the language given by a
// language id (0x0804 Chinese, 0x0409 English, 0x041E Thai, 0x042A
// Vietnamese, 0x0421 Indonesian; any other id gives English buttons).
// Returns IDOK, IDCANCEL, IDYES or IDNO; closing the box answers IDCANCEL
// (IDNO for a yes/no box, IDOK for an OK box). The box is transient for
// the window of `owner` (a control or page is enough), so a window manager
// keeps it above that window: every caller names one.
//
// Tests replace the box with a hook that records the request and answers at
// once, so nothing blocks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/WinDefs.h"

class QWidget;

namespace plat {

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    unsigned type = MB_OK;
    int langId = 0;
};

using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

int MessageBoxEx(QWidget* owner, std::string_view text, std::string_view caption,
                 unsigned type = MB_OK, int langId = 0);

// Installs `hook` (empty: the real box again); returns the previous one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

}  // namespace plat
