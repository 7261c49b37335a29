// The Effect page's control table and its value-label formatters.
#include <algorithm>

#include "controls/EqLimits.h"
#include "controls/Messages.h"
#include "link/FrameLayouts.h"
#include "pages/BandModel.h"
#include "pages/EffectLogic.h"
#include "pages/LabelHost.h"
#include "pages/SliderLabels.h"
#include "res/ControlIds.h"

namespace {

// Frequencies at which a filter label reads "OFF" (the slot keeps them).
constexpr int kHighPassOff = kEqFreqMin;
constexpr int kLowPassOff = kEqFreqMax;

std::string ValueText(EffectValue kind, int p) {
    switch (kind) {
    case EffectValue::Percent: return FormatLabelValue(LabelValue::Percent, p);
    case EffectValue::Ms: return FormatLabelValue(LabelValue::Ms, p);
    case EffectValue::HighPassHz: return p == kHighPassOff ? "OFF" : FormatLabelValue(LabelValue::Hz, p);
    case EffectValue::LowPassHz: return p == kLowPassOff ? "OFF" : FormatLabelValue(LabelValue::Hz, p);
    }
    return {};
}

}  // namespace

// Rows are zh, en, th, vi, id; every caption byte for byte as the program
// has always shown it.
const std::array<EffectControl, kEffectControlCount> kEffectControls = {{
    {IDC_EFFECT_ECHO_VOLUME, IDC_EFFECT_ECHO_VOLUME_LABEL, true, 0, 100, 1, 100,
     {{"回声效果音量:", "Echo Effect Volume:", "ระดับเสียงสะท้อน:", "Âm lượng hiệu ứng Echo:",
       "Volum efek eko:"}},
     EffectValue::Percent, WM_ECHO_VOLUME_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_ECHO_DELAY, IDC_EFFECT_ECHO_DELAY_LABEL, true, 0, kEchoDelayMax, 1, 50,
     {{"回声延时时间:", "Echo delay:", "หน่วงเวลา  เอคโค่:", "Độ trễ:", "Memperlambat Gema:"}},
     EffectValue::Ms, WM_EFFECT_PARAM_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_ECHO_DECAY, IDC_EFFECT_ECHO_DECAY_LABEL, true, 0, 90, 1, 75,
     {{"回声重复比:", "Echo decay:", "สลาย เอคโค่:", "Độ suy giảm:", "Gema Menyeluruh:"}},
     EffectValue::Percent, WM_EFFECT_PARAM_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_ECHO_HP, IDC_EFFECT_ECHO_HP_LABEL, true, 20, 1000, 10, 20,
     {{"回声高通：", "Echo High Pass:", "เอคโค่  ตัดเสียงต่ำ:", "Cắt tần số thấp:",
       "Menggema Tingkat Tinggi:"}},
     EffectValue::HighPassHz, WM_ECHO_HP_CHANGED, EffectStore::EchoHpFreq, true},
    {IDC_EFFECT_ECHO_LP, IDC_EFFECT_ECHO_LP_LABEL, true, 5000, 20000, 10, 20000,
     {{"回声低通：", "Echo Low Pass:", "เอคโค่  ตัดเสียงสูง:", "Cắt tần số cao:",
       "Menggema Tingkat Rendah:"}},
     EffectValue::LowPassHz, WM_ECHO_LP_CHANGED, EffectStore::EchoLpFreq, true},
    {IDC_EFFECT_ECHO_WET, IDC_EFFECT_ECHO_WET_LABEL, true, 0, 100, 1, 64,
     {{"回声湿音音量:", "Echo Wet Sound Volume:", "Echo ระดับเสียงเปียก:", "Âm lượng ướt Echo:",
       "Volum suara basah Echo:"}},
     EffectValue::Percent, WM_EFFECT_PARAM_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_ECHO_DRY, IDC_EFFECT_ECHO_DRY_LABEL, true, 0, 100, 1, 62,
     {{"回声干音音量:", "Echo Dry Tone Volume:", "Echo ระดับเสียงแห้ง:", "Âm lượng khô Echo:",
       "Volum nada kering Echo:"}},
     EffectValue::Percent, WM_EFFECT_PARAM_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_REVERB_VOLUME, IDC_EFFECT_REVERB_VOLUME_LABEL, true, 0, 100, 1, 100,
     {{"混响效果音量:", "Reverb Effect Volume:", "เสียงสะท้อนผลกระทบ:", "Hiệu ứng Reverb Volume:",
       "Volum efek terbalik:"}},
     EffectValue::Percent, WM_REVERB_VOLUME_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_ROOM_SIZE, IDC_EFFECT_ROOM_SIZE_LABEL, true, 0, 100, 1, 80,
     {{"房间大小：", "RoomSize:", "ขนาดห้อง:", "Kích thước phòng:", "Ukuran Ruangan:"}},
     EffectValue::Ms, WM_EFFECT_PARAM_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_WIDTH, IDC_EFFECT_WIDTH_LABEL, true, 0, 100, 1, 100,
     {{"立体声宽度：", "Width:", "ความกว้างห้อง:", "Chiều rộng:", "Lebar:"}},
     EffectValue::Percent, WM_EFFECT_PARAM_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_REVERB_PREDELAY, IDC_EFFECT_REVERB_PREDELAY_LABEL, true, 0, 50, 1, 40,
     {{"混响预延时：", "REVERB PreDelay:", "เสียงก้อง ก่อนหน่วงเวลา:", "Độ trễ trước reverb:",
       "Memperlambat Sebelum Berkumandang:"}},
     EffectValue::Ms, WM_EFFECT_PARAM_CHANGED, EffectStore::None, false},
    {IDC_EFFECT_REVERB_WET, IDC_EFFECT_REVERB_WET_LABEL, true, 0, 100, 1, 79,
     {{"混响湿音音量：", "Reverb Wet Sound Volume:", "เสียงสะท้อนระดับเสียงเปียก:",
       "Reverb âm lượng ướt:", "Volum basah Reverberasi:"}},
     EffectValue::Percent, WM_EFFECT_PARAM_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_REVERB_DRY, IDC_EFFECT_REVERB_DRY_LABEL, true, 0, 100, 1, 76,
     {{"混响干音音量:", "Reverb Dry Sound Volume:", "เสียงสะท้อนเสียงแห้ง:", "Reverb âm lượng khô:",
       "Reverb volume suara kering:"}},
     EffectValue::Percent, WM_EFFECT_PARAM_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_DAMP, IDC_EFFECT_DAMP_LABEL, true, 0, 100, 1, 0,
     {{"干湿比：", "Wet-Dry Ratio:", "อัตราส่วนเปียกและแห้ง:", "Tỷ lệ khô và ướt:",
       "Nisbah basah kering:"}},
     EffectValue::Percent, WM_EFFECT_PARAM_CHANGED, EffectStore::None, true},
    {IDC_EFFECT_REVERB_HP, IDC_EFFECT_REVERB_HP_LABEL, true, 20, 1000, 10, 20,
     {{"混响高通：", "Reverb High Pass:", "เสียงก้อง ตัดเสียงต่ำ:", "Cắt tần số thấp:",
       "Berkumandang Tingkat Tinggi:"}},
     EffectValue::HighPassHz, WM_REVERB_HP_CHANGED, EffectStore::ReverbHpFreq, true},
    {IDC_EFFECT_REVERB_LP, IDC_EFFECT_REVERB_LP_LABEL, true, 5000, 20000, 10, 20000,
     {{"混响低通：", "Reverb Low Pass:", "เสียงก้อง ตัดเสียสูง:", "Cắt tần số cao:",
       "Berkumandang Tingkat Rendah:"}},
     EffectValue::LowPassHz, WM_REVERB_LP_CHANGED, EffectStore::ReverbLpFreq, true},
    {IDC_EFFECT_ECHO_PREDELAY, IDC_EFFECT_ECHO_PREDELAY_LABEL, false, 0, 150, 1, 0,
     {{"回声预延时：", "ECHO PreDelay:", "เอคโค่ ก่อนหน่วงเวลา:", "Độ trễ trước echo:",
       "Memperlambat Sebelum Gema:"}},
     EffectValue::Ms, WM_EFFECT_PARAM_CHANGED, EffectStore::None, false},
    {IDC_EFFECT_RIGHT_ECHO_PREDELAY, IDC_EFFECT_RIGHT_ECHO_PREDELAY_LABEL, false, 0, 50, 1, 0,
     {{"右回声预延时时间:", "Right Echo Pre Delay:", "การหน่วงเวลาก่อนเสียงสะท้อนด้านขวา:",
       "Thời gian trễ trước Echo phải:", "Kanan Echo Pre Delay:"}},
     EffectValue::Percent, WM_EFFECT_PARAM_CHANGED, EffectStore::None, false},
    {IDC_EFFECT_RIGHT_ECHO_DELAY, IDC_EFFECT_RIGHT_ECHO_DELAY_LABEL, false, -50, 50, 1, 0,
     {{"右回声延时时间:", "Right Echo delay:", "การหน่วงเวลา Echo ขวา:", "Thời gian trễ Echo phải:",
       "Lembatan Eko Kanan:"}},
     EffectValue::Percent, WM_EFFECT_PARAM_CHANGED, EffectStore::None, false},
}};

