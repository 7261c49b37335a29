// Texts the device link shows (connect dialog), as language rows
// (res/LangText.h). The connect dialog's status texts read the same in every
// language, so the link shows them without knowing the user's language.
#pragma once

#include "res/LangText.h"

namespace texts {

// Status text of the connect dialog when it ends, found or not.
inline constexpr TextRow kConnectExitText = {{"退出", "退出", "退出", "退出", "退出"}};

// The language the link shows its texts in: all its rows read alike.
inline constexpr int kLinkTextLang = 0;

}  // namespace texts
