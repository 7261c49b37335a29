/*
 * Holds the caption rows the page labels draw from. Each TextRow has one text per interface
 * language in the order noted below, picked by a language index clamped to 0..4 by texts::Lang.
 * Arrays hold rows chosen by position: the band-grid rows, the filter family names and the volume
 * rows. Several rows repeat another's text in some languages but are separate objects, so each
 * must be edited on its own.
 */
#include "pages/PageTexts.h"

namespace texts {

// Rows are zh, en, th, vi, id. Keep every string byte for byte.

const TextRow kLeftChannelCaption = {{"左声道：", "Left Channel:", "ช่อง ซ้าย:", "Trái", "Kiri"}};
// Set on IDC_OUT_RIGHT_CAPTION by the language routine, as the row above is on the left caption.
const TextRow kRightChannelCaption = {{"右声道：", "Right Channel:", "ช่อง ขวา:", "Phải", "Kanan"}};
// Shared by four captions: both output mutes, the bass mute and the Effect page's reverb low-pass
// label.
const TextRow kMuteCaption = {{"静音", "Mute", "ปิด", "Ngắt tiếng", "Bisu"}};

// Indexed by grid row 0..3; a page with fewer caption rows skips the rest. The English entries end
// in a space after the colon, unlike the other languages.
const std::array<TextRow, 4> kGridRowCaptions = {{
    {{"增益：", "Gain: ", "เกน:", "Biên độ:", "Gain:"}},
    {{"类型：", "Type: ", "ชนิด:", "Loại:", "Tipe:"}},
    {{"频率：", "Freq: ", "ความถี่:", "Tần số:", "Freq:"}},
    {{"Q值：", "Q: ", "Q:", "Độ nhọn", "Q:"}},
}};

// Used for the family caption of both the high-pass and the low-pass filter.
const TextRow kFilterTypeCaption = {{"类型：", "type:", "ประเภท:", "Loại:", "tipe:"}};
// Likewise the slope caption of both filters.
const TextRow kFilterSlopeCaption = {{"斜率：", "slope:", "ความชัน:", "Độ dốc:", "cerun:"}};
// Set only on pages that have both the hidden gate release level slider and its label.
const TextRow kGateReleaseLevelCaption = {{"门限释放电平：", "NoiscGate Release Level:",
                                           "เกณฑ์ปล่อยระดับ:", "Cấp phóng Ngưỡng:",
                                           "Tingkat rilis ambang batas:"}};
// Set only where the page has the Music slope label.
const TextRow kMusicFilterSlopeCaption = {
    {"滤波器斜率：", "Filter Slope:", "ความชัน:", "Biên độ lọc:", "Filter Slope:"}};

// Filled into a family combo as items 0..2 in this order while the combo keeps its selected index,
// so reordering these rows changes which family a kept selection names.
const std::array<TextRow, 3> kFilterFamilyNames = {{
    {{"贝塞尔", "BeSSeL", "เบสเซล", "Việt", "Bessel"}},
    {{"巴特沃斯", "butterworth", "บัตเตอร์เวิร์ ธ", "bởi Butterworth", "Batworth"}},
    {{"宁克", "Linkwitz-Riley", "นิงเกอร์", "Việt", "Ningke"}},
}};

// The six rows from here to kGateStartLevelCaption are listed in the same order as the formatters
// LimitLevel through GateStartLevel in the language routine.
const TextRow kLimitLevelCaption = {{"压限启动电平：", "Limit:", "จำกัด:", "Giới hạn:", "Terbatas"}};
// Its English, Thai and Vietnamese texts equal those of kGateAttackCaption; only the Chinese and
// Indonesian entries differ.
const TextRow kAttackTimeCaption = {
    {"压限启动时间：", "Attack Time:", "เวลาโจมตี:", "Thời gian tấn công:", "Waktu Serangan"}};
// Equal to kGateReleaseCaption in every language but Chinese.
const TextRow kReleaseTimeCaption = {
    {"压限释放时间：", "Release Time:", "เวลาโพสต์:", "Thời gian phát hành:", "Waktu Lepaskan:"}};
const TextRow kRatioCaption = {{"压限比例：", "Ratio:", "อัตราส่วน:", "Tỉ lệ:", "Rasio"}};
const TextRow kSoftKneeCaption = {
    {"压限软拐点：", "Soft Knee:", "เข่าอ่อน:", "Đầu gối mềm:", "Lutut Lembut"}};
const TextRow kGateStartLevelCaption = {{"门限启动电平：", "NoiscGate Start Level:",
                                         "เกณฑ์การเริ่มต้นระดับ:", "Ngưỡng bắt đầu cấp:",
                                         "Tingkat awal ambang batas:"}};
// Its Vietnamese text is the same as that of kEchoDelayCaption.
const TextRow kDelayCaption = {{"延时:", "Delay:", "หน่วงเวลา:", "Độ trễ:", "Memperlambat:"}};
// Differs from row 0 of kVolumeRowCaptions only in the English capitalisation; the right-channel
// row below equals row 1 in every language.
const TextRow kLeftVolumeCaption = {{"左声道音量:", "Left channel volume:", "ปริมาณช่องซ้าย:",
                                     "Âm lượng kênh trái:", "Volum saluran kiri:"}};
const TextRow kRightVolumeCaption = {{"右声道音量:", "Right channel volume:",
                                      "ระดับเสียงของช่องขวา:", "Âm lượng kênh phải:",
                                      "Volum kanan saluran:"}};
const TextRow kLeftDelayCaption = {{"左声道延时：", "Left channel delay:", "หน่วงเวลา ช่องซ้าย:",
                                    "Độ trễ kênh trái:", "Saluran Memperlambat Kiri:"}};
const TextRow kRightDelayCaption = {{"右声道延时：", "Right channel delay:", "หน่วงเวลา ช่องขวา:",
                                     "Độ trễ kênh phải:", "Saluran Memperlambat Kanan:"}};
const TextRow kLowPassCaption = {
    {"低通：", "LP:", "ตัดเสียสูง:", "Cắt tần số cao:", "Tingkat Rendah:"}};
// Its Vietnamese text reappears unchanged in the Echo and Reverb high-pass rows, as the low-pass
// text above does in their low-pass rows.
const TextRow kHighPassCaption = {
    {"高通：", "HP:", "ตัดเสียงต่ำ:", "Cắt tần số thấp:", "Tingkat Tinggi:"}};
const TextRow kPhaseCaption = {{"相位:", "Phase:", "ระยะ:", "Giai đoạn:", "fase:"}};
const TextRow kEnergyCaption = {{"能量统计:", "Energy:", "พลังงาน:", "Năng lượng:", "energi:"}};
// The five noise-gate rows from here to kEndGateCaption are in the same order as the formatters
// GateHold through EndGate in the language routine.
const TextRow kGateHoldCaption = {
    {"噪声门保持时间:", "Hold Time:", "ถือเวลา:", "Giữ thời gian:", "Saktu Tunggu:"}};
const TextRow kGateAttackCaption = {
    {"噪声门淡入时间:", "Attack Time:", "เวลาโจมตี:", "Thời gian tấn công:", "Waktu Serangan:"}};
const TextRow kGateReleaseCaption = {
    {"噪声门淡出时间:", "Release Time:", "เวลาโพสต์:", "Thời gian phát hành:", "Waktu Lepaskan:"}};
const TextRow kStartGateCaption = {
    {"噪声门进入电平:", "Start Gate:", "ประตูเริ่มต้น:", "Cửa khởi động:", "Mulai Gerbang:"}};
const TextRow kEndGateCaption = {
    {"噪声门退出电平:", "End Gate:", "ประตูท้าย:", "Cổng cuối:", "Gerbang Akhir:"}};

// Eight rows numbered 0..7. The language routine passes volume rows 2 to 7, with row 2 also
// serving the Bass volume label.
const std::array<TextRow, 8> kVolumeRowCaptions = {{
    {{"左声道音量:", "Left Channel Volume:", "ปริมาณช่องซ้าย:", "Âm lượng kênh trái:",
      "Volum saluran kiri:"}},
    {{"右声道音量:", "Right channel volume:", "ระดับเสียงของช่องขวา:", "Âm lượng kênh phải:",
      "Volum kanan saluran:"}},
    {{"超低音音量:", "Subwoofer volume:", "ระดับเสียงอัลตร้าเบส:", "Âm lượng siêu trầm:",
      "Volum Subwoofer:"}},
    {{"路由直达音:", "Route Direct:", "เส้นทางตรง:", "Định tuyến trực tiếp:", "Route Direct:"}},
    {{"路由效果音:", "Routing Effect Sound:", "เสียงเอฟเฟกต์เส้นทาง:",
      "Âm thanh hiệu ứng định tuyến:", "Suara efek routing:"}},
    {{"路由效果音右:", "Route Effect Right:", "สิทธิผลของเส้นทาง:", "Quyền hiệu ứng tuyến đường:",
      "Efek Jalan Kanan:"}},
    {{"路由音乐音左:", "Route Aux Left:", "ทางซ้าย:", "Đường bên trái:", "Jalan di sebelah kiri:"}},
    {{"路由音乐音右:", "Route Aux Right:", "ทางขวา:", "Đường bên phải:",
      "Jalan di sebelah kanan:"}},
}};

// The Effect page's value labels.
const TextRow kEchoVolumeCaption = {
    {"回声效果音量:", "Echo Effect Volume:", "ระดับเสียงสะท้อน:", "Âm lượng hiệu ứng Echo:",
     "Volum efek eko:"}};
// The Effect page's delay, decay, filter and level rows each carry a Vietnamese or Thai text that
// may match a general row above; edit them here separately.
const TextRow kEchoDelayCaption = {
    {"回声延时时间:", "Echo delay:", "หน่วงเวลา  เอคโค่:", "Độ trễ:", "Memperlambat Gema:"}};
const TextRow kEchoDecayCaption = {
    {"回声重复比:", "Echo decay:", "สลาย เอคโค่:", "Độ suy giảm:", "Gema Menyeluruh:"}};
const TextRow kEchoHighPassCaption = {
    {"回声高通：", "Echo High Pass:", "เอคโค่  ตัดเสียงต่ำ:", "Cắt tần số thấp:",
     "Menggema Tingkat Tinggi:"}};
const TextRow kEchoLowPassCaption = {
    {"回声低通：", "Echo Low Pass:", "เอคโค่  ตัดเสียงสูง:", "Cắt tần số cao:",
     "Menggema Tingkat Rendah:"}};
// The wet row pairs with the dry row below, just as the Reverb wet and dry rows pair further on.
const TextRow kEchoWetCaption = {
    {"回声湿音音量:", "Echo Wet Sound Volume:", "Echo ระดับเสียงเปียก:", "Âm lượng ướt Echo:",
     "Volum suara basah Echo:"}};
const TextRow kEchoDryCaption = {
    {"回声干音音量:", "Echo Dry Tone Volume:", "Echo ระดับเสียงแห้ง:", "Âm lượng khô Echo:",
     "Volum nada kering Echo:"}};
const TextRow kReverbVolumeCaption = {
    {"混响效果音量:", "Reverb Effect Volume:", "เสียงสะท้อนผลกระทบ:", "Hiệu ứng Reverb Volume:",
     "Volum efek terbalik:"}};
const TextRow kRoomSizeCaption = {
    {"房间大小：", "RoomSize:", "ขนาดห้อง:", "Kích thước phòng:", "Ukuran Ruangan:"}};
const TextRow kWidthCaption = {
    {"立体声宽度：", "Width:", "ความกว้างห้อง:", "Chiều rộng:", "Lebar:"}};
const TextRow kReverbPreDelayCaption = {
    {"混响预延时：", "REVERB PreDelay:", "เสียงก้อง ก่อนหน่วงเวลา:", "Độ trễ trước reverb:",
     "Memperlambat Sebelum Berkumandang:"}};
const TextRow kReverbWetCaption = {
    {"混响湿音音量：", "Reverb Wet Sound Volume:", "เสียงสะท้อนระดับเสียงเปียก:", "Reverb âm lượng ướt:",
     "Volum basah Reverberasi:"}};
const TextRow kReverbDryCaption = {
    {"混响干音音量:", "Reverb Dry Sound Volume:", "เสียงสะท้อนเสียงแห้ง:", "Reverb âm lượng khô:",
     "Reverb volume suara kering:"}};
const TextRow kDampCaption = {
    {"干湿比：", "Wet-Dry Ratio:", "อัตราส่วนเปียกและแห้ง:", "Tỷ lệ khô và ướt:",
     "Nisbah basah kering:"}};
const TextRow kReverbHighPassCaption = {
    {"混响高通：", "Reverb High Pass:", "เสียงก้อง ตัดเสียงต่ำ:", "Cắt tần số thấp:",
     "Berkumandang Tingkat Tinggi:"}};
const TextRow kReverbLowPassCaption = {
    {"混响低通：", "Reverb Low Pass:", "เสียงก้อง ตัดเสียสูง:", "Cắt tần số cao:",
     "Berkumandang Tingkat Rendah:"}};
const TextRow kEchoPreDelayCaption = {
    {"回声预延时：", "ECHO PreDelay:", "เอคโค่ ก่อนหน่วงเวลา:", "Độ trễ trước echo:",
     "Memperlambat Sebelum Gema:"}};
// The two right-echo rows pair with the echo pre-delay and delay rows above.
const TextRow kRightEchoPreDelayCaption = {
    {"右回声预延时时间:", "Right Echo Pre Delay:", "การหน่วงเวลาก่อนเสียงสะท้อนด้านขวา:",
     "Thời gian trễ trước Echo phải:", "Kanan Echo Pre Delay:"}};
const TextRow kRightEchoDelayCaption = {
    {"右回声延时时间:", "Right Echo delay:", "การหน่วงเวลา Echo ขวา:", "Thời gian trễ Echo phải:",
     "Lembatan Eko Kanan:"}};

const TextRow kInvalidValueCaption = {
    {"无效值", "Invalid Value", "ค่าไม่ถูกต้อง", "giá trị không hợp", "Nilai tidak valid"}};
// Every entry holds exactly one %s, so code formatting this row must pass exactly one string. Only
// some entries end with a stop after it.
const TextRow kOutOfRangePattern = {
    {"超出范围%s。", "Out of range%s.", "เกินขอบเขต%s.", "Ngoài phạm vi%s", "Di luar jangkauan%s"}};
// The Vietnamese and Indonesian interfaces had no text of their own for this
// box; they get one in their language rather than an empty box.
const TextRow kInvalidInputText = {{"非法输入", "Invalid input.", "ข้อมูลที่ผิดกฎหมาย",
                                    "Đầu vào không hợp lệ.", "Masukan tidak valid."}};

}  // namespace texts