bool HasEffectGreyBackground(int controlId) {
    return std::any_of(kEffectControls.begin(), kEffectControls.end(),
                       [controlId](const EffectControl& c) { return c.greyLabel && c.label == controlId; });
}

const EffectControl* FindEffectControl(int sliderId) {
    auto it = std::find_if(kEffectControls.begin(), kEffectControls.end(),
                           [sliderId](const EffectControl& c) { return c.slider == sliderId; });
    return it == kEffectControls.end() ? nullptr : &*it;
}

int EffectLogic::Pos(int sliderId) const {
    if (std::optional<int> pos = Host().SliderPos(sliderId)) return *pos;
    const EffectControl* c = FindEffectControl(sliderId);
    return c ? c->def : 0;
}

int EffectLogic::Clamped(int sliderId, int value) const {
    if (std::optional<std::pair<int, int>> range = Host().SliderRange(sliderId))
        return std::clamp(value, range->first, std::max(range->first, range->second));
    const EffectControl* c = FindEffectControl(sliderId);
    return c ? std::clamp(value, c->lo, c->hi) : value;
}

void EffectLogic::Format(const EffectControl& c) {
    const std::optional<int> pos = Host().SliderPos(c.slider);
    if (!pos) return;
    const int p = *pos;
    BandModel& bands = Bands();
    const auto last = static_cast<std::size_t>(bands.m_nBands - 1);
    // The slot or field follows the slider whatever the label shows: "OFF"
    // is only a text, the slot keeps its frequency.
    switch (c.store) {
    case EffectStore::None: break;
    case EffectStore::EchoHpFreq: bands.m_nFreq[0] = p; break;
    case EffectStore::EchoLpFreq: bands.m_nFreq[last] = p; break;
    case EffectStore::ReverbHpFreq: bands.m_nRevFreq[0] = p; break;
    case EffectStore::ReverbLpFreq: bands.m_nRevFreq[last] = p; break;
    }
    if (!Host().HasValueLabel(c.label)) return;
    Host().SetLabelCaption(c.label, texts::Text(c.caption, bands.m_nLanguage));
    Host().SetLabelValue(c.label, ValueText(c.value, p));
}

