// Language and preset-text operations of the page base for a build without
// the language and preset modules: the language is stored, nothing is
// relabelled, and the preset texts are empty. Each definition goes when the
// module that defines the operation is added.
#include "pages/Page.h"

void Page::SetLanguage(int lang) { m_nLanguage = lang; }
void Page::RefreshLpFilterLabels() {}
void Page::RefreshLpFilterCaptions() {}
void Page::RefreshLpFilterAndDelayLabels() {}
std::string Page::GetEqText() { return {}; }
std::string Page::GetReverbEqText() { return {}; }
std::string Page::GetPresetEqText() { return {}; }
void Page::LoadPresetEq(std::vector<std::string>& /*lines*/) {}
void Page::LoadReverbEq(std::vector<std::string>& /*lines*/) {}
