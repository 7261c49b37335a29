// BassOutLogic: the Qt-free half of the bass output page (PageBassOut,
// PageKind::Bass, channel 11). As the main pages (OutLogic) with its own
// delay slider 1278, volume 1474, mute button 1427 and defaults; it has no
// energy slider (the energy the device reports is kept in m_nEnergyTime and
// only written to the preset) and no band groups: its five user bands are
// all shown. Its low-pass slot has Q 0.5 after a reset. Its mute flag keeps
// its whole value; the face and the button look at bit 0 only.
#pragma once

#include "pages/OutLogic.h"

class BassOutLogic : public OutLogic {
public:
    BassOutLogic(LabelHost& host, BandModel& bands);

    // The Q of the low-pass slot after a reset.
    static constexpr float kLowPassQ = 0.5f;

    // OutLogic's reset, then the low-pass slot's Q 0.5; with `full` also the
    // low-pass value label and the captions of its combos.
    void ResetBandDefaults(int full) override;
    // The low-pass captions in the new language first, then the common page
    // labels.
    void SetLanguage(int lang) override;

    bool IsMuted() const override { return (m_bMute & 1) != 0; }

protected:
    int StoredMute(int flag) const override { return flag; }
};