bool EffectLogic::RunFormatter(int sliderId) {
    const EffectControl* c = FindEffectControl(sliderId);
    if (!c) return false;
    Format(*c);
    return true;
}

bool EffectLogic::OnSliderMoved(int sliderId) {
    const EffectControl* c = FindEffectControl(sliderId);
    if (!c) return false;
    Format(*c);
    Host().SendToParent(c->msg, 0, 0);
    return true;
}

bool EffectLogic::SetSliderValue(int sliderId, int value) {
    const EffectControl* c = FindEffectControl(sliderId);
    if (!c) return false;
    Host().SetSliderPos(sliderId, Clamped(sliderId, value));
    Format(*c);
    return true;
}

void EffectLogic::SetRightEchoOffsets(int preDelayRPct, int delayRPct) {
    const auto store = [this](int sliderId, int pct, int& field) {
        // Saturating: any int is a valid argument.
        const long long wanted = static_cast<long long>(pct) - effect_param_frame::kRightOffsetZero;
        const int pos = Clamped(sliderId, static_cast<int>(std::clamp<long long>(wanted, -1000, 1000)));
        Host().SetSliderPos(sliderId, pos);
        field = pos + effect_param_frame::kRightOffsetZero;
        RunFormatter(sliderId);
    };
    store(IDC_EFFECT_RIGHT_ECHO_PREDELAY, preDelayRPct, Bands().m_nEchoPreDelayRPct);
    store(IDC_EFFECT_RIGHT_ECHO_DELAY, delayRPct, Bands().m_nEchoDelayRPct);
}

