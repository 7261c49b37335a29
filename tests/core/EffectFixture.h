// An Effect page over plain maps: every slider and value label of its slider
// table (the band-model calls reaching the band model), fully reset with
// the device delay flag and echo delay at 0 (a page that has never been
// connected). The process-wide delay values are restored after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/InputPageFixture.h"
#include "link/Connection.h"
#include "pages/BandModel.h"
#include "pages/EffectLogic.h"

class EffectTest : public ::testing::Test {
protected:
    using Bytes = std::vector<BYTE>;

    EffectTest() {
        g_nDelayFlag = 0;
        g_nEchoDelay = 0;
        for (const SliderRow& c : kEffectSliders) page.Slider(c.id, 0).WithLabel(c.label);
        logic.ResetBandDefaults(1);
    }
    ~EffectTest() override {
        g_nDelayFlag = 0;
        g_nEchoDelay = 0;
    }

    static Bytes Hex(const std::string& text) {
        Bytes bytes;
        std::istringstream in(text);
        unsigned v = 0;
        while (in >> std::hex >> v) bytes.push_back(static_cast<BYTE>(v));
        return bytes;
    }

    // The frame a builder without arguments writes, in a buffer of `len`.
    Bytes Frame(BYTE* (EffectLogic::*build)(BYTE*), std::size_t len) {
        Bytes out(len, 0xEE);
        EXPECT_EQ((logic.*build)(out.data()), out.data());
        return out;
    }
    Bytes VolumeFrame(int which) {
        Bytes out(LEN_EFFECT_VOLUME, 0xEE);
        EXPECT_EQ(logic.BuildEffectVolumeCmd(out.data(), which), out.data());
        return out;
    }
    Bytes EchoEq(int band) {
        Bytes out(LEN_EFFECT_EQ, 0xEE);
        EXPECT_EQ(logic.BuildEchoEqCmd(out.data(), band), out.data());
        return out;
    }
    Bytes ReverbEq(int band) {
        Bytes out(LEN_EFFECT_EQ, 0xEE);
        EXPECT_EQ(logic.BuildReverbEqCmd(out.data(), band), out.data());
        return out;
    }

    BandModel bands{5};
    InputPageFake page{bands};
    EffectLogic logic{page, bands};
};
