// PREV / NEXT clicks of a page with band groups (Music, Mic, Mic2, MainL,
// MainR): the page's logic steps its group. Window glue.
#pragma once

#include "platform/WinDefs.h"
#include "res/ControlIds.h"

// True when `id` / `code` is a click of PREV or NEXT, handed to the logic's
// OnBnClickedPrev / OnBnClickedNext.
template <class Logic>
bool OnPrevNextCommand(Logic& logic, int id, int code) {
    if (code != plat::BN_CLICKED) return false;
    if (id == IDC_PAGE_PREV) {
        logic.OnBnClickedPrev();
        return true;
    }
    if (id == IDC_PAGE_NEXT) {
        logic.OnBnClickedNext();
        return true;
    }
    return false;
}