void EffectLogic::UpdateEchoVolumeLabel() { RunFormatter(IDC_EFFECT_ECHO_VOLUME); }
void EffectLogic::UpdateEchoDelayLabel() { RunFormatter(IDC_EFFECT_ECHO_DELAY); }
void EffectLogic::UpdateEchoDecayLabel() { RunFormatter(IDC_EFFECT_ECHO_DECAY); }
void EffectLogic::UpdateEchoHpLabel() { RunFormatter(IDC_EFFECT_ECHO_HP); }
void EffectLogic::UpdateEchoLpLabel() { RunFormatter(IDC_EFFECT_ECHO_LP); }
void EffectLogic::UpdateEchoWetLabel() { RunFormatter(IDC_EFFECT_ECHO_WET); }
void EffectLogic::UpdateEchoDryLabel() { RunFormatter(IDC_EFFECT_ECHO_DRY); }
void EffectLogic::UpdateReverbVolumeLabel() { RunFormatter(IDC_EFFECT_REVERB_VOLUME); }
void EffectLogic::UpdateRoomSizeLabel() { RunFormatter(IDC_EFFECT_ROOM_SIZE); }
void EffectLogic::UpdateWidthLabel() { RunFormatter(IDC_EFFECT_WIDTH); }
void EffectLogic::UpdateReverbPreDelayLabel() { RunFormatter(IDC_EFFECT_REVERB_PREDELAY); }
void EffectLogic::UpdateReverbWetLabel() { RunFormatter(IDC_EFFECT_REVERB_WET); }
void EffectLogic::UpdateReverbDryLabel() { RunFormatter(IDC_EFFECT_REVERB_DRY); }
void EffectLogic::UpdateDampLabel() { RunFormatter(IDC_EFFECT_DAMP); }
void EffectLogic::UpdateReverbHpLabel() { RunFormatter(IDC_EFFECT_REVERB_HP); }
void EffectLogic::UpdateReverbLpLabel() { RunFormatter(IDC_EFFECT_REVERB_LP); }
void EffectLogic::UpdateEchoPreDelayLabel() { RunFormatter(IDC_EFFECT_ECHO_PREDELAY); }
void EffectLogic::UpdateRightEchoPreDelayLabel() { RunFormatter(IDC_EFFECT_RIGHT_ECHO_PREDELAY); }
void EffectLogic::UpdateRightEchoDelayLabel() { RunFormatter(IDC_EFFECT_RIGHT_ECHO_DELAY); }
