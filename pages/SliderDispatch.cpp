/*
 * Handles a page slider's scroll notification by choosing, from the slider id, between special
 * handling and the generic label-then-message path. Labels are rewritten through RunFormatter and
 * messages go to the parent through LabelHost. The gate sliders couple first and then fall through
 * to the generic path.
 */
#include "pages/SliderDispatch.h"

#include <optional>

#include "controls/Messages.h"
#include "controls/EqLimits.h"
#include "pages/SliderLabels.h"
#include "pages/SliderRow.h"
#include "res/ControlIds.h"

namespace {

void RunMoved(LabelHost& host, int lang, const SliderRow& r) { RunFormatter(host, lang, r.moved); }

// Moves the other gate slider when the end gate would fall below the start
// gate; `moved` is the slider the user moved.
void CoupleGates(LabelHost& host, int lang, int moved) {
    const std::optional<int> start = host.SliderPos(IDC_GATE_START);
    const std::optional<int> end = host.SliderPos(IDC_GATE_END);
    // Nothing moves unless both sliders exist and the end is below the start. Example: with start
    // -40 and end -50, moving start sets end to -40.
    if (!start || !end || *end >= *start) return;
    if (moved == IDC_GATE_START) {
        host.SetSliderPos(IDC_GATE_END, *start);
        RunFormatter(host, lang, Formatter::EndGate);
    } else {
        host.SetSliderPos(IDC_GATE_START, *end);
        RunFormatter(host, lang, Formatter::StartGate);
    }
}

}  // namespace

bool DispatchPageSlider(LabelHost& host, int lang, const SliderRow* row) {
    if (!row) return false;
    const SliderRow& r = *row;
    switch (r.id) {
        case IDC_INPUT_HP: {
            const std::optional<int> pos = host.SliderPos(r.id);
            if (!pos) return false;
            const int p = *pos;
            // At the lowest frequency the slot is stored with type none rather than high-pass, so
            // the band acts as off.
            const int type = p > kEqFreqMin ? EQ_TYPE_HIGH_PASS : EQ_TYPE_NONE;
            host.StoreHighPassSlot(p, type);
            RunMoved(host, lang, r);
            // lParam: band 0 in the high word (so 0), the type in the low word.
            host.SendToParent(r.message, static_cast<std::uintptr_t>(p < 0 ? 0 : p), type);
            return true;
        }
        case IDC_GATE_START:
        case IDC_GATE_END:
            CoupleGates(host, lang, r.id);
            // This breaks rather than returning so that the moved slider's own label and message
            // follow the coupling.
            break;
        case IDC_ROUTE_EFFECT:
            RunMoved(host, lang, r);
            // The right slider follows only when both sliders exist; both messages are sent either
            // way.
            if (const std::optional<int> pos = host.SliderPos(IDC_ROUTE_EFFECT);
                pos && host.SliderPos(IDC_ROUTE_EFFECT_RIGHT)) {
                host.SetSliderPos(IDC_ROUTE_EFFECT_RIGHT, *pos);
                RunFormatter(host, lang, Formatter::RouteEffectRightRow);
            }
            host.SendToParent(r.message, 0, 0);
            host.SendToParent(WM_ROUTE_EFFECT_RIGHT_CHANGED, 0, 0);
            return true;
        default:
            break;
    }
    // The row chooses the order, so the parent sees the change before or after the label text.
    if (r.messageFirst) {
        host.SendToParent(r.message, 0, 0);
        RunMoved(host, lang, r);
    } else {
        RunMoved(host, lang, r);
        host.SendToParent(r.message, 0, 0);
    }
    return true;
}
