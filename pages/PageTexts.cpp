#include "pages/PageTexts.h"

namespace texts {

// Rows are zh, en, th, vi, id. Keep every string byte for byte.

const TextRow kLeftChannelCaption = {{"左声道：", "Left Channel:", "ช่อง ซ้าย:", "Trái", "Kiri"}};
const TextRow kRightChannelCaption = {{"右声道：", "Right Channel:", "ช่อง ขวา:", "Phải", "Kanan"}};
const TextRow kMuteCaption = {{"静音", "Mute", "ปิด", "Ngắt tiếng", "Bisu"}};

const std::array<TextRow, 4> kGridRowCaptions = {{
    {{"增益：", "Gain: ", "เกน:", "Biên độ:", "Gain:"}},
    {{"类型：", "Type: ", "ชนิด:", "Loại:", "Tipe:"}},
    {{"频率：", "Freq: ", "ความถี่:", "Tần số:", "Freq:"}},
    {{"Q值：", "Q: ", "Q:", "Độ nhọn", "Q:"}},
}};

const TextRow kFilterTypeCaption = {{"类型：", "type:", "ประเภท:", "Loại:", "tipe:"}};
const TextRow kFilterSlopeCaption = {{"斜率：", "slope:", "ความชัน:", "Độ dốc:", "cerun:"}};
const TextRow kGateReleaseLevelCaption = {{"门限释放电平：", "NoiscGate Release Level:",
                                           "เกณฑ์ปล่อยระดับ:", "Cấp phóng Ngưỡng:",
                                           "Tingkat rilis ambang batas:"}};
const TextRow kMusicFilterSlopeCaption = {
    {"滤波器斜率：", "Filter Slope:", "ความชัน:", "Biên độ lọc:", "Filter Slope:"}};

const std::array<TextRow, 3> kFilterFamilyNames = {{
    {{"贝塞尔", "BeSSeL", "เบสเซล", "Việt", "Bessel"}},
    {{"巴特沃斯", "butterworth", "บัตเตอร์เวิร์ ธ", "bởi Butterworth", "Batworth"}},
    {{"宁克", "Linkwitz-Riley", "นิงเกอร์", "Việt", "Ningke"}},
}};

const TextRow kLimitLevelCaption = {{"压限启动电平：", "Limit:", "จำกัด:", "Giới hạn:", "Terbatas"}};
const TextRow kAttackTimeCaption = {
    {"压限启动时间：", "Attack Time:", "เวลาโจมตี:", "Thời gian tấn công:", "Waktu Serangan"}};
const TextRow kReleaseTimeCaption = {
    {"压限释放时间：", "Release Time:", "เวลาโพสต์:", "Thời gian phát hành:", "Waktu Lepaskan:"}};
const TextRow kRatioCaption = {{"压限比例：", "Ratio:", "อัตราส่วน:", "Tỉ lệ:", "Rasio"}};
const TextRow kSoftKneeCaption = {
    {"压限软拐点：", "Soft Knee:", "เข่าอ่อน:", "Đầu gối mềm:", "Lutut Lembut"}};
const TextRow kGateStartLevelCaption = {{"门限启动电平：", "NoiscGate Start Level:",
                                         "เกณฑ์การเริ่มต้นระดับ:", "Ngưỡng bắt đầu cấp:",
                                         "Tingkat awal ambang batas:"}};
const TextRow kDelayCaption = {{"延时:", "Delay:", "หน่วงเวลา:", "Độ trễ:", "Memperlambat:"}};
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
const TextRow kHighPassCaption = {
    {"高通：", "HP:", "ตัดเสียงต่ำ:", "Cắt tần số thấp:", "Tingkat Tinggi:"}};
const TextRow kPhaseCaption = {{"相位:", "Phase:", "ระยะ:", "Giai đoạn:", "fase:"}};
const TextRow kEnergyCaption = {{"能量统计:", "Energy:", "พลังงาน:", "Năng lượng:", "energi:"}};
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

const TextRow kInvalidValueCaption = {
    {"无效值", "Invalid Value", "ค่าไม่ถูกต้อง", "giá trị không hợp", "Nilai tidak valid"}};
const TextRow kOutOfRangePattern = {
    {"超出范围%s。", "Out of range%s.", "เกินขอบเขต%s.", "Ngoài phạm vi%s", "Di luar jangkauan%s"}};
// The Vietnamese and Indonesian interfaces had no text of their own for this
// box; they get one in their language rather than an empty box.
const TextRow kInvalidInputText = {{"非法输入", "Invalid input.", "ข้อมูลที่ผิดกฎหมาย",
                                    "Đầu vào không hợp lệ.", "Masukan tidak valid."}};

}  // namespace texts
