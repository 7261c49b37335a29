// The Effect page's logic over plain maps: control table, frames, reset,
// echo delay range, language, right-channel offsets and slider moves
// through the page slider dispatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "controls/Messages.h"
#include "core/EffectFixture.h"
#include "link/Connection.h"
#include "pages/EqBandFrame.h"
#include "pages/SliderDispatch.h"
#include "pages/SliderLabels.h"
#include "res/ControlIds.h"

namespace {

using Bytes = std::vector<BYTE>;

// Each slider's caption in zh, en, th, vi and id, as the page's users read it.
struct CaptionRow {
    // Control id of the slider whose label carries the caption.
    int slider;
    std::array<const char*, 5> text;
};
// Caption columns are indexed by the language number given to SetLanguage: 0 zh, 1 en, 2 th, 3 vi,
// 4 id.
constexpr CaptionRow kCaptions[] = {
    {1484, {"回声效果音量:", "Echo Effect Volume:", "ระดับเสียงสะท้อน:", "Âm lượng hiệu ứng Echo:", "Volum efek eko:"}},
    {1120, {"回声延时时间:", "Echo delay:", "หน่วงเวลา  เอคโค่:", "Độ trễ:", "Memperlambat Gema:"}},
    {1122, {"回声重复比:", "Echo decay:", "สลาย เอคโค่:", "Độ suy giảm:", "Gema Menyeluruh:"}},
    {1421, {"回声高通：", "Echo High Pass:", "เอคโค่  ตัดเสียงต่ำ:", "Cắt tần số thấp:", "Menggema Tingkat Tinggi:"}},
    {1422, {"回声低通：", "Echo Low Pass:", "เอคโค่  ตัดเสียงสูง:", "Cắt tần số cao:", "Menggema Tingkat Rendah:"}},
    {1415, {"回声湿音音量:", "Echo Wet Sound Volume:", "Echo ระดับเสียงเปียก:", "Âm lượng ướt Echo:", "Volum suara basah Echo:"}},
    {1413, {"回声干音音量:", "Echo Dry Tone Volume:", "Echo ระดับเสียงแห้ง:", "Âm lượng khô Echo:", "Volum nada kering Echo:"}},
    {1488, {"混响效果音量:", "Reverb Effect Volume:", "เสียงสะท้อนผลกระทบ:", "Hiệu ứng Reverb Volume:", "Volum efek terbalik:"}},
    {1108, {"房间大小：", "RoomSize:", "ขนาดห้อง:", "Kích thước phòng:", "Ukuran Ruangan:"}},
    {1107, {"立体声宽度：", "Width:", "ความกว้างห้อง:", "Chiều rộng:", "Lebar:"}},
    {1115, {"混响预延时：", "REVERB PreDelay:", "เสียงก้อง ก่อนหน่วงเวลา:", "Độ trễ trước reverb:", "Memperlambat Sebelum Berkumandang:"}},
    {1195, {"混响湿音音量：", "Reverb Wet Sound Volume:", "เสียงสะท้อนระดับเสียงเปียก:", "Reverb âm lượng ướt:", "Volum basah Reverberasi:"}},
    {1194, {"混响干音音量:", "Reverb Dry Sound Volume:", "เสียงสะท้อนเสียงแห้ง:", "Reverb âm lượng khô:", "Reverb volume suara kering:"}},
    {1110, {"干湿比：", "Wet-Dry Ratio:", "อัตราส่วนเปียกและแห้ง:", "Tỷ lệ khô và ướt:", "Nisbah basah kering:"}},
    {1425, {"混响高通：", "Reverb High Pass:", "เสียงก้อง ตัดเสียงต่ำ:", "Cắt tần số thấp:", "Berkumandang Tingkat Tinggi:"}},
    {1426, {"混响低通：", "Reverb Low Pass:", "เสียงก้อง ตัดเสียสูง:", "Cắt tần số cao:", "Berkumandang Tingkat Rendah:"}},
    {1113, {"回声预延时：", "ECHO PreDelay:", "เอคโค่ ก่อนหน่วงเวลา:", "Độ trễ trước echo:", "Memperlambat Sebelum Gema:"}},
    {1480, {"右回声预延时时间:", "Right Echo Pre Delay:", "การหน่วงเวลาก่อนเสียงสะท้อนด้านขวา:", "Thời gian trễ trước Echo phải:", "Kanan Echo Pre Delay:"}},
    {1482, {"右回声延时时间:", "Right Echo delay:", "การหน่วงเวลา Echo ขวา:", "Thời gian trễ Echo phải:", "Lembatan Eko Kanan:"}},
};

// The caption of slider `slider` in language `lang` ("?" for a slider
// missing from the table, which then fails the comparison).
std::string EffectCaption(int slider, int lang) {
    // Linear search over the rows. `lang` indexes a five-entry array unchecked, so callers pass 0
    // to 4.
    for (const CaptionRow& r : kCaptions)
        if (r.slider == slider) return r.text[static_cast<std::size_t>(lang)];
    return "?";
}

TEST(EffectSliders, EverySliderHasTicksAndNoLabelIsTabledAsASlider) {
    // Each row has a positive tick step. The echo volume label is absent from the slider table, so
    // FindSliderRow returns nullptr for it.
    for (const SliderRow& c : kEffectSliders) EXPECT_GT(c.tic, 0) << c.id;
    EXPECT_EQ(FindSliderRow(kEffectSliders, IDC_EFFECT_ECHO_VOLUME_LABEL), nullptr);
}

TEST(EffectWet, ScalesToTheDeviceAndBack) {
    const std::pair<int, int> toDevice[] = {{0, 0}, {62, 12}, {64, 13}, {100, 20}};
    // Slider 0..100 maps to device 0..20, rounded to the nearest value: 62 gives 12.4 and so 12,
    // and 64 gives 12.8 and so 13.
    for (auto [pos, value] : toDevice) EXPECT_EQ(EchoWetToDevice(pos), value) << pos;
    // Device values are multiplied by 5 and capped at 100, so 25 and INT_MAX both give 100 without
    // overflow. Negative values are not raised to 0.
    const std::pair<int, int> fromDevice[] = {{0, 0}, {12, 60}, {13, 65}, {20, 100}, {25, 100},
                                              {2147483647, 100}, {-3, -14}};
    for (auto [value, pos] : fromDevice) EXPECT_EQ(EchoWetFromDevice(value), pos) << value;
    EXPECT_LT(EchoWetFromDevice(-2147483647 - 1), 0);
}

TEST_F(EffectTest, ParameterFrameAtTheDefaults) {
    // Parameter frame after the fixture's full reset, with every slider at its default.
    EXPECT_EQ(Frame(&EffectLogic::BuildEffectParamCmd, LEN_EFFECT_PARAM),
              Hex("A5 17 F1 04 05 01 00 50 64 00 00 32 00 32 32 4B 3E 0D 4C 4F 28 00 B5"));
}

TEST_F(EffectTest, ParameterFrameCarriesTheRightOffsetsAndScaledWet) {
    page.sliders[IDC_EFFECT_RIGHT_ECHO_DELAY] = -50;
    page.sliders[IDC_EFFECT_RIGHT_ECHO_PREDELAY] = 50;
    page.sliders[IDC_EFFECT_ECHO_WET] = 62;
    page.sliders[IDC_EFFECT_ECHO_DELAY] = 300;
    page.sliders[IDC_EFFECT_REVERB_PREDELAY] = 50;
    const Bytes f = Frame(&EffectLogic::BuildEffectParamCmd, LEN_EFFECT_PARAM);
    // The right-channel sliders are shifted by 50 into 0..100: the delay at -50 sends 0, and the
    // predelay at 50 sends 100.
    EXPECT_EQ(f[13], 100);
    EXPECT_EQ(f[14], 0);
    // Wet goes out scaled: slider 62 becomes 12.
    EXPECT_EQ(f[17], 12);
    // Echo delay is sent low byte first across bytes 11 and 12. 300 needs both bytes.
    EXPECT_EQ(f[11] | f[12] << 8, 300);
    EXPECT_EQ(f[20], 50);
    // The last byte is the checksum over the frame.
    EXPECT_EQ(f[22], CalcCheckSum(f.data()));
}

TEST_F(EffectTest, VolumeFramesForEchoAndReverbOnly) {
    EXPECT_EQ(VolumeFrame(0), Hex("A5 13 F1 06 05 00 64 00 64 00 14 00 14 00 14 00 14 00 27"));
    EXPECT_EQ(VolumeFrame(1), Hex("A5 13 F1 06 05 01 64 00 64 00 14 00 14 00 14 00 14 00 28"));
    page.sliders[IDC_EFFECT_REVERB_VOLUME] = 37;
    // VolumeFrame(1) is the reverb frame, and the reverb volume slider appears at bytes 6 and 8.
    EXPECT_EQ(VolumeFrame(1)[6], 37);
    EXPECT_EQ(VolumeFrame(1)[8], 37);
    // Filled with 0xEE so that any write by a refused call shows up in the comparison.
    Bytes out(LEN_EFFECT_VOLUME, 0xEE);
    for (int which : {-1, 2}) {
        EXPECT_EQ(logic.BuildEffectVolumeCmd(out.data(), which), nullptr) << which;
        EXPECT_EQ(out, Bytes(LEN_EFFECT_VOLUME, 0xEE));
    }
}

// The label shows OFF at the end of the range, yet the frame still carries the slot's 20 Hz.
TEST_F(EffectTest, FilterFramesSendTheSliderFrequencyEvenWhenTheLabelSaysOff) {
    EXPECT_EQ(page.labels[IDC_EFFECT_ECHO_HP_LABEL].value, "OFF");
    EXPECT_EQ(bands.m_nFreq[0], 20);
    EXPECT_EQ(Frame(&EffectLogic::BuildEchoHpCmd, LEN_EFFECT_EQ),
              Hex("A5 10 F1 05 05 01 00 00 14 00 00 64 64 00 05 ED"));
    EXPECT_EQ(page.labels[IDC_EFFECT_REVERB_LP_LABEL].value, "OFF");
    EXPECT_EQ(Frame(&EffectLogic::BuildReverbLpCmd, LEN_EFFECT_EQ),
              Hex("A5 10 F1 05 05 01 04 01 20 4E 00 64 64 00 04 4B"));

    const Bytes echoLp = Frame(&EffectLogic::BuildEchoLpCmd, LEN_EFFECT_EQ);
    EXPECT_EQ(Bytes(echoLp.begin() + 5, echoLp.begin() + 8), Hex("01 04 00"));
    EXPECT_EQ(echoLp[14], 4);
    // Moving the reverb high-pass slider to 400 changes the frame's frequency bytes.
    logic.SetSliderAndLabel(IDC_EFFECT_REVERB_HP, 400);
    const Bytes reverbHp = Frame(&EffectLogic::BuildReverbHpCmd, LEN_EFFECT_EQ);
    EXPECT_EQ(Bytes(reverbHp.begin() + 5, reverbHp.begin() + 15),
              Hex("01 00 01 90 01 00 64 64 00 05"));
}

// OFF appears only at the exact range end: a high-pass at 20 reads OFF, while 30 shows Hz and a
// low-pass at 19990 shows Hz.
TEST_F(EffectTest, FilterLabelsReadOffOnlyAtTheExactEnd) {
    const struct {
        int slider, label, pos;
        const char* text;
    } cases[] = {
        {IDC_EFFECT_ECHO_HP, IDC_EFFECT_ECHO_HP_LABEL, 30, "30Hz"},
        {IDC_EFFECT_ECHO_LP, IDC_EFFECT_ECHO_LP_LABEL, 19990, "19990Hz"},
        {IDC_EFFECT_REVERB_HP, IDC_EFFECT_REVERB_HP_LABEL, 20, "OFF"},
        {IDC_EFFECT_REVERB_LP, IDC_EFFECT_REVERB_LP_LABEL, 5000, "5000Hz"},
    };
    for (const auto& c : cases) {
        logic.SetSliderAndLabel(c.slider, c.pos);
        EXPECT_EQ(page.labels[c.label].value, c.text) << c.slider;
    }
    // Slider moves also write the band slots: echo filters go to m_nFreq 0 and 4, and reverb
    // filters go to m_nRevFreq 0 and 4.
    EXPECT_EQ(bands.m_nFreq[0], 30);
    EXPECT_EQ(bands.m_nFreq[4], 19990);
    EXPECT_EQ(bands.m_nRevFreq[0], 20);
    EXPECT_EQ(bands.m_nRevFreq[4], 5000);
}

TEST_F(EffectTest, EchoEqFrameOfAMiddleSlot) {
    bands.m_nFreq[2] = 900;
    bands.m_fGain[2] = 3.5f;
    bands.m_fQ[2] = 1.4f;
    bands.m_nType[2] = 1;
    bands.m_bEnabled[2] = 1;
    EXPECT_EQ(EchoEq(2), Hex("A5 10 F1 05 05 01 02 00 84 03 5E 65 8C 00 00 E4"));
    // The filter slots go out with their stored frequency and type like the
    // middle slots.
    bands.m_nType[0] = 4;
    bands.m_nFreq[0] = 120;
    const Bytes hp = EchoEq(0);
    EXPECT_EQ(hp[8] | hp[9] << 8, 120);
    EXPECT_EQ(hp[14], 5);
}

TEST_F(EffectTest, EffectEqFramesRefuseASlotOutsideZeroToFour) {
    // Covers negative slots, the first slot past the page, slots at and past the array size, and a
    // huge value. Each one must return nullptr and leave the buffer untouched.
    for (int band : {-1, 5, 32, 33, 1 << 30}) {
        Bytes out(LEN_EFFECT_EQ, 0xEE);
        EXPECT_EQ(logic.BuildEchoEqCmd(out.data(), band), nullptr) << band;
        EXPECT_EQ(logic.BuildReverbEqCmd(out.data(), band), nullptr) << band;
        EqBandCmd frame;
        EXPECT_EQ(RepackEffectBandCmd(out.data(), frame, band), nullptr) << band;
        EXPECT_EQ(out, Bytes(LEN_EFFECT_EQ, 0xEE)) << band;
    }
}

TEST_F(EffectTest, ReverbEqFrameCodes) {
    // The array is zeroed so that slot 1 has a known type, which comes out as code 0.
    bands.m_nRevType = {};
    bands.m_nRevType[0] = 0;
    bands.m_nRevType[2] = 7;
    bands.m_nRevType[3] = 200;  // as a device reply may hold it
    bands.m_nRevType[4] = 6;
    bands.m_nRevFreq[2] = 3000;
    bands.m_fRevGain[2] = -3.7f;
    // The end slots send fixed codes, 5 for slot 0 and 4 for slot 4, whatever types 0 and 6 were
    // stored.
    EXPECT_EQ(ReverbEq(0)[14], 5);
    EXPECT_EQ(ReverbEq(4)[14], 4);
    const Bytes mid = ReverbEq(2);
    EXPECT_EQ(Bytes(mid.begin() + 5, mid.begin() + 15), Hex("01 02 01 B8 0B 8E 62 64 00 07"));
    // An out-of-range stored type of 200 is sent as kPresetMaxFilterCode.
    EXPECT_EQ(ReverbEq(3)[14], kPresetMaxFilterCode);
    EXPECT_EQ(ReverbEq(1)[14], 0);
}

TEST_F(EffectTest, BandFrameIsMarkedWithChannelSevenAndRepacksIntoTheEchoFrame) {
    bands.m_nFreq[3] = 2700;
    bands.m_fGain[3] = -6.0f;
    bands.m_bEnabled[3] = 0;
    for (int band = 0; band < 5; ++band) {
        EqBandCmd frame;
        InitEqBandFrame(frame);
        // BuildBandCmd fills the generic band frame, with 7 at byte 4, the slot at byte 7 and the
        // checksum at byte 15.
        ASSERT_EQ(logic.BuildBandCmd(&frame, band), &frame);
        EXPECT_EQ(frame[4], 7);
        EXPECT_EQ(frame[7], band);
        EXPECT_EQ(frame[15], CalcCheckSum(frame.data()));
        Bytes repacked(LEN_EFFECT_EQ);
        ASSERT_NE(RepackEffectBandCmd(repacked.data(), frame, band), nullptr);
        // Repacking the generic frame gives exactly the frame BuildEchoEqCmd makes. This holds for
        // disabled slot 3 too.
        EXPECT_EQ(repacked, EchoEq(band)) << band;
    }
    EqBandCmd frame;
    // Slot 5 lies past the effect page, so the builder refuses it.
    EXPECT_EQ(logic.BuildBandCmd(&frame, 5), nullptr);
}

TEST_F(EffectTest, FullResetSetsEverySliderAndKeepsTheEchoFiltersEnabled) {
    for (const SliderRow& c : kEffectSliders) {
        // After the fixture's full reset every slider is at its table default, except the echo
        // delay, which is always set to 50.
        EXPECT_EQ(page.sliders[c.id], c.id == IDC_EFFECT_ECHO_DELAY ? 50 : c.def) << c.id;
        EXPECT_EQ(page.ranges[c.id], std::make_pair(c.min, c.max)) << c.id;
        EXPECT_EQ(page.tics[c.id], c.tic) << c.id;
        EXPECT_EQ(page.labels[c.label].caption, EffectCaption(c.id, 0)) << c.id;
    }
    EXPECT_EQ(bands.m_nFreq[0], 20);
    EXPECT_EQ(bands.m_nFreq[4], 20000);
    // The full reset leaves both echo filter slots enabled.
    EXPECT_EQ(bands.m_bEnabled[0], 1);
    EXPECT_EQ(bands.m_bEnabled[4], 1);
    EXPECT_EQ(bands.m_nFreq[1], 400);
    EXPECT_EQ(bands.m_nFreq[2], 900);
    EXPECT_EQ(bands.m_nFreq[3], 2700);
    EXPECT_FLOAT_EQ(bands.m_fRevQ[2], 1.0f);
    EXPECT_EQ(page.labels[IDC_EFFECT_ROOM_SIZE_LABEL].value, "80ms");
    EXPECT_EQ(page.labels[IDC_EFFECT_WIDTH_LABEL].value, "100%");
    EXPECT_EQ(page.labels[IDC_EFFECT_RIGHT_ECHO_DELAY_LABEL].value, "0%");

    // A reset without `full` leaves the sliders and switches the filter slots off.
    page.sliders[IDC_EFFECT_DAMP] = 33;
    // Argument 0 leaves the slider positions as they were and turns slot 0 off.
    logic.ResetBandDefaults(0);
    EXPECT_EQ(page.sliders[IDC_EFFECT_DAMP], 33);
    EXPECT_EQ(bands.m_bEnabled[0], 0);
}

TEST_F(EffectTest, FullResetGoesInItsOrderAndEachSliderIsLabelledAfterItIsSet) {
    page.log.clear();
    logic.ResetBandDefaults(1);
    std::vector<std::string> order;
    for (const std::string& line : page.log) {
        if (line.rfind("range ", 0) != 0) continue;
        const std::string id = line.substr(6, line.find('=') - 6);
        // The echo delay logs two range lines in a row, so repeats that sit next to each other are
        // collapsed.
        if (order.empty() || order.back() != id) order.push_back(id);  // the echo delay's two ranges
    }
    const std::vector<std::string> expected = {"1194", "1195", "1107", "1108", "1110", "1120", "1122",
                                               "1415", "1413", "1421", "1422", "1425", "1426", "1113",
                                               "1115", "1480", "1482", "1484", "1488"};
    EXPECT_EQ(order, expected);
    // Damp's label is written after its position, before the echo delay's range.
    auto at = [&](const std::string& entry) {
        // Returns the index of the first matching entry, or the log size if the entry is absent.
        return std::find(page.log.begin(), page.log.end(), entry) - page.log.begin();
    };
    // 1105 is damp's label, so its value is written after damp's position and before the echo
    // delay's range.
    EXPECT_LT(at("pos 1110=0"), at("value 1105=0%"));
    EXPECT_LT(at("value 1105=0%"), at("range 1120=0..500"));
}

TEST_F(EffectTest, EchoDelayRangeFollowsTheDeviceFlag) {
    g_nDelayFlag = 1;
    g_nEchoDelay = 450;
    // Only a flag of exactly 1 allows 500, and the reported 450 is kept.
    logic.ApplyEchoDelayRange();
    EXPECT_EQ(page.ranges[IDC_EFFECT_ECHO_DELAY], std::make_pair(0, 500));
    EXPECT_EQ(page.sliders[IDC_EFFECT_ECHO_DELAY], 450);
    EXPECT_EQ(page.labels[IDC_EFFECT_ECHO_DELAY_LABEL].value, "450ms");

    for (int flag : {0, 2, -1}) {
        g_nDelayFlag = 1;
        g_nEchoDelay = 450;
        logic.ApplyEchoDelayRange();
        g_nDelayFlag = flag;
        // Any other flag caps the range at 380 and also lowers the global delay to 380.
        logic.ApplyEchoDelayRange();
        EXPECT_EQ(page.ranges[IDC_EFFECT_ECHO_DELAY], std::make_pair(0, 380)) << flag;
        EXPECT_EQ(g_nEchoDelay.load(), 380) << flag;
        EXPECT_EQ(page.sliders[IDC_EFFECT_ECHO_DELAY], 380) << flag;
        EXPECT_EQ(page.labels[IDC_EFFECT_ECHO_DELAY_LABEL].value, "380ms") << flag;
    }

    // Below the cap the reported delay is kept; a negative one stays in the
    // global and the slider stops at 0.
    g_nEchoDelay = 120;
    logic.ApplyEchoDelayRange();
    EXPECT_EQ(g_nEchoDelay.load(), 120);
    EXPECT_EQ(page.sliders[IDC_EFFECT_ECHO_DELAY], 120);
    g_nEchoDelay = -5;
    // A negative report is stored as the global delay, but the slider is clamped to its minimum of
    // 0.
    logic.ApplyEchoDelayRange();
    EXPECT_EQ(page.sliders[IDC_EFFECT_ECHO_DELAY], 0);
}

TEST_F(EffectTest, FullResetShowsFiftyMillisecondsWhateverTheDeviceReported) {
    g_nDelayFlag = 0;
    g_nEchoDelay = 300;
    // The full reset puts the slider at 50 but does not write the global delay.
    logic.ResetBandDefaults(1);
    EXPECT_EQ(page.sliders[IDC_EFFECT_ECHO_DELAY], 50);
    EXPECT_EQ(page.labels[IDC_EFFECT_ECHO_DELAY_LABEL].value, "50ms");
    EXPECT_EQ(g_nEchoDelay.load(), 300);

    g_nDelayFlag = 1;
    g_nEchoDelay = 450;
    // The range still follows the flag during a reset.
    logic.ResetBandDefaults(1);
    EXPECT_EQ(page.ranges[IDC_EFFECT_ECHO_DELAY], std::make_pair(0, 500));
    EXPECT_EQ(page.sliders[IDC_EFFECT_ECHO_DELAY], 50);
}

TEST_F(EffectTest, LanguageRelabelsEveryLabelWithItsValueUnchanged) {
    logic.SetSliderAndLabel(IDC_EFFECT_DAMP, 35);
    for (int lang = 0; lang < 5; ++lang) {
        // The language number is stored in the band model, and each caption is rewritten.
        logic.SetLanguage(lang);
        EXPECT_EQ(bands.m_nLanguage, lang);
        for (const SliderRow& c : kEffectSliders)
            EXPECT_EQ(page.labels[c.label].caption, EffectCaption(c.id, lang)) << c.id << " in " << lang;
        // Values are not recomputed, so 35% and OFF stay the same in every language.
        EXPECT_EQ(page.labels[IDC_EFFECT_DAMP_LABEL].value, "35%") << lang;
        EXPECT_EQ(page.labels[IDC_EFFECT_ECHO_HP_LABEL].value, "OFF") << lang;
        EXPECT_EQ(page.labels[IDC_EFFECT_REVERB_LP_LABEL].value, "OFF") << lang;
    }
    // A number outside 0..4 falls back to the first column.
    logic.SetLanguage(9);
    EXPECT_EQ(page.labels[IDC_EFFECT_DAMP_LABEL].caption, "干湿比：");
}

TEST_F(EffectTest, MovedSliderIsLabelledBeforeItsMessageGoes) {
    const std::pair<int, unsigned> cases[] = {
        {IDC_EFFECT_ECHO_VOLUME, WM_ECHO_VOLUME_CHANGED},   {IDC_EFFECT_ECHO_DELAY, WM_EFFECT_PARAM_CHANGED},
        {IDC_EFFECT_ECHO_HP, WM_ECHO_HP_CHANGED},           {IDC_EFFECT_ECHO_LP, WM_ECHO_LP_CHANGED},
        {IDC_EFFECT_REVERB_HP, WM_REVERB_HP_CHANGED},       {IDC_EFFECT_REVERB_LP, WM_REVERB_LP_CHANGED},
        {IDC_EFFECT_REVERB_VOLUME, WM_REVERB_VOLUME_CHANGED}, {IDC_EFFECT_DAMP, WM_EFFECT_PARAM_CHANGED},
        {IDC_EFFECT_RIGHT_ECHO_DELAY, WM_EFFECT_PARAM_CHANGED},
    };
    // Each slider moves by 10 and must send exactly one message with zero arguments. Its two log
    // entries start with the label's value, so the label is written before the message goes.
    for (auto [slider, msg] : cases) {
        page.sent.clear();
        page.log.clear();
        page.sliders[slider] += 10;
        ASSERT_TRUE(DispatchPageSlider(page, bands.m_nLanguage, logic.FindSlider(slider)));
        ASSERT_EQ(page.sent.size(), 1u) << slider;
        EXPECT_EQ(page.sent[0].msg, msg) << slider;
        EXPECT_EQ(page.sent[0].w, 0u);
        EXPECT_EQ(page.sent[0].l, 0);
        ASSERT_EQ(page.log.size(), 2u) << slider;
        EXPECT_EQ(page.log[0].rfind("value ", 0), 0u) << slider;
    }
    // The echo high-pass started at 20, so its move by 10 left slot 0 at 30.
    EXPECT_EQ(bands.m_nFreq[0], 30);  // the echo high-pass slot follows its slider
    page.sent.clear();
    // Unknown ids, such as 1078 and 0, make the dispatch return false and send nothing.
    EXPECT_FALSE(DispatchPageSlider(page, bands.m_nLanguage, logic.FindSlider(1078)));
    EXPECT_FALSE(DispatchPageSlider(page, bands.m_nLanguage, logic.FindSlider(0)));
    EXPECT_TRUE(page.sent.empty());
}

// The offsets are one value in two places: what the sliders hold is what
// the fields hold, in the device's form.
TEST_F(EffectTest, RightOffsetsSetFromTheDeviceMoveTheSlidersTooClamped) {
    const struct {
        int pre, delay;       // as given
        int prePos, delayPos; // slider positions
    } cases[] = {
        {80, 20, 30, -30}, {50, 50, 0, 0}, {100, 0, 50, -50}, {20, 130, 0, 50}, {255, -7, 50, -50},
        {2147483647, -2147483647 - 1, 50, -50},
    };
    for (const auto& c : cases) {
        logic.SetRightEchoOffsets(c.pre, c.delay);
        EXPECT_EQ(page.sliders[IDC_EFFECT_RIGHT_ECHO_PREDELAY], c.prePos) << c.pre;
        EXPECT_EQ(page.sliders[IDC_EFFECT_RIGHT_ECHO_DELAY], c.delayPos) << c.delay;
        EXPECT_EQ(bands.m_nEchoPreDelayRPct, c.prePos + 50) << c.pre;
        EXPECT_EQ(bands.m_nEchoDelayRPct, c.delayPos + 50) << c.delay;
        const Bytes f = Frame(&EffectLogic::BuildEffectParamCmd, LEN_EFFECT_PARAM);
        EXPECT_EQ(f[13], bands.m_nEchoPreDelayRPct);
        // The frame sends the slider positions plus 50, which here equal the fields.
        EXPECT_EQ(f[14], bands.m_nEchoDelayRPct);
    }
}

TEST_F(EffectTest, RightOffsetFieldsAreApartFromTheirSliders) {
    // Zero until the device or a file sets them; a reset and slider moves
    // leave them, and the frame sends the sliders.
    EXPECT_EQ(bands.m_nEchoPreDelayRPct, 0);
    EXPECT_EQ(bands.m_nEchoDelayRPct, 0);
    page.sliders[IDC_EFFECT_RIGHT_ECHO_DELAY] = 12;
    DispatchPageSlider(page, bands.m_nLanguage, logic.FindSlider(IDC_EFFECT_RIGHT_ECHO_DELAY));
    logic.SetSliderAndLabel(IDC_EFFECT_RIGHT_ECHO_PREDELAY, 7);
    EXPECT_EQ(bands.m_nEchoPreDelayRPct, 0);
    EXPECT_EQ(bands.m_nEchoDelayRPct, 0);
    const Bytes f = Frame(&EffectLogic::BuildEffectParamCmd, LEN_EFFECT_PARAM);
    // These are the slider positions plus 50: predelay 7 sends 57 and delay 12 sends 62. The
    // fields are still 0.
    EXPECT_EQ(f[13], 57);
    EXPECT_EQ(f[14], 62);
}

TEST_F(EffectTest, SetSliderAndLabelClampsToTheCurrentRange) {
    // Without flag 1 the echo delay range ends at 380, so 600 is clamped to it.
    logic.SetSliderAndLabel(IDC_EFFECT_ECHO_DELAY, 600);
    EXPECT_EQ(page.sliders[IDC_EFFECT_ECHO_DELAY], 380);
    EXPECT_EQ(page.labels[IDC_EFFECT_ECHO_DELAY_LABEL].value, "380ms");
    // 5 lies below the high-pass minimum, so slot 0 stays at 20.
    logic.SetSliderAndLabel(IDC_EFFECT_ECHO_HP, 5);
    EXPECT_EQ(bands.m_nFreq[0], 20);
    EXPECT_EQ(logic.FindSlider(1602), nullptr);
}

// A page whose window does not exist yet: formatters do nothing, builders
// use the defaults, nothing crashes.
TEST(EffectWithoutWindow, FormattersDoNothingAndFramesUseTheDefaults) {
    FakeLabelPage empty;
    BandModel bands(5);
    // FakeLabelPage here has no window, so nothing is logged. The band model still takes the
    // offsets.
    EffectLogic logic(empty, bands);
    logic.ResetBandDefaults(1);
    logic.SetLanguage(1);
    logic.SetRightEchoOffsets(80, 20);
    EXPECT_TRUE(empty.log.empty());
    // The same clamping as with a window applies: 80 becomes 30 + 50, and 20 becomes -30 + 50.
    EXPECT_EQ(bands.m_nEchoPreDelayRPct, 80);
    EXPECT_EQ(bands.m_nEchoDelayRPct, 20);
    std::array<BYTE, LEN_EFFECT_PARAM> out{};
    ASSERT_NE(logic.BuildEffectParamCmd(out.data()), nullptr);
    EXPECT_EQ(out[7], 80);   // room size default
    // Without a window the frame falls back to the slider defaults of 0, plus 50, and ignores the
    // fields.
    EXPECT_EQ(out[13], 50);  // the sliders' defaults, not the fields
    EXPECT_EQ(out[14], 50);
    // A null output buffer makes the builder return nullptr.
    EXPECT_EQ(logic.BuildEffectParamCmd(nullptr), nullptr);

    // Out of the sliders' ranges, as with the window.
    logic.SetRightEchoOffsets(20, 130);
    // Pre 20 clamps to position 0, which stores 50. Delay 130 clamps to 50, which stores 100.
    EXPECT_EQ(bands.m_nEchoPreDelayRPct, 50);
    EXPECT_EQ(bands.m_nEchoDelayRPct, 100);
}

}  // namespace
