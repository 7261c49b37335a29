#include "app/ShellTexts.h"

#include "res/ControlIds.h"

namespace texts {

const std::array<TextRow, 7> kTabCaptions = {{
    {{"音乐", "Music", "มิวสิว", "Nhạc", "Musik"}},
    {{"麦克风", "Mic", "ไมค์", "Micro", "Mikrofon"}},
    {{"麦克风2", "Mic2", "ไมค์2", "Micro2", "Mikrofon2"}},
    {{"效果", "Effect", "เอฟเฟค", "Hiệu ứng", "Efek"}},
    {{"主输出左", "MainL", "ด้านซ้ายหลัก", "Trái chính", "kiri utama"}},
    {{"主输出右", "MainR", "สิทธิหลัก", "Quyền chính", "kanan utama"}},
    {{"超低音输出", "Bass", "ซับวูเฟอร์", "Kênh sub", "Bass"}},
}};

const TextRow kSaveCaption = {{"保存", "Save", "บันทึก", "Lưu", "Simpan"}};
const TextRow kLoadCaption = {{"加载", "Load", "โหลด", "Tải", "Memuat"}};
const TextRow kDspUsageCaption = {
    {"DSP使用率:", "DSP Usage Rate:", "การใช้ DSP:", "Sử dụng DSP:", "Kadar penggunaan DSP:"}};
const TextRow kMemoryUsageCaption = {{"内存使用率:", "Memory Usage Rate:", "การใช้หน่วยความจำ:",
                                      "Sử dụng bộ nhớ:", "Kadar penggunaan ingatan:"}};
const TextRow kEqResetCaption = {{"EQ 重置", "EQ RESET", "EQ RESET", "EQ RESET", "EQ RESET"}};

const TextRow kLoaderStartFailed = {{
    "无法启动固件升级程序。", "The firmware loader could not be started.",
    "ไม่สามารถเริ่มโปรแกรมอัปเดตเฟิร์มแวร์ได้", "Không thể khởi động trình nạp firmware.",
    "Pemuat firmware tidak dapat dijalankan."}};

const std::array<MasterCaption, 5> kMasterCaptions = {{
    {IDC_MAIN_MIC1_LEVEL_CAPTION, {{"麦克风:", "Mic:", "ไมค์:", "Micro:", "Mikrofon:"}}},
    {IDC_MAIN_MIC2_LEVEL_CAPTION, {{"麦克风2:", "Mic2:", "ไมค์2:", "Micro2:", "Mikrofon2:"}}},
    {IDC_MAIN_EFFECT_LEVEL_CAPTION, {{"效果:", "Effect:", "เอฟเฟค:", "Hiệu ứng:", "Efek:"}}},
    {IDC_MAIN_MUSIC_LEVEL_CAPTION, {{"音乐:", "Music:", "มิวสิว:", "Nhạc:", "Musik:"}}},
    {IDC_MAIN_DIRECT_LEVEL_CAPTION, {{"直达音:", "Direct:", "โดยตรง:", "Trực tiếp:", "Langsung:"}}},
}};

const TextRow kEffectGroupPrefix = {{"音效", "Effect", "เอฟเฟค", "Hiệu ứng", "Efek"}};

}  // namespace texts
