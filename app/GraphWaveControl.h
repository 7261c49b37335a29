// The response graph as a control of the main window's template: bound in
// place of the owner-drawn button 1090, so it is found by id, placed and
// shown like every other control.
#pragma once

#include "controls/GraphWave.h"
#include "platform/Controls.h"

class GraphWaveControl final : public CGraphWave, public plat::Control {
public:
    GraphWaveControl() : Control(plat::CtlKind::OwnerDrawButton) {}
    QWidget* Widget() override { return this; }
};
