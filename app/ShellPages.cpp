/*
 * Passes a band-group change to the tab's input or output page logic; any other page ignores it.
 */
#include "app/ShellPages.h"

#include "pages/InputPageLogic.h"
#include "pages/MainOutLogic.h"

void ShellPages::SetBandGroup(int tab, int group) {
    if (auto* input = LogicAs<InputPageLogic>(tab)) input->SetBandGroup(group);
    else if (auto* output = LogicAs<MainOutLogic>(tab)) output->SetBandGroup(group);
}
